/*
 * Supplies one shared keyword set for debug graphics, built on first request and never deleted.
 */
#include "VoEngine/src/effect/VoGfxDebugProperty.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CGfxDebugProperty, CGfxBaseProperty)

CGfxDebugProperty* CGfxDebugProperty::GetInstance() {
  static CGfxDebugProperty* const s_pInstance = new CGfxDebugProperty();
  return s_pInstance;
}

}  // namespace Engine
