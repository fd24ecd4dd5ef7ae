/*
 * Draws a single quadrilateral whose corners and material are set from outside. The setters only
 * store, Update offers the entity under its material, and Fill copies the stored corners into the
 * batch. Depth is stored with a corner when it is placed but colour is read in Fill, so a new
 * depth shows only after the corners are placed again.
 */
#include "VoEngine/src/ui/VoUIEntityTexRect.h"

#include <cstring>

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/material/VoMaterial.h"
#include "VoEngine/src/render/VoRenderVertex.h"
#include "VoEngine/src/resource/VoResourceManager.h"
#include "VoEngine/src/resource/VoResourceManagerIndex.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CUIEntityTexRect, CUIEntity)

CUIEntityTexRect::CUIEntityTexRect(uint32_t nameHash, CUIManager* manager) : CUIEntity(nameHash, manager) {
  // Until corners are placed the quad has no area.
  std::memset(m_Corners, 0, sizeof m_Corners);
}

CUIEntityTexRect::~CUIEntityTexRect() { CMaterial::Release(&m_Material); }

int CUIEntityTexRect::SetMaterial(uint32_t nameHash, int clone) {
  CResourceManager* materials = GetEngine()->GetResourceManager(kManagerMaterial);
  CMaterialPtr material;
  if (materials != nullptr) material = materials->GetResource(nameHash);
  CMaterialPtr next;
  if (clone == 0) {
    next = material;
  } else if (!material.IsNull()) {
    next = CMaterial::MakePrivateCopy(material);
  }
  // A copy that could not be made leaves the material as it was.
  if (clone == 0 || !next.IsNull()) {
    CMaterial::Release(&m_Material);
    m_Material = next;
  }
  // After a failed copy this can still be 1, for the material held before.
  return m_Material.IsNull() ? 0 : 1;
}

void CUIEntityTexRect::SetCorner(int index, float x, float y, float u, float v) {
  if (index < 0 || index > 3) return;
  SCorner& corner = m_Corners[index];
  corner.m_Position[0] = x;
  corner.m_Position[1] = y;
  corner.m_Position[2] = m_fDepth;
  corner.m_TexCoord[0] = u;
  corner.m_TexCoord[1] = v;
}

void CUIEntityTexRect::Update() { Collect(m_Material); }

void CUIEntityTexRect::Fill(SRenderVertex* vertices, uint16_t* indices, int base) {
  for (int i = 0; i < 4; ++i) {
    SRenderVertex& vertex = vertices[i];
    // Clears the vertex fields that the copies below do not set, as the block still holds data
    // from earlier batches.
    std::memset(&vertex, 0, sizeof vertex);
    std::memcpy(vertex.m_Position, m_Corners[i].m_Position, sizeof vertex.m_Position);
    std::memcpy(vertex.m_Colour, m_Colour, sizeof vertex.m_Colour);
    std::memcpy(vertex.m_TexCoord0, m_Corners[i].m_TexCoord, sizeof vertex.m_TexCoord0);
  }
  WriteQuadIndices(indices, 1, base);
}

}  // namespace Engine
