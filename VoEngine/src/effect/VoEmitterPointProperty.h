#pragma once
// The keyword set of point emitters: the emitter keywords, nothing more.
#include "VoEngine/src/effect/VoEmitterBaseProperty.h"

namespace Engine {

class CEmitterPointProperty : public CEmitterBaseProperty {
  VO_DECLARE_CLASS()

  static CEmitterPointProperty* GetInstance();

 private:
  CEmitterPointProperty() = default;
};

}  // namespace Engine
