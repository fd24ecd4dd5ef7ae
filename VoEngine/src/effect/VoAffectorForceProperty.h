#pragma once
// The keyword set of force affectors: the affector keywords, then "ForceVector" (three floats).
#include "VoEngine/src/effect/VoAffectorBaseProperty.h"

namespace Engine {

class CAffectorForceProperty : public CAffectorBaseProperty {
  VO_DECLARE_FIELD_PROPERTY(CAffectorForceProperty)
};

}  // namespace Engine
