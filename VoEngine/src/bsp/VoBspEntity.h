#pragma once
// A placed mesh and/or effect of a battle map, as the file gives it. The
// scene manager makes its scene node and entities from these values; a
// record whose mesh and effect are both none gets no node.
#include <cstdint>

namespace Engine {

struct SBspEntity {
  static constexpr uint32_t kNone = 0xFFFFFFFFu;

  int32_t m_nEnabled = 1;
  uint32_t m_uKey = 0;
  float m_Position[3] = {0.0f, 0.0f, 0.0f};
  float m_Scale[3] = {1.0f, 1.0f, 1.0f};
  float m_Orientation[4] = {0.0f, 0.0f, 0.0f, 1.0f};  // quaternion x, y, z, w
  uint32_t m_uMesh = kNone;
  uint32_t m_uAnimation = kNone;
  uint32_t m_uEffect = kNone;
  // Present in the file only with a mesh.
  uint32_t m_uRenderSubMesh = kNone;
  uint32_t m_uCollisionSubMesh = kNone;
  uint32_t m_uLightmap = kNone;

  bool NeedsNode() const { return m_uMesh != kNone || m_uEffect != kNone; }
};

}  // namespace Engine
