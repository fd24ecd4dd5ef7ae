/*
 * Builds one manager per resource kind and fans each engine request out over the array.
 * Registration takes a single directory listing and hands it to the managers in index order, so
 * each picks out its own extensions. Unloading visits them all, while the device reload and the
 * drop pass touch chosen ones.
 */
#include "VoEngine/src/resource/VoResourceSystem.h"

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/resource/VoEffectManager.h"
#include "VoEngine/src/resource/VoFontManager.h"
#include "VoEngine/src/resource/VoMaterialManager.h"
#include "VoEngine/src/resource/VoMeshManager.h"
#include "VoEngine/src/resource/VoResourceFactory.h"
#include "VoEngine/src/resource/VoShaderManager.h"
#include "VoEngine/src/resource/VoSkeletonManager.h"
#include "VoEngine/src/resource/VoSoundManager.h"
#include "VoEngine/src/resource/VoSpriteManager.h"
#include "VoEngine/src/resource/VoTextureManager.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CResourceSystem, CBase)

CResourceSystem::CResourceSystem() : m_pFactory(new CResourceFactory()) {
  // Every slot must be filled, since the loops below call through m_pManagers without a null
  // check.
  m_pManagers[kManagerMesh] = new CMeshManager();
  m_pManagers[kManagerFont] = new CFontManager();
  m_pManagers[kManagerSprite] = new CSpriteManager();
  m_pManagers[kManagerEffect] = new CEffectManager();
  m_pManagers[kManagerMaterial] = new CMaterialManager();
  m_pManagers[kManagerShader] = new CShaderManager();
  m_pManagers[kManagerTexture] = new CTextureManager();
  m_pManagers[kManagerSkeleton] = new CSkeletonManager();
  m_pManagers[kManagerSound] = new CSoundManager();
}

CResourceSystem::~CResourceSystem() {
  // The factory can go first: CTypedResourceManager frees resources through its static functions,
  // not through this object.
  delete m_pFactory;
  for (CResourceManager* manager : m_pManagers) delete manager;
}

CResourceManager* CResourceSystem::GetManager(int index) const {
  return (index >= 0 && index < kManagerCount) ? m_pManagers[index] : nullptr;
}

int CResourceSystem::RegisterPackage(const char* packagePath) {
  if (packagePath == nullptr) return 0;
  // One listing for every kind, as for a folder: each kind read the whole
  // directory of the package once for each of its extensions.
  std::vector<std::string> names;
  // A package that cannot be opened registers nothing yet still returns 1; a null path gives 0.
  if (!CResourceManager::ListPackageEntries(packagePath, &names)) return 1;
  for (CResourceManager* manager : m_pManagers) manager->PreloadTypedZipListed(packagePath, names);
  return 1;
}

int CResourceSystem::RegisterFolder(const char* folderPath) {
  if (folderPath == nullptr) return 0;
  // One listing for every kind: a folder of a thousand files was listed
  // once for each of the kinds' extensions.
  std::vector<std::string> names;
  if (!CResourceManager::ListFolderFiles(folderPath, &names)) return 1;
  // Shaders load while they register, and index 5 precedes 6, so this pass reaches the folder's
  // textures only after its shaders have loaded.
  for (CResourceManager* manager : m_pManagers) manager->PreloadTypedListed(folderPath, names);
  return 1;
}

void CResourceSystem::UnloadAll() {
  for (CResourceManager* manager : m_pManagers) manager->UnloadAll();
}

int CResourceSystem::ReloadDeviceResources() {
  const int order[] = {kManagerMesh, kManagerShader, kManagerTexture};
  for (int index : order) {
    // When the shader manager fails, meshes are already reloaded and textures are left untouched.
    if (!m_pManagers[index]->ReloadAll()) return 0;
  }
  return 1;
}

void CResourceSystem::DropUnreferenced(int all) {
  for (int index = 0; index < kManagerCount; ++index) {
    // Shaders are loaded at registration; dropping them would move that load to the next
    // GetResource.
    if (index != kManagerShader) m_pManagers[index]->DropUnreferenced(all);
  }
}

}  // namespace Engine
