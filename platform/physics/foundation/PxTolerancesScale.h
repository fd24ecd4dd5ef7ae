#pragma once
// Typical sizes of the simulated world, in its own units.

namespace physx {

struct PxTolerancesScale {
  float length = 1.0f;
  float mass = 1000.0f;
  float speed = 10.0f;

  bool isValid() const { return length > 0.0f && mass > 0.0f && speed > 0.0f; }
};

}  // namespace physx
