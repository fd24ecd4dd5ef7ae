#include "VoEngine/src/VoMaterialManager.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CMaterialManager, CResourceManager)

CMaterialManager::CMaterialManager() : CTypedResourceManager(kResourceMaterial, {".material"}) {}

}  // namespace Engine
