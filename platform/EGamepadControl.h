#pragma once
// The controls of an extended gamepad that the game reads: the d-pad, the
// four face buttons, the shoulders and the triggers (thumbsticks are not
// read).
namespace platform {

enum class EGamepadControl : int {
  kDpadRight,
  kDpadLeft,
  kDpadUp,
  kDpadDown,
  kButtonA,
  kButtonB,
  kButtonX,
  kButtonY,
  kLeftShoulder,
  kRightShoulder,
  kLeftTrigger,
  kRightTrigger,
};

constexpr int kGamepadControlCount = 12;

}  // namespace platform
