#pragma once
// The volume a controller moves: only capsules exist in this layer.

namespace physx {

struct PxControllerShapeType {
  enum Enum {
    eBOX = 0,
    eCAPSULE = 1,
  };
};

}  // namespace physx
