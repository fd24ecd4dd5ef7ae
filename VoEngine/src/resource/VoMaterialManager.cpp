/*
 * Hands the material type id and the extension it accepts to CTypedResourceManager.
 */
#include "VoEngine/src/resource/VoMaterialManager.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CMaterialManager, CResourceManager)

CMaterialManager::CMaterialManager() : CTypedResourceManager(kResourceMaterial, {".material"}) {}

}  // namespace Engine
