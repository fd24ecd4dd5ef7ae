#pragma once
// A controller whose volume is a capsule standing along the up direction: a
// cylinder of `height` between half spheres of `radius`. Its actor holds a
// capsule of the same proportions, scaled by the desc's scale coefficient.
#include "platform/physics/controller/PxCapsuleClimbingMode.h"
#include "platform/physics/controller/PxController.h"

namespace physx {

class PxCapsuleControllerDesc;

class PxCapsuleController final : public PxController {
 public:
  PxCapsuleController(PxControllerManager& manager, PxPhysics& physics, PxScene& scene,
                      const PxCapsuleControllerDesc& desc);

  PxControllerShapeType::Enum getType() const override { return PxControllerShapeType::eCAPSULE; }

  // Each keeps the centre where it is, so the foot moves by the change;
  // a size that is not finite and above 0 (a height: not below 0) is
  // reported and ignored. False when refused.
  bool setRadius(float radius);
  float getRadius() const { return m_radius; }
  bool setHeight(float height);
  float getHeight() const { return m_height; }
  // Only the easy mode is supported; the constrained one is reported and
  // refused.
  bool setClimbingMode(PxCapsuleClimbingMode::Enum mode);
  PxCapsuleClimbingMode::Enum getClimbingMode() const { return PxCapsuleClimbingMode::eEASY; }

 private:
  ~PxCapsuleController() override = default;
  float getHalfExtent() const override { return 0.5f * m_height + m_radius; }
  std::unique_ptr<btConvexShape> makeSweepVolume() const override;
  bool shapeActor() override;

  float m_radius;
  float m_height;
  float m_scaleCoeff;
};

}  // namespace physx
