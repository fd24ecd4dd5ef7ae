/*
 * Routes key codes to two receivers: the battle, as action numbers, and the screens, as
 * notifications. Each post looks up the action with the code as given, while the notification
 * carries the code remapped to the key set. Once per battle frame PollGamepad feeds the sticks to
 * the move and look controls and turns trigger changes into the same posts. Two file-level flags
 * remember the triggers between polls, and the poll, the reset and the release all work on them.
 */
#include "UI/src/input/UIKeyInput.h"

#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "UI/src/input/BattleActions.h"
#include "UI/src/input/CMoveControlUI.h"
#include "UI/src/input/CRotateControlUI.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "UI/src/input/GamepadKeys.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "platform/input/CGameControllerInput.h"
#include "screens/framework/base/InterfaceFlags.h"

using cocos2d::extension::CCNotificationCenter;

namespace {

constexpr int kSprintAction = 15;
// A keyboard never raises the digital move and look actions.
constexpr int kFirstKeyboardAction = 9;

// The trigger states last reported or taken over; a difference from the current reading is what
// produces a key post.
bool g_bLeftTrigger = false;
bool g_bRightTrigger = false;

// The battle action of the key, 0 for none. A controller code raises one
// only while its controller is there, or for the key-ups of one just gone.
int ActionOf(int32_t keyCode, bool down, bool padGone) {
  if (IsGamepadCode(keyCode)) {
    // Key-ups sent for a detached controller would be dropped by the connection test, so padGone
    // skips it.
    if (!padGone && !IsGamepadConnected()) return 0;
    const CInputKeySet& pad = g_GameOption.GetGamepadKeyMap();
    return down ? pad.FindDownAction(keyCode) : pad.FindUpAction(keyCode);
  }
  const CInputKeySet& keyboard = g_GameOption.GetKeyMap();
  const int action = down ? keyboard.FindDownAction(keyCode) : keyboard.FindUpAction(keyCode);
  // Lower actions are turned into 0, which the callers treat as no action.
  return action >= kFirstKeyboardAction ? action : 0;
}

int32_t EventCode(int32_t keyCode) {
  return IsGamepadCode(keyCode) ? g_GameOption.GetGamepadKeyMap().RemapToSet(keyCode) : keyCode;
}

// Posts the trigger's key when its state changed.
void UpdateTrigger(bool* stored, bool pressed, int32_t code) {
  // At most one post happens per call, and a trigger held over many frames posts a single
  // key-down.
  if (*stored && !pressed) PostUIKeyUp(code);
  if (!*stored && pressed) PostUIKeyDown(code);
  *stored = pressed;
}

// An odd power keeps the sign and softens small deflections: 0.5 becomes 0.125 and -0.5 becomes
// -0.125, while 1 stays 1.
float Cube(float value) { return value * value * value; }

}  // namespace

int IsGamepadConnected() {
  platform::CGameControllerInput& input = platform::CGameControllerInput::Shared();
  return input.IsStarted() && !input.GetControllers().empty() ? 1 : 0;
}

void PostUIKeyDown(int32_t keyCode) {
  const int32_t eventCode = EventCode(keyCode);
  // The battle action is raised before the overlay test, so a toast or waiting overlay holds back
  // the notification but not the action.
  if (IsBattleInputEnabled()) {
    if (const int action = ActionOf(keyCode, true, false)) BattleActionDown(action);
  }
  if (IsToastOpen() || IsWaitingOverlayShown() || IsSceneTransitionRunning()) return;
  CCNotificationCenter::sharedNotificationCenter()->postNotification(kUIKeyDownEvent, CUIKeyEvent::create(eventCode));
}

static void PostKeyUp(int32_t keyCode, bool padGone) {
  const int32_t eventCode = EventCode(keyCode);
  if (IsBattleInputEnabled()) {
    if (const int action = ActionOf(keyCode, false, padGone)) BattleActionUp(action);
  }
  // A running scene transition does not stop a key-up, unlike a key-down, so observers can still
  // see a held key released.
  if (IsToastOpen() || IsWaitingOverlayShown()) return;
  CCNotificationCenter::sharedNotificationCenter()->postNotification(kUIKeyUpEvent, CUIKeyEvent::create(eventCode));
}

void PostUIKeyUp(int32_t keyCode) { PostKeyUp(keyCode, false); }

void PollGamepad() {
  if (!IsBattleInputEnabled()) {
    // The states are stored without posting. A trigger held while input is off and still down when
    // it resumes shows no change; letting go then posts its key-up.
    g_bLeftTrigger = GetGamepadAxisValue(1022) != 0.0f;
    g_bRightTrigger = GetGamepadAxisValue(1024) != 0.0f;
    return;
  }
  const CInputKeySet& pad = g_GameOption.GetGamepadKeyMap();
  const int sprint = pad.IsActionPressed(kSprintAction);
  if (sprint) SprintUI_StartSprint(sprint);
  // Sprinting takes precedence: while it is pressed the left stick is not passed on.
  if (!sprint && IsMoveStickUsable()) {
    float x = GetGamepadAxisValue(1000);
    float y = GetGamepadAxisValue(1005);
    g_GameOption.ApplyMoveStickDeadZone(&x, &y);
    CMoveControlUI::MoveStickInput(x, y);
  }
  if (IsLookControlUsable()) {
    // Cubing comes before the dead zone, so the dead zone applies to the cubed value: a deflection
    // of 0.5 is tested as 0.125.
    float x = Cube(GetGamepadAxisValue(1010));
    float y = Cube(GetGamepadAxisValue(1015));
    g_GameOption.ApplyLookStickDeadZone(&x, &y);
    CRotateControlUI::LookInput(x, y);
  }
  // Either of the two axis codes may report the trigger as down.
  UpdateTrigger(&g_bLeftTrigger,
                g_GameOption.IsLeftTriggerDown(GetGamepadAxisValue(1022)) ||
                    g_GameOption.IsLeftTriggerDown(GetGamepadAxisValue(1021)),
                kLeftTriggerPollCode);
  UpdateTrigger(&g_bRightTrigger,
                g_GameOption.IsRightTriggerDown(GetGamepadAxisValue(1024)) ||
                    g_GameOption.IsRightTriggerDown(GetGamepadAxisValue(1023)),
                kRightTriggerPollCode);
}

void ResetTriggerStates() {
  g_bLeftTrigger = false;
  g_bRightTrigger = false;
}

void ReleaseGamepadKeys(const int32_t* heldCodes, int count) {
  for (int i = 0; i < count; ++i) PostKeyUp(heldCodes[i], true);
  if (g_bLeftTrigger) PostKeyUp(kLeftTriggerPollCode, true);
  if (g_bRightTrigger) PostKeyUp(kRightTriggerPollCode, true);
  // Cleared after the posts, which depend on the flags; the next poll then starts from released
  // and sends no second key-up.
  ResetTriggerStates();
}
