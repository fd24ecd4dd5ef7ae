/*
 * Narrows the shared resource manager to meshes: creation and destruction go to CResourceFactory,
 * with this manager passed along on creation, and the file, folder and package preloads reach the
 * base class with the ".mesh" extension.
 */
#include "VoEngine/src/VoMeshManager.h"

#include "VoEngine/src/VoResourceFactory.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CMeshManager, CResourceManager)

CResource* CMeshManager::NewResource() { return CResourceFactory::CreateResource(kResourceMesh, this); }

void CMeshManager::DeleteResource(CResource* resource) { CResourceFactory::DestroyResource(resource); }

int CMeshManager::PreloadTypedFile(const char* filePath) { return PreloadFile(filePath, ".mesh"); }

int CMeshManager::PreloadTypedPath(const char* folderPath) { return PreloadPath(folderPath, ".mesh"); }

int CMeshManager::PreloadTypedZip(const char* packagePath) { return PreloadZip(packagePath, ".mesh"); }

}  // namespace Engine
