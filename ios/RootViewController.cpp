/*
 * Relays device-side events into the game through the installed IGameServices and stores outgoing
 * mail and messages through an outbox. Controller input goes from setupControllers, which hangs a
 * handler on each control, to OnControlChanged, which drops repeats and posts key codes. The
 * pressed flags and the base root are file-wide, shared by all instances, and have no lock. The
 * game services are looked up at the time of each event, because an event may come before they are
 * installed.
 */
#include "ios/RootViewController.h"

#include <array>

#include "cocos2d/core/CCCommon.h"
#include "cocos2d/platform/CCFileUtils.h"
#include "ios/AppController.h"
#include "ios/GameEntryGlue.h"
#include "ios/IGameServices.h"
#include "platform/input/CGameControllerInput.h"
#include "platform/services/COutbox.h"
#include "platform/services/CPartnerPlatform.h"

namespace {
// Not owned. The destructor clears it when the registered controller dies, so baseRoot() then
// answers null and not a dangling pointer.
RootViewController* s_baseRoot = nullptr;

// Whether each control was last reported pressed, across controllers.
std::array<bool, platform::kGamepadControlCount> s_lastPressed{};

// In the order of platform::EGamepadControl.
constexpr std::array<int, platform::kGamepadControlCount> kKeyCodes = {9000, 9004, 9002, 9006, 9010, 9011,
                                                                       9020, 9021, 9040, 9041, 9042, 9043};

const char kAlertTitle[] = "提示信息";
const char kMessageSent[] = "发送成功";
const char kMessageFailed[] = "发送失败";
// The partner uid of the login record: the partner's client answers it.
const char kPartnerLoginUid[] = "-1";

std::string OutboxFolder() { return cocos2d::CCFileUtils::getSaveFolder() + "/outbox"; }

// Reduces value reports to edges: three reports of rising pressure that all say pressed post a
// single key-down.
void OnControlChanged(int index, bool pressed) {
  if (pressed == s_lastPressed[index]) return;
  // Recorded even without game services, so a press that comes before them is dropped and not
  // posted late.
  s_lastPressed[index] = pressed;
  IGameServices* services = GetInstalledGameServices();
  if (services == nullptr) return;
  if (pressed) {
    services->PostUIKeyDown(kKeyCodes[index]);
  } else {
    services->PostUIKeyUp(kKeyCodes[index]);
  }
}

// The controller went: what it held is released, since its key-ups will
// never come.
void ReleaseHeldControls() {
  // Codes are packed at the front: controls 1 and 4 held give {9004, 9010} and a count of 2.
  // Clearing the flags on the way lets the next controller's first press count as a new edge.
  std::array<int, platform::kGamepadControlCount> held{};
  int count = 0;
  for (int i = 0; i < platform::kGamepadControlCount; ++i) {
    if (!s_lastPressed[i]) continue;
    s_lastPressed[i] = false;
    held[count++] = kKeyCodes[i];
  }
  IGameServices* services = GetInstalledGameServices();
  if (services != nullptr && count > 0) services->ReleaseGamepadKeys(held.data(), count);
}

}  // namespace

RootViewController::RootViewController(EAGLView* view) : m_view(view) {
  platform::CGameControllerInput& input = platform::CGameControllerInput::Shared();
  if (input.IsStarted()) {
    // Covers controllers that come and go later, while the direct call below covers those already
    // connected. The handler captures this, so the destructor has to remove it.
    input.SetConnectionHandler([this] { setupControllers(); });
    m_observingControllers = true;
    setupControllers();
  }
}

// The base root and the partner delegate are cleared only if they still point here, so a successor
// that has taken them over keeps them.
RootViewController::~RootViewController() {
  if (s_baseRoot == this) s_baseRoot = nullptr;
  if (m_observingControllers) platform::CGameControllerInput::Shared().SetConnectionHandler(nullptr);
  platform::CPartnerPlatform& partner = platform::CPartnerPlatform::Shared();
  if (partner.GetDelegate() == this) partner.SetDelegate(nullptr);
}

void RootViewController::setBaseRoot(RootViewController* root) { s_baseRoot = root; }

RootViewController* RootViewController::baseRoot() { return s_baseRoot; }

