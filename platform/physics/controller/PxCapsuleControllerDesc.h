#pragma once
// A capsule controller: a cylinder of `height` between two half spheres of
// `radius`, standing along the up direction, so that its whole height is
// height + 2 × radius (and the contact offset around it).
#include "platform/physics/controller/PxCapsuleClimbingMode.h"
#include "platform/physics/controller/PxControllerDesc.h"

namespace physx {

class PxCapsuleControllerDesc : public PxControllerDesc {
 public:
  PxCapsuleControllerDesc() : PxControllerDesc(PxControllerShapeType::eCAPSULE) {}
  PxCapsuleControllerDesc(const PxCapsuleControllerDesc&) = default;
  PxCapsuleControllerDesc& operator=(const PxCapsuleControllerDesc&) = default;

  // Besides the common checks: a radius above 0, a height not below 0, a
  // step offset within the whole height, and the easy climbing mode.
  bool isValid() const override {
    return PxControllerDesc::isValid() && std::isfinite(radius) && std::isfinite(height) && radius > 0.0f &&
           height >= 0.0f && stepOffset <= height + 2.0f * radius && climbingMode == PxCapsuleClimbingMode::eEASY;
  }

  float radius = 0.0f;
  float height = 0.0f;
  PxCapsuleClimbingMode::Enum climbingMode = PxCapsuleClimbingMode::eEASY;
};

}  // namespace physx
