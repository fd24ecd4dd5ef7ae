/*
 * Shows the saved guest's name and offers registration, login or going on as the guest. The guest
 * login is asynchronous: LoginAsGuest fills the shared request and sends it, and the answer comes
 * back through the notification centre to OnLoginReply or OnLoginTimeout. The panel listens only
 * between BuildPanel and ClearPanel. A reply that the guest is gone opens a tagged box, and
 * OnMsgBoxResult then replaces this panel by the guest registration.
 */
#include "screens/shell/CGameUI_Shell_tempAlert.h"

#include <string>

#include "GameSystem/src/system/functions/GameLog.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/CGameHttp_Account_FrontLogin.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/shell/CGameUI_Shell_tempReg.h"
#include "screens/shell/SDeviceInfo.h"
#include "screens/shell/ShellPanelActions.h"
#include "screens/shell/ShellPanels.h"

using namespace cocos2d;
using cocos2d::extension::CCNotificationCenter;

namespace {

// Both names are used twice, to register the observers and to tell the request what to post. They
// must match, or the waiting display would stay up with nobody hearing the answer.
constexpr const char* kGuestLoginReply = "GAME_EVENT_RESPONSE_ACCOUNT_FRONT_LOGIN";
constexpr const char* kGuestLoginTimeout = "GAME_EVENT_RESPONSE_ACCOUNT_FRONT_LOGIN_TIMEOUT";

}  // namespace

CGameUI_Shell_tempAlert* CGameUI_Shell_tempAlert::create() { return CreatePanel<CGameUI_Shell_tempAlert>(); }

void CGameUI_Shell_tempAlert::onEnter() {
  GameUI_Shell_normalUI::onEnter();
  BuildPanel();
}

void CGameUI_Shell_tempAlert::onExit() {
  GameUI_Shell_normalUI::onExit();
  ClearPanel();
}

// Makes a button of the shared size and look and hooks up its touch action and key hint. The
// anchor and position are left to BuildPanel, and null comes back when the button cannot be made.
GameUI_customBtn* CGameUI_Shell_tempAlert::AddButton(const char* textKey, extension::SEL_CCControlHandler action,
                                                     int keyCode) {
  const float s = GetUIScale();
  GameUI_customBtn* button = GameUI_customBtn::create(
      GetUITextByKey(textKey).c_str(), "GameUI_components_normalBtn_0.png", "GameUI_components_normalBtn_1.png", this,
      action, CCSize(260 * s, 60 * s), GetUIFontName(2), GetUIFontSize(2));
  if (button == nullptr) return nullptr;
  m_pContentLayer->addChild(button, 1);
  // The panel's own priority: an open box (-528) stays in front, so a
  // second login cannot start under it.
  button->SetTouchPriority(kTouchPriority);
  AddShellButtonKeyIcon(button, keyCode, 30 * s);
  return button;
}

void CGameUI_Shell_tempAlert::BuildPanel() {
  g_nCurShellPanel = kPanelMark;
  const float s = GetUIScale();
  const CCSize content = m_pContentLayer->getContentSize();

  // y runs downward as the top edge of the next item. At scale 1 with content 500 high, the name
  // starts at 440; a name 30 high puts the reminder at 405, and a reminder 60 high puts the
  // register button at 280. A label that cannot be made takes no room.
  float y = content.height - 60 * s;
  if (CCLabelTTF* name = CreateUILabel(g_AccountInfo.m_strUserName.c_str(), 2, GetUIFontSize(2))) {
    name->setAnchorPoint(CCPoint(0, 1));
    name->setPosition(CCPoint(80 * s, y));
    m_pContentLayer->addChild(name, 0);
    y -= name->getContentSize().height + 5 * s;
  }
  if (CCLabelTTF* alert =
          CreateUILabel(GetUITextByKey("GAMEUI_SHELL_TEMPALERT_LBL_ALERT").c_str(), 2, GetUIFontSize(2))) {
    alert->setHorizontalAlignment(kCCTextAlignmentLeft);
    alert->setAnchorPoint(CCPoint(0.5f, 1));
    alert->setPosition(CCPoint(content.width / 2, y));
    m_pContentLayer->addChild(alert, 0);
    y -= alert->getContentSize().height + 65 * s;
  }
  m_pRegisterBtn = AddButton("GAMEUI_SHELL_TEMPALERT_BTN_REG",
                             cccontrol_selector(CGameUI_Shell_tempAlert::OnRegisterButton), 9020);
  if (m_pRegisterBtn != nullptr) {
    m_pRegisterBtn->setAnchorPoint(CCPoint(0.5f, 1));
    m_pRegisterBtn->setPosition(CCPoint(content.width / 2, y));
  }
  m_pLoginBtn =
      AddButton("GameUI_Shell_tempLogin_login", cccontrol_selector(CGameUI_Shell_tempAlert::OnLoginButton), 9021);
  if (m_pLoginBtn != nullptr) {
    m_pLoginBtn->setAnchorPoint(CCPoint(0, 0));
    m_pLoginBtn->setPosition(CCPoint(70 * s, 23 * s));
  }
  m_pLaterBtn = AddButton("GAMEUI_SHELL_TEMPALERT_BTN_LATER",
                          cccontrol_selector(CGameUI_Shell_tempAlert::OnLaterButton), 9010);
  if (m_pLaterBtn != nullptr) {
    m_pLaterBtn->setAnchorPoint(CCPoint(0, 0));
    // The 260 repeats the button width in AddButton, so the two must change together. On content
    // 800 wide the button runs from 470 to 730, as far from the right edge as the login button is
    // from the left.
    m_pLaterBtn->setPosition(CCPoint(content.width - 70 * s - 260 * s, 23 * s));
  }

  CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
  centre->addObserver(this, callfuncO_selector(CGameUI_Shell_tempAlert::OnLoginReply), kGuestLoginReply, nullptr);
  centre->addObserver(this, callfuncO_selector(CGameUI_Shell_tempAlert::OnLoginTimeout), kGuestLoginTimeout,
                      nullptr);
}

