/*
 * Ties the life of the UI system to the render flow's pointer to it: creation registers the system
 * with the flow, destruction withdraws it.
 */
#include "VoEngine/src/ui/VoUISystemHooks.h"

#include <cstdint>

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/render/VoRenderFlow.h"
#include "VoEngine/src/ui/VoUIManager.h"
#include "VoEngine/src/ui/VoUISystem.h"

namespace Engine {

CUISystem* CUISystemHooks::CreateUISystem() {
  CUISystem* system = new CUISystem();
  if (CRenderFlow* flow = GetEngine()->GetRenderFlow()) flow->SetUIStageRenderer(system);
  return system;
}

void CUISystemHooks::UpdateUIManager(CUISystem* system, int managerId, float) {
  if (system == nullptr) return;
  CUIManager* manager = system->GetUIManager(static_cast<uint32_t>(managerId));
  if (manager != nullptr) manager->Update();
}

void CUISystemHooks::DestroyUISystem(CUISystem* system) {
  CRenderFlow* flow = GetEngine()->GetRenderFlow();
  // The flow must let go before the delete, or it would keep a dangling pointer. A different
  // renderer set since then stays in place.
  if (flow != nullptr && flow->GetUIStageRenderer() == system) flow->SetUIStageRenderer(nullptr);
  delete system;
}

}  // namespace Engine
