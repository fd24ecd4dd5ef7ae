// The physics layer's cooked triangle-mesh bytes made into a mesh: a mesh it
// accepts has every triangle index inside its points.
#include "Actor/src/physics/MemoryInputData.h"
#include "FuzzTarget.h"
#include "platform/physics/PxPhysicsAPI.h"

namespace {

// Feeds the input to the physics library's mesh loader through a memory stream, with error reports
// swallowed because refused bytes are an ordinary outcome. A null mesh ends the run; otherwise the
// indices are checked against the vertex count.
class CSilentErrors : public physx::PxErrorCallback {
 public:
  void reportError(physx::PxErrorCode::Enum, const char*, const char*, int) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Static, since the foundation and physics object are built once and keep using the allocator
  // and error callback for every later input.
  static physx::PxDefaultAllocator allocator;
  static CSilentErrors errors;
  static physx::PxPhysics* const physics = [] {
    physx::PxFoundation* foundation = physx::PxCreateFoundation(physx::PX_PHYSICS_VERSION, allocator, errors);
    return physx::PxCreatePhysics(physx::PX_PHYSICS_VERSION, *foundation, physx::PxTolerancesScale());
  }();
  fuzz::FuzzCheck(physics != nullptr, "no physics");
  if (size > 0xFFFFFFFFu) return 0;
  PxToolkit::MemoryInputData input(data, static_cast<uint32_t>(size));
  physx::PxTriangleMesh* mesh = physics->createTriangleMesh(input);
  if (mesh == nullptr) return 0;
  const uint32_t* indices = mesh->getTriangles();
  for (uint32_t i = 0; i < mesh->getNbTriangles() * 3; ++i) {
    fuzz::FuzzCheck(indices[i] < mesh->getNbVertices(), "a triangle index outside the points");
  }
  // The physics object outlives this input, so an unreleased mesh would pile up from run to run.
  mesh->release();
  return 0;
}
