#pragma once
// The registry of meshes (".mesh").
#include "VoEngine/src/resource/VoTypedResourceManager.h"

namespace Engine {

class CMeshManager : public CTypedResourceManager {
  VO_DECLARE_CLASS()

  CMeshManager();
};

}  // namespace Engine
