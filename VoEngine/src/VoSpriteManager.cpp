/*
 * Narrows the shared resource manager to sprites: objects are made and destroyed by
 * CResourceFactory, with this manager passed along on creation, and the file, folder and package
 * preloads hand the base class the ".bsprite" extension.
 */
#include "VoEngine/src/VoSpriteManager.h"

#include "VoEngine/src/VoResourceFactory.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CSpriteManager, CResourceManager)

CResource* CSpriteManager::NewResource() { return CResourceFactory::CreateResource(kResourceSprite, this); }

void CSpriteManager::DeleteResource(CResource* resource) { CResourceFactory::DestroyResource(resource); }

int CSpriteManager::PreloadTypedFile(const char* filePath) { return PreloadFile(filePath, ".bsprite"); }

int CSpriteManager::PreloadTypedPath(const char* folderPath) { return PreloadPath(folderPath, ".bsprite"); }

int CSpriteManager::PreloadTypedZip(const char* packagePath) { return PreloadZip(packagePath, ".bsprite"); }

}  // namespace Engine
