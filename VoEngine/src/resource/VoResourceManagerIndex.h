#pragma once
// The resource system's manager indices, apart from the system itself so that
// resource kinds can name a manager without depending on the system that
// makes them (CEngine::GetResourceManager).

namespace Engine {

// Manager indices for CResourceSystem::GetManager and
// CEngine::GetResourceManager.
enum EResourceManagerIndex {
  kManagerMesh = 0,
  kManagerFont = 1,
  kManagerSprite = 2,
  kManagerEffect = 3,
  kManagerMaterial = 4,
  kManagerShader = 5,
  kManagerTexture = 6,
  kManagerSkeleton = 7,
  kManagerSound = 8,
  kManagerCount = 9
};

}  // namespace Engine
