#pragma once
// The game controller as the screens see it: whether an extended controller
// is attached, and the posting of its keys as notifications carrying a
// CUIKeyEvent. Nothing is posted while a toast or the waiting overlay is up,
// and no key-down while a scene is entering or leaving (the screens' flags,
// screens/framework/InterfaceFlags.h). The battle's own use of the keys
// comes with the fighter. Main thread only.
#include <cstdint>

// 1 when a game controller with the extended profile is attached, else 0.
int IsGamepadConnected();

void PostUIKeyDown(int32_t keyCode);
void PostUIKeyUp(int32_t keyCode);
