/*
 * Connects drawable entities to their manager's draw map and limits repeated draws. Collect enters
 * the entity under a material's hash, the chain links are stored here for the manager, and
 * DrawOnce calls the derived Draw. TransformToWorld gives derived classes their world box.
 */
#include "VoEngine/src/scene/VoSceneEntityRenderable.h"

#include <algorithm>

#include "VoEngine/src/mesh/VoBoneMath.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/gl/VoMatrixMath.h"
#include "VoEngine/src/material/VoMaterial.h"
#include "VoEngine/src/scene/VoSceneManager.h"
#include "VoEngine/src/scene/VoSceneNode.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CSceneEntityRenderable, CSceneEntity)

CSceneEntityRenderable::CSceneEntityRenderable(uint32_t nameHash, CSceneManager* sceneManager)
    : CSceneEntity(nameHash, sceneManager), m_pOwningManager(sceneManager) {}

CSceneEntityRenderable::~CSceneEntityRenderable() {
  // Comes before the maps are cleared, so the manager can still read this entity's links while it
  // unhooks it.
  if (m_pOwningManager != nullptr) m_pOwningManager->RemoveFromDrawMap(this);
  m_LastDrawn.clear();
  m_NextInChain.clear();
}

void CSceneEntityRenderable::Draw(const CMaterialPtr& /*material*/) {}

void CSceneEntityRenderable::Collect(const CMaterialPtr& material) {
  if (material.IsNull() || material->IsValid() == 0) return;
  if (m_pOwningManager == nullptr || IsVisible() == 0) return;
  // Masks 1 and 2 share no bit, so such an entity is left out; 3 and 2 do.
  if ((m_uRenderMask & m_pOwningManager->GetRenderMask()) == 0) return;
  m_pOwningManager->AddToDrawMap(material->GetNameHash(), this);
}

void CSceneEntityRenderable::DrawOnce(const CMaterialPtr& material, CMatPass* pass) {
  int frame = GetEngine()->GetFrameCount();
  auto it = m_LastDrawn.find(pass);
  if (it != m_LastDrawn.end() && it->second == frame) return;
  // Recorded before Draw runs, so a Draw that returns early is not tried again for this pass in
  // the same frame.
  m_LastDrawn[pass] = frame;
  Draw(material);
}

CSceneEntityRenderable* CSceneEntityRenderable::GetNextInChain(uint32_t materialHash) const {
  auto it = m_NextInChain.find(materialHash);
  return it == m_NextInChain.end() ? nullptr : it->second;
}

void CSceneEntityRenderable::SetNextInChain(uint32_t materialHash, CSceneEntityRenderable* next) {
  m_NextInChain[materialHash] = next;
}

int CSceneEntityRenderable::GetLastDrawnFrame(const CMatPass* pass) const {
  auto it = m_LastDrawn.find(pass);
  return it == m_LastDrawn.end() ? 0 : it->second;
}

const SBoundingBox* CSceneEntityRenderable::TransformToWorld(const float* minimum, const float* maximum) {
  float world[16];
  if (GetNode() == nullptr || GetNode()->GetMatrix(world, 1) == nullptr) MatrixIdentity(world);
  for (int axis = 0; axis < 3; ++axis) {
    // The box starts inside out, so the first corner sets both limits.
    m_WorldBox.m_Min[axis] = 3.4028235e38f;
    m_WorldBox.m_Max[axis] = -3.4028235e38f;
  }
  // A rotation can make any corner the extreme one, so all eight are tried. The bits choose the
  // side per axis: corner 5 is maximum x, minimum y, maximum z.
  for (int corner = 0; corner < 8; ++corner) {
    float point[3] = {(corner & 1) ? maximum[0] : minimum[0], (corner & 2) ? maximum[1] : minimum[1],
                      (corner & 4) ? maximum[2] : minimum[2]};
    TransformPoint(point, world, point);
    for (int axis = 0; axis < 3; ++axis) {
      m_WorldBox.m_Min[axis] = std::min(m_WorldBox.m_Min[axis], point[axis]);
      m_WorldBox.m_Max[axis] = std::max(m_WorldBox.m_Max[axis], point[axis]);
    }
  }
  for (int axis = 0; axis < 3; ++axis) {
    m_WorldBox.m_Center[axis] = (m_WorldBox.m_Min[axis] + m_WorldBox.m_Max[axis]) / 2;
  }
  return &m_WorldBox;
}

}  // namespace Engine
