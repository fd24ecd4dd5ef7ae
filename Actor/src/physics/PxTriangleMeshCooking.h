#pragma once
// Cooking of the map's collision meshes.
#include "platform/physics/cooking/PxCooking.h"
#include "platform/physics/PxPhysics.h"
#include "platform/physics/geometry/PxTriangleMesh.h"

// Cooks `triangleCount` triangles of three 32-bit indices over `vertexCount`
// points of three floats into a triangle mesh of `physics`, through an
// in-memory buffer that is freed before returning. Null, with a log line,
// when an argument is unusable or cooking fails (no triangles, an index not
// below the vertex count, ...). The caller keeps its arrays.
physx::PxTriangleMesh* CreatePxTriangleMesh(physx::PxPhysics& physics, physx::PxCooking& cooking,
                                            const float* positions, int vertexCount, const unsigned int* indices,
                                            int triangleCount);
