#pragma once
// One planar world surface of a battle map. Vertices and indices are copied
// out of the map file (its blocks need not be aligned). The reader
// guarantees: at least one triangle, 1 to 65,536 vertices, every index below
// the vertex count.
#include <cstdint>
#include <vector>

#include "VoEngine/src/render/VoRenderVertex.h"

namespace Engine {

struct SBspSurface {
  int32_t m_nFlags = 0;
  // HashName of the material's name; the scene manager resolves it.
  uint32_t m_uMaterial = 0xFFFFFFFFu;
  float m_PlanePoint[3] = {0.0f, 0.0f, 0.0f};   // first vertex of the first triangle
  float m_PlaneNormal[3] = {0.0f, 0.0f, 0.0f};  // unit length, or zero for a degenerate first triangle
  int32_t m_nTriangleCount = 0;
  int32_t m_nVertexCount = 0;
  std::vector<uint16_t> m_Indices;  // three per triangle
  std::vector<SRenderVertex> m_Vertices;
  SBspSurface* m_pNext = nullptr;  // per-frame material chain link
  uint32_t m_uVisibleFrame = 0;    // the scene manager's frame that last found it visible
};

}  // namespace Engine
