#pragma once
// The registry of sprites (".bsprite").
#include "VoEngine/src/resource/VoTypedResourceManager.h"

namespace Engine {

class CSpriteManager : public CTypedResourceManager {
  VO_DECLARE_CLASS()

  CSpriteManager();
};

}  // namespace Engine
