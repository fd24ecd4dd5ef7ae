#pragma once
// A particle-system entry of an effect: the system, owned, and the time
// window inside the effect's play time in which it runs.
#include <memory>
#include <string>

#include "VoEngine/src/effect/VoParticleSystem.h"

namespace Engine {

struct SEffectParticleSystem {
  std::string m_strName;  // at most 259 characters
  float m_fBeginTime = 0.0f;
  // Below 0.001: no end until the effect stops.
  float m_fDurationTime = 0.0f;
  std::unique_ptr<CParticleSystem> m_pSystem = std::make_unique<CParticleSystem>();
};

}  // namespace Engine
