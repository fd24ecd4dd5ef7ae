/*
 * Narrows the shared resource manager to skeletons: objects are made and destroyed by
 * CResourceFactory, with this manager passed along on creation, and the file, folder and package
 * preloads hand the base class the ".skeleton" extension.
 */
#include "VoEngine/src/VoSkeletonManager.h"

#include "VoEngine/src/VoResourceFactory.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CSkeletonManager, CResourceManager)

CResource* CSkeletonManager::NewResource() { return CResourceFactory::CreateResource(kResourceSkeleton, this); }

void CSkeletonManager::DeleteResource(CResource* resource) { CResourceFactory::DestroyResource(resource); }

int CSkeletonManager::PreloadTypedFile(const char* filePath) { return PreloadFile(filePath, ".skeleton"); }

int CSkeletonManager::PreloadTypedPath(const char* folderPath) { return PreloadPath(folderPath, ".skeleton"); }

int CSkeletonManager::PreloadTypedZip(const char* packagePath) { return PreloadZip(packagePath, ".skeleton"); }

}  // namespace Engine
