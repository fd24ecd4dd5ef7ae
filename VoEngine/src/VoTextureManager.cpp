/*
 * Narrows the shared resource manager to textures, with CResourceFactory making and destroying the
 * objects and one extension table serving the file, folder and package preloads.
 */
#include "VoEngine/src/VoTextureManager.h"

#include "VoEngine/src/VoResourceFactory.h"

namespace Engine {

namespace {

const char* const kExtensions[] = {".bmp", ".dds", ".pvr"};
// Computed from the table, 3 entries now, so an added extension reaches the three preload methods
// without another edit.
constexpr int kExtensionCount = static_cast<int>(sizeof(kExtensions) / sizeof(kExtensions[0]));

}  // namespace

VO_IMPLEMENT_CLASS(CTextureManager, CResourceManager)

CResource* CTextureManager::NewResource() { return CResourceFactory::CreateResource(kResourceTexture, this); }

void CTextureManager::DeleteResource(CResource* resource) { CResourceFactory::DestroyResource(resource); }

int CTextureManager::PreloadTypedFile(const char* filePath) {
  return PreloadFileWithAny(filePath, kExtensions, kExtensionCount);
}

int CTextureManager::PreloadTypedPath(const char* folderPath) {
  return PreloadPathWithEach(folderPath, kExtensions, kExtensionCount);
}

int CTextureManager::PreloadTypedZip(const char* packagePath) {
  return PreloadZipWithEach(packagePath, kExtensions, kExtensionCount);
}

}  // namespace Engine
