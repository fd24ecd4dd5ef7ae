/*
 * Keeps 2D UI managers under numeric ids and lets the render flow reach them by the same ids.
 * Managers made here share the one factory the system creates in its constructor. Lookups and
 * render calls pass quietly over an unknown id, so a render stage may name a layer the game has
 * not created.
 */
#include "VoEngine/src/ui/VoUISystem.h"

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/resource/VoResourceManager.h"
#include "VoEngine/src/resource/VoResourceManagerIndex.h"
#include "VoEngine/src/ui/VoSprite.h"
#include "VoEngine/src/ui/VoUIEntityFactory.h"
#include "VoEngine/src/ui/VoUIManager.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CUISystem, CBase)

CUISystem::CUISystem() : m_pFactory(new CUIEntityFactory()) {}

// The managers go first because each was given the factory's pointer.
CUISystem::~CUISystem() {
  for (auto& entry : m_Managers) delete entry.second;
  m_Managers.clear();
  delete m_pFactory;
}

CUIManager* CUISystem::CreateUIManager(uint32_t id) {
  // The lookup inserts a null entry for a new id and the reference fills it in place, so a second
  // call with the same id returns the same manager.
  CUIManager*& manager = m_Managers[id];
  if (manager == nullptr) manager = new CUIManager(m_pFactory);
  return manager;
}

void CUISystem::DestroyUIManager(uint32_t id) {
  auto found = m_Managers.find(id);
  if (found == m_Managers.end()) return;
  delete found->second;
  m_Managers.erase(found);
}

// Until the sprite is found, every call looks it up again; afterwards only its validity is
// retested. On false neither output is written, and either output may be null when the caller does
// not need it.
bool CUISystem::GetWhiteSprite(CMaterial** material, float* texCoords) {
  if (m_WhiteSprite.IsNull()) {
    CResourceManager* sprites = GetEngine()->GetResourceManager(kManagerSprite);
    if (sprites == nullptr) return false;
    m_WhiteSprite = sprites->GetResource(kWhiteSpriteName);
  }
  if (m_WhiteSprite.IsNull() || !m_WhiteSprite->IsValid()) return false;
  const SSpriteAnimation* animation = m_WhiteSprite->GetAnimation(HashName(kWhiteSpriteAnimation));
  const SSpriteFrame* frame = animation != nullptr ? animation->GetFrame(0) : nullptr;
  CMaterial* found = m_WhiteSprite->GetMaterial().Get();
  if (frame == nullptr || frame->m_nQuadCount < 1 || frame->m_pQuads == nullptr || found == nullptr) return false;
  const SSpriteQuad& quad = frame->m_pQuads[0];
  if (material != nullptr) *material = found;
  if (texCoords != nullptr) {
    // Corners 0 and 2 lie diagonally opposite, which is enough to describe the whole rectangle.
    texCoords[0] = quad.m_U[0];
    texCoords[1] = quad.m_V[0];
    texCoords[2] = quad.m_U[2];
    texCoords[3] = quad.m_V[2];
  }
  return true;
}

CUIManager* CUISystem::GetUIManager(uint32_t id) const {
  auto found = m_Managers.find(id);
  return found != m_Managers.end() ? found->second : nullptr;
}

int CUISystem::HasUIManager(int uiManagerId) {
  return GetUIManager(static_cast<uint32_t>(uiManagerId)) != nullptr ? 1 : 0;
}

void CUISystem::RenderUIManager(int uiManagerId, uint32_t solutionHash, uint32_t passGroupHash, int beginRenderId,
                                int endRenderId) {
  if (CUIManager* manager = GetUIManager(static_cast<uint32_t>(uiManagerId))) {
    manager->Render(solutionHash, passGroupHash, beginRenderId, endRenderId);
  }
}

}  // namespace Engine
