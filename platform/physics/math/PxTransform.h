#pragma once
// Rigid pose: rotation q, then translation p. The default is the identity.
#include "platform/physics/math/PxQuat.h"
#include "platform/physics/math/PxVec3.h"

namespace physx {

struct PxTransform {
  PxVec3 p;
  PxQuat q;

  PxTransform() = default;
  explicit PxTransform(const PxVec3& position) : p(position) {}
  PxTransform(const PxVec3& position, const PxQuat& rotation) : p(position), q(rotation) {}

  PxVec3 transform(const PxVec3& v) const { return q.rotate(v) + p; }
  // This pose applied after `local`.
  PxTransform operator*(const PxTransform& local) const { return {transform(local.p), q * local.q}; }
  bool isFinite() const { return p.isFinite() && q.isFinite(); }
};

}  // namespace physx
