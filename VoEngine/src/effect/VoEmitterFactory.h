#pragma once
// Makes the emitters of a particle system by kind: 1 point, 2 box, 3 sphere.
#include "VoEngine/src/core/VoBase.h"

namespace Engine {

class CEmitterBase;
class CParticleSystem;

class CEmitterFactory : public CBase {
  VO_DECLARE_CLASS()

  // Null for any other kind.
  static CEmitterBase* Create(int kind, CParticleSystem* system);
  // Nothing for null.
  static void Destroy(CEmitterBase* emitter);
};

}  // namespace Engine
