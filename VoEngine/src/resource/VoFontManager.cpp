/*
 * Binds the font type id to its extension through CTypedResourceManager.
 */
#include "VoEngine/src/resource/VoFontManager.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CFontManager, CResourceManager)

CFontManager::CFontManager() : CTypedResourceManager(kResourceFont, {".font"}) {}

}  // namespace Engine
