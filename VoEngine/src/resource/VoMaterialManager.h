#pragma once
// The registry of materials (".material").
#include "VoEngine/src/resource/VoTypedResourceManager.h"

namespace Engine {

class CMaterialManager : public CTypedResourceManager {
  VO_DECLARE_CLASS()

  CMaterialManager();
};

}  // namespace Engine
