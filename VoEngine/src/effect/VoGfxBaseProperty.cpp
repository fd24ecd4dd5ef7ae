/*
 * Supplies the shared, empty keyword set for graphics, created on first request and kept.
 */
#include "VoEngine/src/effect/VoGfxBaseProperty.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CGfxBaseProperty, CKeywordSet)

CGfxBaseProperty* CGfxBaseProperty::GetInstance() {
  static CGfxBaseProperty* const s_pInstance = new CGfxBaseProperty();
  return s_pInstance;
}

}  // namespace Engine
