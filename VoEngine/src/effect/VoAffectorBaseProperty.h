#pragma once
// The keyword set of affectors: the step and the life-fraction windows by
// keyword name in text form ("%f"). Each kind's set adds its own keywords
// after these and hands the others on.
#include "VoEngine/src/core/VoKeywordSet.h"
#include "VoEngine/src/effect/VoKeywordField.h"

// SetValue answers 0 and GetValue null for a null argument, a target that is
// not an affector, an unknown keyword or a refused value.

namespace Engine {

class CAffectorBaseProperty : public CKeywordSet {
  VO_DECLARE_FIELD_PROPERTY(CAffectorBaseProperty)
};

}  // namespace Engine
