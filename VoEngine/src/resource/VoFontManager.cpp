#include "VoEngine/src/VoFontManager.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CFontManager, CResourceManager)

CFontManager::CFontManager() : CTypedResourceManager(kResourceFont, {".font"}) {}

}  // namespace Engine
