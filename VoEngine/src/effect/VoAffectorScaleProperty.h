#pragma once
// The keyword set of scale affectors: the affector keywords, then "MinScale" and
// "MaxScale" (three floats each).
#include "VoEngine/src/effect/VoAffectorBaseProperty.h"

namespace Engine {

class CAffectorScaleProperty : public CAffectorBaseProperty {
  VO_DECLARE_FIELD_PROPERTY(CAffectorScaleProperty)
};

}  // namespace Engine
