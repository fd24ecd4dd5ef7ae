/*
 * Declares the adapter through which CEngine drives CResourceSystem. It holds no state: every call
 * but the creation takes the system as an argument, and what CreateResourceSystem returns is given
 * back through DestroyResourceSystem to be deleted.
 */
#pragma once
// Plugs CResourceSystem into CEngine: install with CEngine::SetResourceHooks
// before CEngine::Init.
#include "VoEngine/src/core/VoEngineHooks.h"

namespace Engine {

class CResourceSystemHooks : public IEngineResourceHooks {
 public:
  CResourceSystem* CreateResourceSystem() override;
  void RegisterPackage(CResourceSystem* system, const char* packagePath) override;
  void RegisterFolder(CResourceSystem* system, const char* folderPath) override;
  void UnloadAll(CResourceSystem* system) override;
  int ReloadDeviceResources(CResourceSystem* system) override;
  void DropUnreferenced(CResourceSystem* system, int all) override;
  void DestroyResourceSystem(CResourceSystem* system) override;
  CResourceManager* GetManager(CResourceSystem* system, int index) override;
};

}  // namespace Engine
