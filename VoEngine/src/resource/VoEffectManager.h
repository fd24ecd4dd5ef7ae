#pragma once
// The registry of particle effects (".effect").
#include "VoEngine/src/resource/VoTypedResourceManager.h"

namespace Engine {

class CEffectManager : public CTypedResourceManager {
  VO_DECLARE_CLASS()

  CEffectManager();
};

}  // namespace Engine
