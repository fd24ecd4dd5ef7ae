#pragma once
// The registry of fonts (".font").
#include "VoEngine/src/resource/VoTypedResourceManager.h"

namespace Engine {

class CFontManager : public CTypedResourceManager {
  VO_DECLARE_CLASS()

  CFontManager();
};

}  // namespace Engine
