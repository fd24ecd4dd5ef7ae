#pragma once
// The registry of skeletons (".skeleton").
#include "VoEngine/src/resource/VoTypedResourceManager.h"

namespace Engine {

class CSkeletonManager : public CTypedResourceManager {
  VO_DECLARE_CLASS()

  CSkeletonManager();
};

}  // namespace Engine
