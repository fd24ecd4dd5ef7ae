#pragma once
// Turns mesh descriptions into the layer's cooked bytes, which the physics
// object makes triangle meshes from.
#include "platform/physics/cooking/PxCookingParams.h"
#include "platform/physics/cooking/PxOutputStream.h"
#include "platform/physics/geometry/PxTriangleMeshDesc.h"

namespace physx {

class PxFoundation;

class PxCooking {
 public:
  PxCooking(PxFoundation& foundation, const PxCookingParams& params);
  PxCooking(const PxCooking&) = delete;
  PxCooking& operator=(const PxCooking&) = delete;

  // False, with a report naming the fault, when the description has no
  // triangles, misses its data, has strides too small for its records, a
  // point that is not finite or an index not below the point count, is too
  // large, or when the stream takes fewer bytes than given.
  bool cookTriangleMesh(const PxTriangleMeshDesc& desc, PxOutputStream& stream) const;

  const PxCookingParams& getParams() const { return m_params; }
  void setParams(const PxCookingParams& params) { m_params = params; }

  void release();

 private:
  ~PxCooking();

  PxFoundation& m_foundation;
  PxCookingParams m_params;
};

// Null, with a report, when `version` is not PX_PHYSICS_VERSION.
PxCooking* PxCreateCooking(uint32_t version, PxFoundation& foundation, const PxCookingParams& params);

}  // namespace physx
