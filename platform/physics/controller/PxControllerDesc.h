#pragma once
// What every controller is created with. Lengths are in map units; the
// slope limit is the cosine of the steepest walkable slope (0 walks every
// slope short of a wall), against the up direction.
#include <cmath>

#include "platform/physics/controller/PxControllerShapeType.h"
#include "platform/physics/math/PxExtendedVec3.h"
#include "platform/physics/math/PxVec3.h"

namespace physx {

class PxMaterial;
class PxUserControllerHitReport;

class PxControllerDesc {
 public:
  virtual ~PxControllerDesc() = default;

  PxControllerShapeType::Enum getType() const { return m_type; }

  // Finite values in range and a material: the up direction not zero, the
  // slope limit in [0, 1], the contact offset above 0, the step offset not
  // below 0, the density above 0, the scale coefficient in (0, 1] and the
  // volume growth at least 1.
  virtual bool isValid() const {
    const auto finite = [](float v) { return std::isfinite(v); };
    return position.isFinite() && upDirection.isFinite() && upDirection.magnitudeSquared() > 0.0f &&
           finite(slopeLimit) && slopeLimit >= 0.0f && slopeLimit <= 1.0f && finite(contactOffset) &&
           contactOffset > 0.0f && finite(stepOffset) && stepOffset >= 0.0f && finite(density) && density > 0.0f &&
           finite(scaleCoeff) && scaleCoeff > 0.0f && scaleCoeff <= 1.0f && finite(volumeGrowth) &&
           volumeGrowth >= 1.0f && material != nullptr;
  }

  // The centre of the controller's volume.
  PxExtendedVec3 position;
  PxVec3 upDirection{0.0f, 1.0f, 0.0f};
  float slopeLimit = 0.707f;
  // A skin around the volume that moves keep free.
  float contactOffset = 0.1f;
  // The highest step a sideways move climbs.
  float stepOffset = 0.5f;
  // Of the actor that stands for the controller among the scene's actors:
  // its density, and its size as a share of the controller's.
  float density = 10.0f;
  float scaleCoeff = 0.8f;
  // How far ahead of a move the controller looks for what it may touch, as a
  // factor of the move; kept for the creation call.
  float volumeGrowth = 1.5f;
  PxUserControllerHitReport* callback = nullptr;
  PxMaterial* material = nullptr;
  void* userData = nullptr;

 protected:
  explicit PxControllerDesc(PxControllerShapeType::Enum type) : m_type(type) {}
  PxControllerDesc(const PxControllerDesc&) = default;
  PxControllerDesc& operator=(const PxControllerDesc&) = default;

 private:
  PxControllerShapeType::Enum m_type;
};

}  // namespace physx
