#pragma once
// The game controller and the keyboard as the screens and the battle see
// them: whether an extended controller is attached, and the posting of keys
// as notifications carrying a CUIKeyEvent. While battle input is allowed a
// key also raises its battle action through the key sets: controller codes
// (with a controller attached) through the controller's set, other codes
// through the keyboard's, which raises actions 9 and above only. Nothing is
// posted while a toast or the waiting overlay is up, and no key-down while a
// scene is entering or leaving (the screens' flags,
// screens/framework/base/InterfaceFlags.h). Main thread only.
#include <cstdint>

// 1 when a game controller with the extended profile is attached, else 0.
int IsGamepadConnected();

void PostUIKeyDown(int32_t keyCode);
void PostUIKeyUp(int32_t keyCode);

// The battle's per-frame controller read: sprint, the left stick to the
// move stick, the right stick (cubed) to the look control, and the two
// triggers posted as 9052 and 9053 when they change. Outside battle input
// only the trigger states are kept, so a trigger held meanwhile raises
// nothing when input resumes.
void PollGamepad();
// Both triggers released.
void ResetTriggerStates();
// A controller went while controls were held: the key-up of each control
// still pressed, and of the triggers the poll reported, is posted so that
// nothing (fire) stays on.
void ReleaseGamepadKeys(const int32_t* heldCodes, int count);
