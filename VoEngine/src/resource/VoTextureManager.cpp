/*
 * Gives the texture kind three extensions, tried in the order .bmp, .dds, .pvr.
 */
#include "VoEngine/src/resource/VoTextureManager.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CTextureManager, CResourceManager)

CTextureManager::CTextureManager() : CTypedResourceManager(kResourceTexture, {".bmp", ".dds", ".pvr"}) {}

}  // namespace Engine
