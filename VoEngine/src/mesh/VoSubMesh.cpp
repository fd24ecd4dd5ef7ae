/*
 * Keeps one sub-mesh's data and answers bounds-checked lookups into it. The getters test the index
 * against the stored counts, not the array sizes, so whoever fills the arrays must keep both in
 * step.
 */
#include "VoEngine/src/mesh/VoSubMesh.h"

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/render/VoRenderSystem.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CSubMesh, CBase)

CSubMesh::CSubMesh()
    : m_uKey(0xFFFFFFFFu),
      m_bSkinned(0),
      m_nVertexCount(0),
      m_nTriangleCount(0),
      m_nHighestSkinBone(-1),
      m_uMaterialHash(0xFFFFFFFFu),
      m_uVertexBuffer(0),
      m_uIndexBuffer(0) {}

CSubMesh::~CSubMesh() {
  // Buffers can be deleted only through the render system; without one their names are just
  // dropped.
  CRenderSystem* device = GetEngine()->GetRenderSystem();
  if (device != nullptr) {
    device->DeleteBuffer(&m_uVertexBuffer);
    device->DeleteBuffer(&m_uIndexBuffer);
  }
}

const SRenderVertex* CSubMesh::GetVertex(int index) const {
  return (index >= 0 && index < m_nVertexCount) ? &m_Vertices[index] : nullptr;
}

const SSkinWeight* CSubMesh::GetSkinWeights(int index) const {
  if (!m_bSkinned || index < 0 || index >= m_nVertexCount) return nullptr;
  return &m_SkinWeights[index];
}

const uint16_t* CSubMesh::GetTriangle(int index) const {
  // Three indices per triangle: triangle 2 starts at entry 6.
  return (index >= 0 && index < m_nTriangleCount) ? &m_Triangles[static_cast<size_t>(index) * 3] : nullptr;
}

}  // namespace Engine
