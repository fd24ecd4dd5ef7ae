#pragma once
// The keyword set of sphere emitters: the emitter keywords, then "Radius"
// (an absolute value).
#include "VoEngine/src/effect/VoEmitterBaseProperty.h"

namespace Engine {

class CEmitterSphereProperty : public CEmitterBaseProperty {
  VO_DECLARE_FIELD_PROPERTY(CEmitterSphereProperty)
};

}  // namespace Engine
