/*
 * Links an entity to its node for visibility and detachment, and limits its frame work to one run
 * per engine frame.
 */
#include "VoEngine/src/scene/VoSceneEntity.h"

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/scene/VoSceneNode.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CSceneEntity, CBase)

CSceneEntity::CSceneEntity(uint32_t nameHash, ISceneOwner* sceneManager)
    : m_uNameHash(nameHash), m_pSceneManager(sceneManager) {}

CSceneEntity::~CSceneEntity() {
  if (m_pNode != nullptr) m_pNode->DetachEntity(this);
}

void CSceneEntity::UpdateOncePerFrame() {
  int frame = GetEngine()->GetFrameCount();
  if (m_nLastUpdateFrame == frame) return;
  // Stored before the hook runs, so a nested call in the same frame returns at once.
  m_nLastUpdateFrame = frame;
  OnFrameUpdate();
}

int CSceneEntity::IsVisible() const { return m_pNode != nullptr && m_pNode->IsVisible() != 0 ? 1 : 0; }

}  // namespace Engine
