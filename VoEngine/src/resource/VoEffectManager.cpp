/*
 * Passes the effect type id and its one extension to CTypedResourceManager.
 */
#include "VoEngine/src/resource/VoEffectManager.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CEffectManager, CResourceManager)

CEffectManager::CEffectManager() : CTypedResourceManager(kResourceEffect, {".effect"}) {}

}  // namespace Engine
