/*
 * Ties the general resource manager to fonts, supplying the factory's type id and the extension
 * that the preload calls pass on.
 */
#include "VoEngine/src/VoFontManager.h"

#include "VoEngine/src/VoResourceFactory.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CFontManager, CResourceManager)

CResource* CFontManager::NewResource() { return CResourceFactory::CreateResource(kResourceFont, this); }

// Resources made by NewResource are given back to the same factory.
void CFontManager::DeleteResource(CResource* resource) { CResourceFactory::DestroyResource(resource); }

int CFontManager::PreloadTypedFile(const char* filePath) { return PreloadFile(filePath, ".font"); }

int CFontManager::PreloadTypedPath(const char* folderPath) { return PreloadPath(folderPath, ".font"); }

int CFontManager::PreloadTypedZip(const char* packagePath) { return PreloadZip(packagePath, ".font"); }

}  // namespace Engine
