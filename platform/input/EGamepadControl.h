#pragma once
// The controls of an extended gamepad that the game reads: the d-pad, the
// four face buttons, the shoulders and the triggers; and the axes of the two
// thumbsticks.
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

// Thumbstick axes, -1 to 1: x grows to the right, y downwards (SDL's sense).
enum class EGamepadStickAxis : int { kLeftX, kLeftY, kRightX, kRightY };

constexpr int kGamepadStickAxisCount = 4;

}  // namespace platform
