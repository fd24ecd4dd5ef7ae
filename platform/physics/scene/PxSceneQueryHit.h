#pragma once
// What any scene query reports of a hit: the shape, its actor, the triangle.
#include <cstdint>

namespace physx {

class PxShape;
class PxRigidActor;

struct PxSceneQueryHit {
  PxShape* shape = nullptr;
  PxRigidActor* actor = nullptr;
  // Index of the triangle hit in its mesh; -1 when it does not apply.
  int32_t faceIndex = -1;
};

}  // namespace physx
