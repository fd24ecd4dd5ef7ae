#pragma once
// Switches of a moving body.
#include <cstdint>

namespace physx {

struct PxRigidDynamicFlag {
  enum Enum {
    // Moved only by its owner (setKinematicTarget or setGlobalPose), never by
    // gravity or contacts; moving bodies meet it as an immovable one.
    eKINEMATIC = 1 << 0,
  };
};
using PxRigidDynamicFlags = uint8_t;

}  // namespace physx
