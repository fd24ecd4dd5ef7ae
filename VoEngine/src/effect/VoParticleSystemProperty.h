#pragma once
// The keyword set of particle systems: "ParticleType" and "Quota" ("%d"),
// each of which builds a new pool.
#include "VoEngine/src/core/VoKeywordSet.h"
#include "VoEngine/src/effect/VoKeywordField.h"

namespace Engine {

class CParticleSystemProperty : public CKeywordSet {
  VO_DECLARE_FIELD_PROPERTY(CParticleSystemProperty)
};

}  // namespace Engine
