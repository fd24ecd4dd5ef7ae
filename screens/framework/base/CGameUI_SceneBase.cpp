/*
 * Brings key events from the notification centre to the scene layer meant to hear them, and drives
 * a per-frame update from draw. A layer listens from the end of its entrance until onExit, and
 * each event must pass PassGates before it reaches the virtual OnKeyDown or OnKeyUp. The list of
 * live layers is shared by all instances, so that an entering one can mute those still listening.
 */
#include "screens/framework/base/CGameUI_SceneBase.h"

#include <algorithm>
#include <vector>

#include "GameSystem/src/system/CGameSystem.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "UI/src/input/UIKeyInput.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "screens/framework/base/InterfaceFlags.h"
#include "screens/framework/util/kit/IUIKit.h"

using namespace cocos2d;
using cocos2d::extension::CCNotificationCenter;

namespace {

// Every live scene base, so that the one finishing its entrance can silence
// the others that still listen.
std::vector<CGameUI_SceneBase*>& LiveSceneBases() {
  static std::vector<CGameUI_SceneBase*> bases;
  return bases;
}

}  // namespace

CGameUI_SceneBase::CGameUI_SceneBase() { LiveSceneBases().push_back(this); }

CGameUI_SceneBase::~CGameUI_SceneBase() {
  std::vector<CGameUI_SceneBase*>& bases = LiveSceneBases();
  bases.erase(std::remove(bases.begin(), bases.end(), this), bases.end());
}

bool CGameUI_SceneBase::init() {
  const bool done = CCLayer::init();
  setKeypadEnabled(true);
  m_bGamepad = IsGamepadConnected() == 1;
  m_fKeyCooldown = -1.0f;
  return done;
}

void CGameUI_SceneBase::onEnter() {
  SetSceneTransitionRunning(true);
  CCLayer::onEnter();
}

void CGameUI_SceneBase::onEnterTransitionDidFinish() {
  SetSceneTransitionRunning(false);
  CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
  if (SilencesOthersOnEntering()) {
    // Muted layers stay registered as observers and hear keys again only after their own
    // EnableKeyEvents.
    for (CGameUI_SceneBase* base : LiveSceneBases()) {
      if (centre->observerExisted(base, kUIKeyDownEvent)) base->m_bKeyDownDisabled = true;
      if (centre->observerExisted(base, kUIKeyUpEvent)) base->m_bKeyUpDisabled = true;
    }
  }
  // Children finish their entrance inside this call. Registering after it keeps a child scene base
  // from finding this layer among the listeners and muting it.
  CCLayer::onEnterTransitionDidFinish();
  centre->addObserver(this, callfuncO_selector(CGameUI_SceneBase::OnKeyDownEvent), kUIKeyDownEvent, nullptr);
  centre->addObserver(this, callfuncO_selector(CGameUI_SceneBase::OnKeyUpEvent), kUIKeyUpEvent, nullptr);
  EnableKeyEvents();
}

void CGameUI_SceneBase::onExit() {
  SetSceneTransitionRunning(true);
  CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
  centre->removeObserver(this, kUIKeyDownEvent);
  centre->removeObserver(this, kUIKeyUpEvent);
  DisableKeyEvents();
  CCLayer::onExit();
}

void CGameUI_SceneBase::draw() {
  CCLayer::draw();
  const float now = GetGameTime();
  // The step is the time between two draws, so a layer that is not drawn gets no updates and then
  // one long step.
  UpdateFrame(now - m_fLastFrameTime);
  m_fLastFrameTime = now;
}

void CGameUI_SceneBase::UpdateFrame(float dt) {
  // Overrides of UpdateFrame must call this one, or a cooldown never runs out and the keys stay
  // blocked. A cooldown of 0.25 at 0.1 s a frame is over after the third frame.
  if (m_fKeyCooldown > 0.0f) m_fKeyCooldown -= dt;
}

bool CGameUI_SceneBase::OnKeyUp(CUIKeyEvent*) { return false; }
bool CGameUI_SceneBase::OnKeyDown(CUIKeyEvent*) { return false; }

void CGameUI_SceneBase::EnableKeyEvents() {
  m_bKeyDownDisabled = false;
  m_bKeyUpDisabled = false;
  // A covering layer that left a running scene marked a transition no
  // entrance will end: the layer taking the keys back ends it.
  if (isRunning()) SetSceneTransitionRunning(false);
}

void CGameUI_SceneBase::DisableKeyEvents() {
  m_bKeyDownDisabled = true;
  m_bKeyUpDisabled = true;
}

CUIKeyEvent* CGameUI_SceneBase::PassGates(CCObject* object, bool disabled) const {
  // Any one of these drops the event for good, as nothing queues it. An object of another type
  // also ends as null, through the cast below.
  if (m_fKeyCooldown > 0.0f || IsMessageBoxOpen() || IsToastOpen() || disabled || IsWaitingOverlayShown()) {
    return nullptr;
  }
  return dynamic_cast<CUIKeyEvent*>(object);
}

void CGameUI_SceneBase::OnKeyDownEvent(CCObject* object) {
  CUIKeyEvent* event = PassGates(object, m_bKeyDownDisabled);
  if (event == nullptr) return;
  const int code = event->GetKeyCode();
  const bool closesKeyboards = code == 9011 || code == 9061 || code == 9062 || code == 9063;
  if (closesKeyboards && IsGamepadConnected() == 1) {
    if (IUIKit* kit = GetUIKit()) kit->DetachAllTextBoxKeyboards();
  }
  OnKeyDown(event);
}

void CGameUI_SceneBase::keyBackClicked() {
  // This call comes from the layer's keypad handling and not through the centre, so being
  // registered is checked by hand: the key is ignored before the entrance has finished and after
  // onExit.
  if (!CCNotificationCenter::sharedNotificationCenter()->observerExisted(this, kUIKeyDownEvent)) return;
  OnKeyDownEvent(CUIKeyEvent::create(kUIKeyBack));
}

void CGameUI_SceneBase::OnKeyUpEvent(CCObject* object) {
  CUIKeyEvent* event = PassGates(object, m_bKeyUpDisabled);
  if (event != nullptr) OnKeyUp(event);
}
