#pragma once
// Plugs CSceneSystem into CEngine: install with CEngine::SetSceneHooks before
// CEngine::Init.
#include "VoEngine/src/core/VoEngineHooks.h"

namespace Engine {

class CSceneSystemHooks : public IEngineSceneHooks {
 public:
  CSceneSystem* CreateSceneSystem() override;
  void UpdateSceneManager(CSceneSystem* system, int managerId, float frameTime) override;
  void DestroySceneSystem(CSceneSystem* system) override;
};

}  // namespace Engine
