#pragma once
// The keyword set of rotate affectors: the affector keywords, then "Speed" (one float,
// though declared as three; the file's element is "RotateSpeed").
#include "VoEngine/src/effect/VoAffectorBaseProperty.h"

namespace Engine {

class CAffectorRotateProperty : public CAffectorBaseProperty {
  VO_DECLARE_FIELD_PROPERTY(CAffectorRotateProperty)
};

}  // namespace Engine
