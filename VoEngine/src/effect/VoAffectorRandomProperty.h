#pragma once
// The keyword set of random affectors: the affector keywords, then "MinDirection" and
// "MaxDirection" (three floats each; the file's element is "Direction").
#include "VoEngine/src/effect/VoAffectorBaseProperty.h"

namespace Engine {

class CAffectorRandomProperty : public CAffectorBaseProperty {
  VO_DECLARE_FIELD_PROPERTY(CAffectorRandomProperty)
};

}  // namespace Engine
