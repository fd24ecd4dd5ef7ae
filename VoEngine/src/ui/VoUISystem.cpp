#include "VoEngine/src/ui/VoUISystem.h"

#include "VoEngine/src/ui/VoUIEntityFactory.h"
#include "VoEngine/src/ui/VoUIManager.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CUISystem, CBase)

CUISystem::CUISystem() : m_pFactory(new CUIEntityFactory()) {}

CUISystem::~CUISystem() {
  for (auto& entry : m_Managers) delete entry.second;
  m_Managers.clear();
  delete m_pFactory;
}

CUIManager* CUISystem::CreateUIManager(uint32_t id) {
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
