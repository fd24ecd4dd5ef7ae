/*
 * Narrows the shared resource manager to shaders, leaving creation and destruction to
 * CResourceFactory and preloading by the ".shader" extension, and adds a hook that loads an entry
 * on registration.
 */
#include "VoEngine/src/VoShaderManager.h"

#include "VoEngine/src/VoResourceFactory.h"
#include "VoEngine/src/VoResourceInfo.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CShaderManager, CResourceManager)

CResource* CShaderManager::NewResource() { return CResourceFactory::CreateResource(kResourceShader, this); }

void CShaderManager::DeleteResource(CResource* resource) { CResourceFactory::DestroyResource(resource); }

int CShaderManager::PreloadTypedFile(const char* filePath) { return PreloadFile(filePath, ".shader"); }

int CShaderManager::PreloadTypedPath(const char* folderPath) { return PreloadPath(folderPath, ".shader"); }

int CShaderManager::PreloadTypedZip(const char* packagePath) { return PreloadZip(packagePath, ".shader"); }

// The pointer from GetResource is dropped: the call is made only for its effect on the entry.
void CShaderManager::OnResourceRegistered(CResourceInfo* info) {
  // A failed load leaves the entry holding an empty shader, as GetResource would.
  if (!info->LoadResource(0)) info->GetResource();
}

}  // namespace Engine
