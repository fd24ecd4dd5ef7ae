/*
 * Holds the state common to 2D entities and the helpers that write their quads. UpdateOncePerFrame
 * runs the derived Update at most once for a frame number, and Collect hands a drawable entity to
 * the manager's draw map. Draw instead renders one entity by itself, using the counts and Fill of
 * the derived class.
 */
#include "VoEngine/src/ui/VoUIEntity.h"

#include <GLES2/gl2.h>

#include <cstring>

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/material/VoMaterial.h"
#include "VoEngine/src/render/VoRenderSystem.h"
#include "VoEngine/src/render/VoRenderVertex.h"
#include "VoEngine/src/ui/VoUIManager.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CUIEntity, CBase)

CUIEntity::CUIEntity(uint32_t nameHash, CUIManager* manager)
    : m_uNameHash(nameHash),
      m_bVisible(1),
      m_Position{0.0f, 0.0f, kDefaultDepth},
      m_Colour{1.0f, 1.0f, 1.0f, 1.0f},
      m_fDepth(kDefaultDepth),
      m_nUpdateFrame(0),
      m_pDrawLink(nullptr),
      m_uDrawStamp(0),
      m_uDrawMaterial(0),
      m_pManager(manager) {}

CUIEntity::~CUIEntity() = default;

// One static empty pointer, so the returned reference stays valid after the call.
const CMaterialPtr& CUIEntity::NoMaterial() {
  static const CMaterialPtr kNone;
  return kNone;
}

void CUIEntity::SetPosition(float x, float y) {
  m_Position[0] = x;
  m_Position[1] = y;
  // SetDepth changes only m_fDepth, so a new depth reaches z at the next SetPosition.
  m_Position[2] = m_fDepth;
}

void CUIEntity::SetColor(float red, float green, float blue, float alpha) {
  m_Colour[0] = red;
  m_Colour[1] = green;
  m_Colour[2] = blue;
  m_Colour[3] = alpha;
}

void CUIEntity::Collect(const CMaterialPtr& material) {
  if (m_pManager == nullptr || material.IsNull() || material->IsValid() == 0 || IsDrawable() == 0) return;
  m_pManager->AddToDrawMap(material, this);
}

void CUIEntity::UpdateOncePerFrame() {
  const int frame = GetEngine()->GetFrameCount();
  if (m_nUpdateFrame == frame) return;
  // Stored before Update runs, so a nested call in the same frame returns at once.
  m_nUpdateFrame = frame;
  Update();
}

void CUIEntity::Draw() {
  CRenderSystem* device = GetEngine()->GetRenderSystem();
  const int vertexCount = GetVertexCount();
  const int indexCount = GetIndexCount();
  if (device == nullptr || vertexCount <= 0 || indexCount <= 0) return;
  device->PushModelMatrix();
  SRenderVertex* vertices = device->AllocVertices(vertexCount);
  uint16_t* indices = device->AllocIndices(indexCount);
  if (vertices != nullptr && indices != nullptr) {
    // Base 0, because this entity's vertices start the block.
    Fill(vertices, indices, 0);
    device->BindBuffer(GL_ARRAY_BUFFER, 0);
    device->BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    device->SetVertexArrays(kVertexPosition | kVertexColour | kVertexTexCoord0, vertices);
    device->DrawElements(indexCount, GL_UNSIGNED_SHORT, indices);
  }
  // Outside the check above, so that if only one allocation succeeded, its block is still given
  // back.
  device->FreeVertices(vertices);
  device->FreeIndices(indices);
  device->PopModelMatrix();
}

void CUIEntity::WriteQuad(SRenderVertex* quad, float left, float top, float right, float bottom, float z,
                          const float* colour, const float (*texCoords)[2]) {
  const float corners[4][2] = {{left, top}, {left, bottom}, {right, bottom}, {right, top}};
  for (int i = 0; i < 4; ++i) {
    SRenderVertex& vertex = quad[i];
    // Assigns the whole vertex, so fields not passed in become zero and no old buffer contents
    // remain.
    vertex = SRenderVertex{{corners[i][0], corners[i][1], z},
                           {0.0f, 0.0f, 0.0f},
                           {0.0f, 0.0f, 0.0f},
                           {colour[0], colour[1], colour[2], colour[3]},
                           {texCoords[i][0], texCoords[i][1]},
                           {0.0f, 0.0f}};
  }
}

// All four corners fall on the origin, giving triangles without area.
void CUIEntity::WriteEmptyQuad(SRenderVertex* quad) { std::memset(quad, 0, 4 * sizeof(SRenderVertex)); }

// For base 8, quad 1 gets 12, 13, 14, 14, 15, 12. The highest index, base + 4 * quads - 1, must
// not exceed 65535, or the cast cuts it.
void CUIEntity::WriteQuadIndices(uint16_t* indices, int quads, int base) {
  static const int kCorners[6] = {0, 1, 2, 2, 3, 0};
  for (int q = 0; q < quads; ++q) {
    for (int k = 0; k < 6; ++k) indices[6 * q + k] = static_cast<uint16_t>(base + 4 * q + kCorners[k]);
  }
}

}  // namespace Engine
