/*
 * Forwards each engine hook to the CResourceSystem passed in; a null system makes the call do
 * nothing, or yields 0 or null.
 */
#include "VoEngine/src/resource/VoResourceSystemHooks.h"

#include "VoEngine/src/resource/VoResourceSystem.h"

namespace Engine {

CResourceSystem* CResourceSystemHooks::CreateResourceSystem() { return new CResourceSystem(); }

void CResourceSystemHooks::RegisterPackage(CResourceSystem* system, const char* packagePath) {
  // The 0 for a null path is dropped here, so the caller gets no sign of it.
  if (system != nullptr) system->RegisterPackage(packagePath);
}

void CResourceSystemHooks::RegisterFolder(CResourceSystem* system, const char* folderPath) {
  if (system != nullptr) system->RegisterFolder(folderPath);
}

void CResourceSystemHooks::UnloadAll(CResourceSystem* system) {
  if (system != nullptr) system->UnloadAll();
}

int CResourceSystemHooks::ReloadDeviceResources(CResourceSystem* system) {
  // A null system reads the same as a failed reload: 0.
  return system != nullptr ? system->ReloadDeviceResources() : 0;
}

void CResourceSystemHooks::DropUnreferenced(CResourceSystem* system, int all) {
  if (system != nullptr) system->DropUnreferenced(all);
}

// Deleting null does nothing, so no check is needed.
void CResourceSystemHooks::DestroyResourceSystem(CResourceSystem* system) { delete system; }

CResourceManager* CResourceSystemHooks::GetManager(CResourceSystem* system, int index) {
  return system != nullptr ? system->GetManager(index) : nullptr;
}

}  // namespace Engine
