#pragma once
// The registry of textures (".bmp", ".dds", ".pvr"). A file registers under the first
// extension that is its own; folders and packages take one pass per extension.
#include "VoEngine/src/VoResourceManager.h"

namespace Engine {

class CTextureManager : public CResourceManager {
  VO_DECLARE_CLASS()

  CTextureManager() = default;
  ~CTextureManager() override = default;

  // Through the factory, as the kind's type id owned by this manager.
  CResource* NewResource() override;
  void DeleteResource(CResource* resource) override;
  int PreloadTypedFile(const char* filePath) override;
  int PreloadTypedPath(const char* folderPath) override;
  int PreloadTypedZip(const char* packagePath) override;
};

}  // namespace Engine