bool RootViewController::shouldAutorotateToInterfaceOrientation(int orientation) {
  return orientation == kOrientationLandscapeLeft || orientation == kOrientationLandscapeRight;
}

int RootViewController::keyCodeFor(platform::EGamepadControl control) {
  const int index = static_cast<int>(control);
  // A value outside the table gives 0, which is no control's key code.
  return index >= 0 && index < platform::kGamepadControlCount ? kKeyCodes[index] : 0;
}

void RootViewController::setupControllers() {
  const std::vector<platform::CGameController*>& controllers =
      platform::CGameControllerInput::Shared().GetControllers();
  if (controllers.empty()) {
    ReleaseHeldControls();
    return;
  }
  platform::CGameController* first = controllers.front();
  for (int i = 0; i < platform::kGamepadControlCount; ++i) {
    // The handler captures only the index, not this, so it does not depend on the view
    // controller's lifetime.
    first->SetValueChangedHandler(static_cast<platform::EGamepadControl>(i),
                                  [i](float, bool pressed) { OnControlChanged(i, pressed); });
  }
}

// Null parts are stored as empty text. Unlike showMessageView it raises no alert, so telling the
// user is left to the caller.
bool RootViewController::sendMailWithAdress(const char* address, const char* title, const char* body) {
  platform::COutbox outbox(OutboxFolder());
  if (!outbox.SaveMail(address ? address : "", title ? title : "", body ? body : "", &m_lastOutboxPath)) {
    cocos2d::CCLog("The mail could not be saved in %s", OutboxFolder().c_str());
    return false;
  }
  cocos2d::CCLog("Mail saved for sending: %s", m_lastOutboxPath.c_str());
  return true;
}

bool RootViewController::showMessageView(const char* body) {
  platform::COutbox outbox(OutboxFolder());
  if (!outbox.SaveMessage(body ? body : "", &m_lastOutboxPath)) {
    cocos2d::CCLog("The message could not be saved in %s", OutboxFolder().c_str());
    alertWithTitle(kAlertTitle, kMessageFailed);
    return false;
  }
  cocos2d::CCLog("Message saved for sending: %s", m_lastOutboxPath.c_str());
  alertWithTitle(kAlertTitle, kMessageSent);
  return true;
}

// Tries the presenter, then the application's alert, then the log, so text raised while no
// application exists is still recorded.
void RootViewController::alertWithTitle(const char* title, const char* message) {
  if (m_alertPresenter) {
    m_alertPresenter(title ? title : "", message ? message : "");
  } else if (AppController* application = AppController::sharedController()) {
    application->alertWithTitle(title, message);
  } else {
    cocos2d::CCLog("%s: %s", title ? title : "", message ? message : "");
  }
}

// The user id is ignored: the record is built from the channel and text that CPartnerPlatform
// holds.
void RootViewController::LoginCallBack(const char* /*userId*/) {
  IGameServices* services = GetInstalledGameServices();
  if (services == nullptr) {
    cocos2d::CCLog("A partner login arrived before the game was ready; it is dropped");
    return;
  }
  const platform::CPartnerPlatform& partner = platform::CPartnerPlatform::Shared();
  // The cover is readied first, since the login record that follows is handed to it.
  services->NotifyReadyToLogin();
  services->NotifyPartnerLoginCallback(partner.GetLoginChannel().c_str(), kPartnerLoginUid,
                                       partner.GetPartnerText().c_str(), true);
}

void RootViewController::QuickLogCallBack(const char* userId) { LoginCallBack(userId); }

void RootViewController::LoginFailedCallBack() {
  IGameServices* services = GetInstalledGameServices();
  if (services == nullptr) return;
  // Empty uid and text with false mark the failure. NotifyReadyToLogin is not called on this path.
  services->NotifyPartnerLoginCallback(platform::CPartnerPlatform::Shared().GetLoginChannel().c_str(), "", "",
                                       false);
}

void RootViewController::LogOutCallBack() {
  IGameServices* services = GetInstalledGameServices();
  if (services == nullptr) {
    cocos2d::CCLog("A partner logout arrived before the game was ready");
    return;
  }
  services->NotifyPartnerLogout();
}
