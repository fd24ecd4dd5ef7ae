#pragma once
// The registry of textures (".bmp", ".dds", ".pvr").
#include "VoEngine/src/resource/VoTypedResourceManager.h"

namespace Engine {

class CTextureManager : public CTypedResourceManager {
  VO_DECLARE_CLASS()

  CTextureManager();
};

}  // namespace Engine
