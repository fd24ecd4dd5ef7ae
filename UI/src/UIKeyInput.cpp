/*
 * Reports whether a controller is attached and turns key codes into notifications, each with a
 * newly created CUIKeyEvent, once the screens' blocking flags allow it.
 */
#include "UI/src/UIKeyInput.h"

#include "UI/src/CUIKeyEvent.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "platform/CGameControllerInput.h"
#include "screens/framework/InterfaceFlags.h"

using cocos2d::extension::CCNotificationCenter;

int IsGamepadConnected() {
  platform::CGameControllerInput& input = platform::CGameControllerInput::Shared();
  return input.IsStarted() && !input.GetControllers().empty() ? 1 : 0;
}

void PostUIKeyDown(int32_t keyCode) {
  if (IsToastOpen() || IsWaitingOverlayShown() || IsSceneTransitionRunning()) return;
  CCNotificationCenter::sharedNotificationCenter()->postNotification(kUIKeyDownEvent, CUIKeyEvent::create(keyCode));
}

void PostUIKeyUp(int32_t keyCode) {
  // Scene transitions are not tested here, so a key pressed before a transition began can still
  // deliver its release during it.
  if (IsToastOpen() || IsWaitingOverlayShown()) return;
  CCNotificationCenter::sharedNotificationCenter()->postNotification(kUIKeyUpEvent, CUIKeyEvent::create(keyCode));
}