// The observers go first, so that a late answer cannot call a panel that has been cleared or
// destroyed.
void CGameUI_Shell_tempAlert::ClearPanel() {
  CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
  centre->removeObserver(this, kGuestLoginReply);
  centre->removeObserver(this, kGuestLoginTimeout);
  ClearContent();
  m_pRegisterBtn = nullptr;
  m_pLoginBtn = nullptr;
  m_pLaterBtn = nullptr;
}

void CGameUI_Shell_tempAlert::LoginAsGuest() {
  // Goes up before the request is sent and is taken down by whichever of the two handlers runs.
  ShowHttpWaiting(1);
  // The request object is shared, so the fields and both notification names are set anew for this
  // login.
  CGameHttp_Account_FrontLogin* request = CGameHttp_Account_FrontLogin::GetSharedInstance();
  request->SetAccountType(0);
  request->SetDeviceUniqueId(g_DeviceInfo.m_strDeviceUniqueId);
  request->SetUserName(g_AccountInfo.m_strUserName);
  request->SetPassword("");
  request->SetChannelId("");
  request->SetSuccessNotification(kGuestLoginReply);
  request->SetFailNotification(kGuestLoginTimeout);
  // A false result is only logged. The waiting display stays until one of the two notifications
  // arrives.
  if (!request->Send()) GameLog("Warning: a login is still out; the guest login waits for it");
}

void CGameUI_Shell_tempAlert::OpenRegister() {
  OpenGuestRegistrationFrom(this);
}

void CGameUI_Shell_tempAlert::OpenLogin() { OpenShellPanelFrom(this, kShellPanelLogin); }

void CGameUI_Shell_tempAlert::OnLoginReply(CCObject*) {
  // Done before anything is decided, since each path below either shows a box or finishes the
  // login.
  ShowHttpWaiting(0);
  CGameHttp_Account_FrontLogin* request = CGameHttp_Account_FrontLogin::GetSharedInstance();
  const int32_t code = request->GetCode();
  if (code != ApiNames::kCodeOk) {
    // Code 3013 tags the box with kBoxGuestGone, which makes OnMsgBoxResult go on to the
    // registration. Other codes get tag 0, so closing their box leaves this panel open.
    ShowShellPanelCodeBox(this, code == kCodeGuestGone ? kBoxGuestGone : 0, "GAMEUI_SHELL_NORMALLOGIN_LOGIN_ERR_TITLE",
                          code);
    return;
  }
  const SLoginValues& values = request->GetLoginValues();
  // An OK code alone is not enough; values that are not valid end in the same box as a timeout.
  if (!values.m_bValid) {
    // Logged by the request: a reply without its account is no login.
    ShowShellPanelTimeoutBox(this);
    return;
  }
  // The guest keeps its saved name and type.
  FinishShellPanelLogin(this, values);
}

void CGameUI_Shell_tempAlert::OnLoginTimeout(CCObject*) {
  ShowHttpWaiting(0);
  ShowShellPanelTimeoutBox(this);
}

// Only the tag counts here, not which button closed the box.
void CGameUI_Shell_tempAlert::OnMsgBoxResult(CGameUI_messagebox*, int, int tag, int) {
  if (tag != kBoxGuestGone) return;
  CGameUI_Shell_tempReg* registration = CGameUI_Shell_tempReg::create();
  // Without a new panel or a parent to put it on, this panel stays where it is.
  if (registration == nullptr || m_pParentScene == nullptr) return;
  // Null is passed where the zone selector passes itself as the return target, because this panel
  // is about to leave.
  registration->ShowPanel(m_pParentScene, nullptr, true);
  // Comes after ShowPanel, which still needs this panel's parent.
  LeaveParent();
}

void CGameUI_Shell_tempAlert::OnRegisterButton(CCObject*, unsigned int) { OpenRegister(); }

void CGameUI_Shell_tempAlert::OnLoginButton(CCObject*, unsigned int) { OpenLogin(); }

void CGameUI_Shell_tempAlert::OnLaterButton(CCObject*, unsigned int) { LoginAsGuest(); }

bool CGameUI_Shell_tempAlert::OnKeyDown(CUIKeyEvent* event) {
  if (g_nCurShellPanel != kPanelMark) return GameUI_Shell_normalUI::OnKeyDown(event);
  const int key = event->GetKeyCode();
  // Other keys are sorted out before the click sound, so a key this panel does not use makes no
  // sound here.
  if (key != 9010 && key != 9060 && key != 9020 && key != 9021) return GameUI_Shell_normalUI::OnKeyDown(event);
  PlayUISound(kUIClickSound);
  if (key == 9020) {
    OpenRegister();
  } else if (key == 9021) {
    OpenLogin();
  } else {
    // Only 9010 and 9060 get this far, and both do the same as the "later" button.
    LoginAsGuest();
  }
  return true;
}
