/*
 * Answers what a controller code means: whether its control is pressed, its axis value, and the
 * label and icon to show for it. Pressed queries pass through the player's key map first and then
 * read the first controller's named controls; axis queries skip the map. Labels and icons come
 * from a constant table that does not depend on a controller being attached. The table and the
 * pressed switch are separate lists, so a new code usually needs an entry in both.
 */
#include "UI/src/input/GamepadKeys.h"

#include <cstring>

#include "GameSystem/src/saves/SGameOption.h"
#include "platform/input/CGameControllerInput.h"

using platform::EGamepadControl;
using platform::EGamepadStickAxis;

namespace {

struct SGamepadKey {
  int32_t m_nCode;
  const char* m_szLabel;
  const char* m_szIcon;
};

constexpr const char* kRight = "GameUI_icon_gamepad_RIGHT.png";
constexpr const char* kLeft = "GameUI_icon_gamepad_LEFT.png";
constexpr const char* kUp = "GameUI_icon_gamepad_UP.png";
constexpr const char* kDown = "GameUI_icon_gamepad_DOWN.png";
constexpr const char* kBack = "GameUI_icon_gamepad_BACK.png";
constexpr const char* kNeutralIcon = "GameUI_icon_pingjia_0_1.png";
constexpr const char* kUnknownLabel = "?";

// Searched in order by code, so rows may be added anywhere as long as codes stay unique. The
// diagonals 9001, 9003, 9005 and 9007 show a single left or right arrow, and 9012 and 9022 share
// the icons of 9011 and 9021. For the direction rows the label is itself a picture name, so a
// label must not be assumed to be plain text.
constexpr SGamepadKey kKeys[] = {
    {9000, kRight, kRight},
    {9001, kRight, kRight},
    {9002, kUp, kUp},
    {9003, kLeft, kLeft},
    {9004, kLeft, kLeft},
    {9005, kLeft, kLeft},
    {9006, kDown, kDown},
    {9007, kRight, kRight},
    {9010, "A", "GameUI_icon_gamepad_A.png"},
    {9011, "B", "GameUI_icon_gamepad_B.png"},
    {9012, "C", "GameUI_icon_gamepad_B.png"},
    {9020, "X", "GameUI_icon_gamepad_X.png"},
    {9021, "Y", "GameUI_icon_gamepad_Y.png"},
    {9022, "Z", "GameUI_icon_gamepad_Y.png"},
    {9030, "THUMBL", "GameUI_icon_gamepad_LH.png"},
    {9031, "THUMBR", "GameUI_icon_gamepad_RH.png"},
    {9032, "L3", "GameUI_icon_gamepad_L3.png"},
    {9033, "R3", kNeutralIcon},
    {9040, "L1", "GameUI_icon_gamepad_L1.png"},
    {9041, "R1", "GameUI_icon_gamepad_R1.png"},
    {9042, "L2", "GameUI_icon_gamepad_L2.png"},
    {9043, "R2", "GameUI_icon_gamepad_R2.png"},
    {9050, "LB", "GameUI_icon_gamepad_LB.png"},
    {9051, "RB", "GameUI_icon_gamepad_RB.png"},
    {9052, "LT", "GameUI_icon_gamepad_LT.png"},
    {9053, "RT", "GameUI_icon_gamepad_RT.png"},
    {9060, "START", "GameUI_icon_gamepad_START.png"},
    {9061, "MODE", kBack},
    {9062, "SELECT", kBack},
    {9063, "BACK", kBack},
    {9064, "HOME", kBack},
    {9065, "MENU", kBack},
};

// The result points into the constant table and stays valid; null means the code has no row.
const SGamepadKey* FindKey(int32_t code) {
  for (const SGamepadKey& key : kKeys) {
    if (key.m_nCode == code) return &key;
  }
  return nullptr;
}

const platform::CGameController* FirstController() {
  const platform::CGameControllerInput& input = platform::CGameControllerInput::Shared();
  // The empty test must come before front(), which is undefined on an empty list.
  if (!input.IsStarted() || input.GetControllers().empty()) return nullptr;
  return input.GetControllers().front();
}

bool Pressed(const platform::CGameController* pad, EGamepadControl control) { return pad->IsPressed(control); }

// Expects a controller that is not null, which the caller checks.
bool ReadPressed(const platform::CGameController* pad, int32_t code) {
  const bool right = Pressed(pad, EGamepadControl::kDpadRight);
  const bool left = Pressed(pad, EGamepadControl::kDpadLeft);
  const bool up = Pressed(pad, EGamepadControl::kDpadUp);
  const bool down = Pressed(pad, EGamepadControl::kDpadDown);
  switch (code) {
    case 9000: return right;
    // A diagonal needs both directions, yet each direction also stays pressed by itself: with
    // right and up held, 9000, 9001 and 9002 all read true.
    case 9001: return right && up;
    case 9002: return up;
    case 9003: return left && up;
    case 9004: return left;
    case 9005: return left && down;
    case 9006: return down;
    case 9007: return right && down;
    case 9010: return Pressed(pad, EGamepadControl::kButtonA);
    case 9011: return Pressed(pad, EGamepadControl::kButtonB);
    case 9020: return Pressed(pad, EGamepadControl::kButtonX);
    case 9021: return Pressed(pad, EGamepadControl::kButtonY);
    // Two codes name the same shoulder or trigger, so a key set may use either numbering.
    case 9040:
    case 9050: return Pressed(pad, EGamepadControl::kLeftShoulder);
    case 9041:
    case 9051: return Pressed(pad, EGamepadControl::kRightShoulder);
    case 9042:
    case 9052: return Pressed(pad, EGamepadControl::kLeftTrigger);
    case 9043:
    case 9053: return Pressed(pad, EGamepadControl::kRightTrigger);
    // Codes that have a label but no control here, such as 9012 or 9060, read as not pressed.
    default: return false;
  }
}

}  // namespace

