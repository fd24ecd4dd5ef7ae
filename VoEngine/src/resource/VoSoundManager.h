#pragma once
// The registry of sounds (".ogg", ".mp3", ".wav").
#include "VoEngine/src/resource/VoTypedResourceManager.h"

namespace Engine {

class CSoundManager : public CTypedResourceManager {
  VO_DECLARE_CLASS()

  CSoundManager();
};

}  // namespace Engine
