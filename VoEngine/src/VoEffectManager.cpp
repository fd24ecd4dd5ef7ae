/*
 * Ties the general resource manager to effects by supplying the resource type for the factory and
 * the file extension for preloading.
 */
#include "VoEngine/src/VoEffectManager.h"

#include "VoEngine/src/VoResourceFactory.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CEffectManager, CResourceManager)

CResource* CEffectManager::NewResource() { return CResourceFactory::CreateResource(kResourceEffect, this); }

// Counterpart of NewResource: what the factory created goes back to the factory.
void CEffectManager::DeleteResource(CResource* resource) { CResourceFactory::DestroyResource(resource); }

int CEffectManager::PreloadTypedFile(const char* filePath) { return PreloadFile(filePath, ".effect"); }

int CEffectManager::PreloadTypedPath(const char* folderPath) { return PreloadPath(folderPath, ".effect"); }

int CEffectManager::PreloadTypedZip(const char* packagePath) { return PreloadZip(packagePath, ".effect"); }

}  // namespace Engine
