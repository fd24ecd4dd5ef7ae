#pragma once
// Owner of the resource factory and the nine typed managers, and the loops
// the engine runs over them (registration, unloading, device rebuild,
// dropping). The manager indices differ from the factory's type ids.
#include "VoEngine/src/core/VoBase.h"

namespace Engine {

class CResourceFactory;
class CResourceManager;

// Manager indices for CResourceSystem::GetManager.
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

class CResourceSystem : public CBase {
  VO_DECLARE_CLASS()

  // The factory, then the managers in index order.
  CResourceSystem();
  // The factory, then the managers in index order (each unloads everything).
  ~CResourceSystem() override;
  CResourceSystem(const CResourceSystem&) = delete;
  CResourceSystem& operator=(const CResourceSystem&) = delete;

  CResourceFactory* GetFactory() const { return m_pFactory; }
  // Null outside 0 to 8.
  CResourceManager* GetManager(int index) const;

  // Every manager, in index order, registers the package's (folder's) files
  // under its own extensions; 0 for a null path, else 1.
  int RegisterPackage(const char* packagePath);
  int RegisterFolder(const char* folderPath);
  void UnloadAll();
  // Mesh, shader and texture managers reload their resources in that order;
  // 0 at the first that reports a failure.
  int ReloadDeviceResources();
  // DropUnreferenced in every manager but the shader manager.
  void DropUnreferenced(int all);

 private:
  CResourceFactory* m_pFactory;
  CResourceManager* m_pManagers[kManagerCount];
};

// The engine's manager of one kind; null before the engine has its resource
// system or outside 0 to 8.
CResourceManager* EngineResourceManager(int index);

}  // namespace Engine
