#pragma once
// The keyword set of emitters: reads and writes an emitter's settings by
// keyword name in text form (integers "%d", floats "%f", vectors with single
// spaces). The box and sphere sets add their own keywords after these.
#include "VoEngine/src/core/VoKeywordSet.h"
#include "VoEngine/src/effect/VoKeywordField.h"

// SetValue answers 0 and GetValue null for a null argument, a target that is
// not an emitter, an unknown keyword or a refused value.

namespace Engine {

class CEmitterBaseProperty : public CKeywordSet {
  VO_DECLARE_FIELD_PROPERTY(CEmitterBaseProperty)
};

}  // namespace Engine
