/*
 * Forwards the engine's scene calls to the CSceneSystem passed in; an update with a null system or
 * an id without a manager does nothing.
 */
#include "VoEngine/src/scene/VoSceneSystemHooks.h"

#include <cstdint>

#include "VoEngine/src/scene/VoSceneManager.h"
#include "VoEngine/src/scene/VoSceneSystem.h"

namespace Engine {

CSceneSystem* CSceneSystemHooks::CreateSceneSystem() { return new CSceneSystem(); }

void CSceneSystemHooks::UpdateSceneManager(CSceneSystem* system, int managerId, float frameTime) {
  if (system == nullptr) return;
  // A negative id wraps: -1 looks up 0xFFFFFFFF.
  CSceneManager* manager = system->GetSceneManager(static_cast<uint32_t>(managerId));
  if (manager != nullptr) manager->Update(frameTime);
}

void CSceneSystemHooks::DestroySceneSystem(CSceneSystem* system) { delete system; }

}  // namespace Engine
