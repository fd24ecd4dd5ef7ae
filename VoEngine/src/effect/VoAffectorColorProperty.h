#pragma once
// The keyword set of colour affectors: the affector keywords, then "Color" (four floats,
// though declared as three).
#include "VoEngine/src/effect/VoAffectorBaseProperty.h"

namespace Engine {

class CAffectorColorProperty : public CAffectorBaseProperty {
  VO_DECLARE_FIELD_PROPERTY(CAffectorColorProperty)
};

}  // namespace Engine
