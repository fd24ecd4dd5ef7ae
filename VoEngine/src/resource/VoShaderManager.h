#pragma once
// The registry of shaders (".shader"). Unlike the other kinds, every shader
// is loaded as soon as it is registered, so folders and packages must be
// registered after the render device exists; the engine never drops them.
#include "VoEngine/src/resource/VoTypedResourceManager.h"

namespace Engine {

class CShaderManager : public CTypedResourceManager {
  VO_DECLARE_CLASS()

  CShaderManager();

 protected:
  // Shaders are compiled as they are registered, so the first GetResource
  // does no file access; one that fails stays registered and empty.
  void OnResourceRegistered(CResourceInfo* info) override;
};

}  // namespace Engine
