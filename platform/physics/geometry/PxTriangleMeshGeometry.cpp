/*
 * Decides whether a mesh geometry is usable; negative scale factors pass, while a zero would
 * flatten the mesh.
 */
#include "platform/physics/geometry/PxTriangleMeshGeometry.h"

namespace physx {

bool PxTriangleMeshGeometry::isValid() const {
  if (getType() != PxGeometryType::eTRIANGLEMESH || triangleMesh == nullptr) return false;
  const PxVec3& s = scale.scale;
  return s.isFinite() && scale.rotation.isFinite() && s.x != 0.0f && s.y != 0.0f && s.z != 0.0f;
}

}  // namespace physx
