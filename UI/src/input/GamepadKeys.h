#pragma once
// The game controller's UI key codes as the game reads them: 9000 to 10000
// are controller codes (d-pad 9000 to 9007 with the diagonals, A 9010, B
// 9011, X 9020, Y 9021, shoulders 9040/9050 and 9041/9051, triggers
// 9042/9052 and 9043/9053), below 9000 keyboard characters; axis codes 1000
// to 1024. Reads the first attached controller. Main thread only.
#include <cstdint>
#include <string>

constexpr int32_t kFirstGamepadCode = 9000;
constexpr int32_t kLastGamepadCode = 10000;
constexpr int32_t kLeftTriggerPollCode = 9052;
constexpr int32_t kRightTriggerPollCode = 9053;

inline bool IsGamepadCode(int32_t code) { return code >= kFirstGamepadCode && code <= kLastGamepadCode; }

// 4 with an extended controller attached, else 0.
int GetGamepadType();
// The code's control is pressed (after the controller key set's remap);
// 0 for codes without a control and without a controller.
int IsGamepadKeyPressed(int32_t code);
// The left trigger (9052, or its button code 9042) is held.
bool IsGamepadLeftTriggerHeld();
// 1000 left x, 1005 left y, 1010 right x, 1015 right y, -1 to 1 with y
// growing downwards (pushing a stick up reads negative, as the forward move
// and the upward look of the battle actions are); 1021 and 1022 the left trigger, 1023 and 1024 the
// right, 1 while pressed else 0; 0 for any other code or no controller.
float GetGamepadAxisValue(int32_t axis);
// The label of the code: a picture name or a short text; "?" for codes
// without one.
const char* GetGamepadKeyLabel(int32_t code);
// The picture of the code's icon; the neutral icon for codes without one.
const char* GetGamepadKeyIconName(int32_t code);
// The code whose icon stands for the code on the distribution channel:
// the two television channels (null: none) show 9050 to 9053 as 9040 to
// 9043 and 9030 as 9032.
int32_t GetShownGamepadCode(int32_t code, const char* channel);
// A keyboard character's label: "\\", "?" and "/" for those, the character
// for 1 to 255, "?" otherwise.
std::string GetKeyCharLabel(int32_t code);
