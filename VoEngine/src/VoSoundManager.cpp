/*
 * Narrows the shared resource manager to sounds, with CResourceFactory making and destroying the
 * objects and one extension table serving the file, folder and package preloads.
 */
#include "VoEngine/src/VoSoundManager.h"

#include "VoEngine/src/VoResourceFactory.h"

namespace Engine {

namespace {

const char* const kExtensions[] = {".ogg", ".mp3", ".wav"};
// Computed from the table, 3 entries now, so an added extension reaches the three preload methods
// without another edit.
constexpr int kExtensionCount = static_cast<int>(sizeof(kExtensions) / sizeof(kExtensions[0]));

}  // namespace

VO_IMPLEMENT_CLASS(CSoundManager, CResourceManager)

CResource* CSoundManager::NewResource() { return CResourceFactory::CreateResource(kResourceSound, this); }

void CSoundManager::DeleteResource(CResource* resource) { CResourceFactory::DestroyResource(resource); }

int CSoundManager::PreloadTypedFile(const char* filePath) {
  return PreloadFileWithAny(filePath, kExtensions, kExtensionCount);
}

int CSoundManager::PreloadTypedPath(const char* folderPath) {
  return PreloadPathWithEach(folderPath, kExtensions, kExtensionCount);
}

int CSoundManager::PreloadTypedZip(const char* packagePath) {
  return PreloadZipWithEach(packagePath, kExtensions, kExtensionCount);
}

}  // namespace Engine