int GetGamepadType() { return FirstController() != nullptr ? 4 : 0; }

int IsGamepadKeyPressed(int32_t code) {
  const platform::CGameController* pad = FirstController();
  if (pad == nullptr) return 0;
  // The remap comes before the read, so callers pass the game's code and the switch sees the
  // physical one.
  code = g_GameOption.GetGamepadKeyMap().RemapToPad(code);
  return ReadPressed(pad, code) ? 1 : 0;
}

bool IsGamepadLeftTriggerHeld() {
  // Each code is remapped separately, so the answer is true when the control behind either one is
  // pressed.
  return IsGamepadKeyPressed(kLeftTriggerPollCode) != 0 || IsGamepadKeyPressed(9042) != 0;
}

float GetGamepadAxisValue(int32_t axis) {
  const platform::CGameController* pad = FirstController();
  if (pad == nullptr) return 0.0f;
  switch (axis) {
    case 1000: return pad->GetStickAxis(EGamepadStickAxis::kLeftX);
    case 1005: return pad->GetStickAxis(EGamepadStickAxis::kLeftY);
    case 1010: return pad->GetStickAxis(EGamepadStickAxis::kRightX);
    case 1015: return pad->GetStickAxis(EGamepadStickAxis::kRightY);
    case 1021:
    // Triggers are read as pressed or not, so callers get 0 or 1 and no values between, whatever
    // threshold they apply.
    case 1022: return pad->IsPressed(EGamepadControl::kLeftTrigger) ? 1.0f : 0.0f;
    case 1023:
    case 1024: return pad->IsPressed(EGamepadControl::kRightTrigger) ? 1.0f : 0.0f;
    default: return 0.0f;
  }
}

const char* GetGamepadKeyLabel(int32_t code) {
  // A code without a row gets a fallback text, so the result is never null; the icon lookup works
  // the same way.
  const SGamepadKey* key = FindKey(code);
  return key != nullptr ? key->m_szLabel : kUnknownLabel;
}

const char* GetGamepadKeyIconName(int32_t code) {
  const SGamepadKey* key = FindKey(code);
  return key != nullptr ? key->m_szIcon : kNeutralIcon;
}

int32_t GetShownGamepadCode(int32_t code, const char* channel) {
  // Must precede strcmp, which may not be given null.
  if (channel == nullptr) return code;
  if (std::strcmp(channel, "CHANNEL_Android_ATET_TV") != 0 && std::strcmp(channel, "CHANNEL_Android_NibiruTV") != 0) {
    return code;
  }
  // The two code ranges lie 10 apart in the same order, so 9052 becomes 9042.
  if (code >= 9050 && code <= 9053) return code - 10;
  return code == 9030 ? 9032 : code;
}

std::string GetKeyCharLabel(int32_t code) {
  if (code == '\\') return "\\";
  if (code == '?') return "?";
  if (code == '/') return "/";
  // Zero and negative codes fall through to the question mark, so no label holds a null character.
  // The value becomes a single char, with no conversion to a multi-byte encoding.
  if (code >= 1 && code <= 255) return std::string(1, static_cast<char>(code));
  return kUnknownLabel;
}
