/*
 * Supplies the point emitters' single shared keyword set, made on first request and never deleted.
 */
#include "VoEngine/src/effect/VoEmitterPointProperty.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CEmitterPointProperty, CEmitterBaseProperty)

CEmitterPointProperty* CEmitterPointProperty::GetInstance() {
  static CEmitterPointProperty* const s_pInstance = new CEmitterPointProperty();
  return s_pInstance;
}

}  // namespace Engine
