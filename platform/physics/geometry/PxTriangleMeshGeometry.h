#pragma once
// A cooked triangle mesh placed in a shape with a scale and mesh flags.
#include "platform/physics/geometry/PxGeometry.h"
#include "platform/physics/geometry/PxMeshGeometryFlag.h"
#include "platform/physics/geometry/PxMeshScale.h"

namespace physx {

class PxTriangleMesh;

class PxTriangleMeshGeometry : public PxGeometry {
 public:
  PxTriangleMeshGeometry() : PxGeometry(PxGeometryType::eTRIANGLEMESH) {}
  explicit PxTriangleMeshGeometry(PxTriangleMesh* mesh, const PxMeshScale& scaling = PxMeshScale(),
                                  PxMeshGeometryFlags flags = 0)
      : PxGeometry(PxGeometryType::eTRIANGLEMESH), scale(scaling), meshFlags(flags), triangleMesh(mesh) {}

  // A mesh is present and the scale is finite and non-zero on every axis.
  bool isValid() const;

  PxMeshScale scale;
  PxMeshGeometryFlags meshFlags = 0;
  PxTriangleMesh* triangleMesh = nullptr;
};

}  // namespace physx
