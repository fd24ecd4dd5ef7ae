#include "VoEngine/src/resource/VoShaderManager.h"

#include "VoEngine/src/resource/VoResourceInfo.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CShaderManager, CResourceManager)

CShaderManager::CShaderManager() : CTypedResourceManager(kResourceShader, {".shader"}) {}

void CShaderManager::OnResourceRegistered(CResourceInfo* info) {
  // A failed load leaves the entry holding an empty shader, as GetResource would.
  if (!info->LoadResource(0)) info->GetResource();
}

}  // namespace Engine
