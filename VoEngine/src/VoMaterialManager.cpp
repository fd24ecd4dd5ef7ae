/*
 * Ties the general resource manager to materials: creation and destruction go through the factory,
 * preloading through the base class with this kind's extension.
 */
#include "VoEngine/src/VoMaterialManager.h"

#include "VoEngine/src/VoResourceFactory.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CMaterialManager, CResourceManager)

CResource* CMaterialManager::NewResource() { return CResourceFactory::CreateResource(kResourceMaterial, this); }

// Must stay paired with NewResource, which takes its objects from the same factory.
void CMaterialManager::DeleteResource(CResource* resource) { CResourceFactory::DestroyResource(resource); }

int CMaterialManager::PreloadTypedFile(const char* filePath) { return PreloadFile(filePath, ".material"); }

int CMaterialManager::PreloadTypedPath(const char* folderPath) { return PreloadPath(folderPath, ".material"); }

int CMaterialManager::PreloadTypedZip(const char* packagePath) { return PreloadZip(packagePath, ".material"); }

}  // namespace Engine
