#pragma once
// The registry of sounds (".ogg", ".mp3", ".wav"). A file registers under the first
// extension that is its own; folders and packages take one pass per extension.
#include "VoEngine/src/VoResourceManager.h"

namespace Engine {

class CSoundManager : public CResourceManager {
  VO_DECLARE_CLASS()

  CSoundManager() = default;
  ~CSoundManager() override = default;

  // Through the factory, as the kind's type id owned by this manager.
  CResource* NewResource() override;
  void DeleteResource(CResource* resource) override;
  int PreloadTypedFile(const char* filePath) override;
  int PreloadTypedPath(const char* folderPath) override;
  int PreloadTypedZip(const char* packagePath) override;
};

}  // namespace Engine
