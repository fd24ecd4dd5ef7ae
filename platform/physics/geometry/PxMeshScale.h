#pragma once
// Scale applied to a mesh in its shape, along the axes given by the rotation.
#include "platform/physics/math/PxQuat.h"
#include "platform/physics/math/PxVec3.h"

namespace physx {

struct PxMeshScale {
  PxVec3 scale{1.0f, 1.0f, 1.0f};
  PxQuat rotation;

  PxMeshScale() = default;
  PxMeshScale(const PxVec3& s, const PxQuat& r) : scale(s), rotation(r) {}

  bool isIdentity() const { return scale == PxVec3(1.0f, 1.0f, 1.0f) && rotation.isIdentity(); }
};

}  // namespace physx
