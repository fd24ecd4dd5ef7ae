/*
 * Turns plain vertex and index arrays into a PhysX triangle mesh in two passes. The description
 * only points at the caller's arrays, cooking writes them in PhysX's own format to a memory
 * stream, and the mesh is then created by reading that stream back. A failure in either pass gives
 * null and a log line with both counts.
 */
#include "Actor/src/physics/PxTriangleMeshCooking.h"

#include "Actor/src/physics/MemoryInputData.h"
#include "Actor/src/physics/MemoryOutputStream.h"
#include "VoEngine/src/core/VoLog.h"

physx::PxTriangleMesh* CreatePxTriangleMesh(physx::PxPhysics& physics, physx::PxCooking& cooking,
                                            const float* positions, int vertexCount, const unsigned int* indices,
                                            int triangleCount) {
  // Negative counts would turn into huge unsigned ones in the description.
  if (positions == nullptr || indices == nullptr || vertexCount < 0 || triangleCount < 0) {
    Engine::LogMessage("CreatePxTriangleMesh Error: unusable mesh (%d vertices, %d triangles)\n", vertexCount,
                       triangleCount);
    return nullptr;
  }
  physx::PxTriangleMeshDesc desc;
  desc.points.count = static_cast<uint32_t>(vertexCount);
  desc.points.stride = 3 * sizeof(float);
  desc.points.data = positions;
  desc.triangles.count = static_cast<uint32_t>(triangleCount);
  desc.triangles.stride = 3 * sizeof(unsigned int);
  desc.triangles.data = indices;
  // With no flag set PhysX reads the indices as 32-bit, which fits the stride of three unsigned
  // ints; 16-bit indices would need their own flag as well as a shorter stride.
  desc.flags = 0;
  desc.convexEdgeThreshold = 0.001f;

  PxToolkit::MemoryOutputStream cooked;
  if (!cooking.cookTriangleMesh(desc, cooked)) {
    Engine::LogMessage("CreatePxTriangleMesh Error: cooking failed (%d vertices, %d triangles)\n", vertexCount,
                       triangleCount);
    return nullptr;
  }
  // The input is given the stream's buffer by pointer, so cooked has to stay alive until
  // createTriangleMesh returns.
  PxToolkit::MemoryInputData input(cooked.getData(), cooked.getSize());
  physx::PxTriangleMesh* mesh = physics.createTriangleMesh(input);
  if (mesh == nullptr) {
    Engine::LogMessage("CreatePxTriangleMesh Error: the cooked mesh was refused (%d vertices, %d triangles)\n",
                       vertexCount, triangleCount);
  }
  return mesh;
}
