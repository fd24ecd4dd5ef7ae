#pragma once
// The registry of shaders (".shader"). Unlike the other kinds, every shader
// is loaded as soon as it is registered, so folders and packages must be
// registered after the render device exists; the engine never drops them.
#include "VoEngine/src/VoResourceManager.h"

namespace Engine {

class CShaderManager : public CResourceManager {
  VO_DECLARE_CLASS()

  CShaderManager() = default;
  ~CShaderManager() override = default;

  // Through the factory, as the kind's type id owned by this manager.
  CResource* NewResource() override;
  void DeleteResource(CResource* resource) override;
  int PreloadTypedFile(const char* filePath) override;
  int PreloadTypedPath(const char* folderPath) override;
  int PreloadTypedZip(const char* packagePath) override;

 protected:
  // Shaders are compiled as they are registered, so the first GetResource
  // does no file access; one that fails stays registered and empty.
  void OnResourceRegistered(CResourceInfo* info) override;
};

}  // namespace Engine
