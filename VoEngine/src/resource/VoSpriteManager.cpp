/*
 * Binds the sprite kind to one extension, so a listing takes one pass.
 */
#include "VoEngine/src/resource/VoSpriteManager.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CSpriteManager, CResourceManager)

CSpriteManager::CSpriteManager() : CTypedResourceManager(kResourceSprite, {".bsprite"}) {}

}  // namespace Engine
