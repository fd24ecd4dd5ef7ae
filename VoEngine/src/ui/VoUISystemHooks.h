#pragma once
// Plugs CUISystem into CEngine: install with CEngine::SetUIHooks before
// CEngine::Init. The system it makes serves the UI stages of the engine's
// render flow (made before it) until it is destroyed.
#include "VoEngine/src/core/VoEngineHooks.h"

namespace Engine {

class CUISystemHooks : public IEngineUIHooks {
 public:
  CUISystem* CreateUISystem() override;
  void UpdateUIManager(CUISystem* system, int managerId, float frameTime) override;
  void DestroyUISystem(CUISystem* system) override;
};

}  // namespace Engine
