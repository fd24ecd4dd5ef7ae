/*
 * Links the debug graphics, which have no settings, to a keyword set of their own.
 */
#include "VoEngine/src/effect/VoGfxDebug.h"

#include "VoEngine/src/effect/VoGfxDebugProperty.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CGfxDebug, CGfxBase)

CGfxBaseProperty* CGfxDebug::GetProperty() const { return CGfxDebugProperty::GetInstance(); }

}  // namespace Engine
