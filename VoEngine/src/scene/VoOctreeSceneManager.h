#pragma once
// A scene manager with no spatial structure of its own: it behaves exactly
// like the base.
#include "VoEngine/src/scene/VoSceneManager.h"

namespace Engine {

class COctreeSceneManager : public CSceneManager {
  VO_DECLARE_CLASS()

  explicit COctreeSceneManager(CSceneSystem* sceneSystem = nullptr);
  ~COctreeSceneManager() override;
};

}  // namespace Engine
