#pragma once
// How a capsule controller climbs. In the easy mode its rounded bottom rides
// over edges whose contact is walkable, beside the steps it takes by its step
// offset; the constrained mode is not supported.

namespace physx {

struct PxCapsuleClimbingMode {
  enum Enum {
    eEASY = 0,
    eCONSTRAINED = 1,
  };
};

}  // namespace physx
