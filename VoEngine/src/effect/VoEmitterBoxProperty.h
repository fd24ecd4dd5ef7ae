#pragma once
// The keyword set of box emitters: the emitter keywords, then "Width",
// "Height" and "Length" (absolute values).
#include "VoEngine/src/effect/VoEmitterBaseProperty.h"

namespace Engine {

class CEmitterBoxProperty : public CEmitterBaseProperty {
  VO_DECLARE_FIELD_PROPERTY(CEmitterBoxProperty)
};

}  // namespace Engine
