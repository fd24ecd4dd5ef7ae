#pragma once
// The layer's cooked triangle-mesh bytes, native byte order, in memory only:
// magic, version, point count, triangle count (four uint32), then the points
// (three floats each) and the triangles (three uint32 indices each).
#include <cstdint>

namespace physx {

constexpr uint32_t kCookedMeshMagic = 0x4D58505Au;  // "ZPXM"
constexpr uint32_t kCookedMeshVersion = 1;
constexpr uint32_t kCookedMeshHeaderSize = 16;
// Bullet counts points and indices in int.
constexpr uint32_t kCookedMeshMaxPoints = 0x7FFFFFFFu;
constexpr uint32_t kCookedMeshMaxTriangles = 0x7FFFFFFFu / 3;

}  // namespace physx
