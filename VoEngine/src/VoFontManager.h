#pragma once
// The registry of fonts (".font").
#include "VoEngine/src/VoResourceManager.h"

namespace Engine {

class CFontManager : public CResourceManager {
  VO_DECLARE_CLASS()

  CFontManager() = default;
  ~CFontManager() override = default;

  // Through the factory, as the kind's type id owned by this manager.
  CResource* NewResource() override;
  void DeleteResource(CResource* resource) override;
  int PreloadTypedFile(const char* filePath) override;
  int PreloadTypedPath(const char* folderPath) override;
  int PreloadTypedZip(const char* packagePath) override;
};

}  // namespace Engine
