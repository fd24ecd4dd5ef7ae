#pragma once
// Makes the affectors of a particle system by kind: 1 force, 2 colour,
// 3 scale, 4 rotate, 5 random.
#include "VoEngine/src/core/VoBase.h"

namespace Engine {

class CAffectorBase;
class CParticleSystem;

class CAffectorFactory : public CBase {
  VO_DECLARE_CLASS()

  // Null for any other kind.
  static CAffectorBase* Create(int kind, CParticleSystem* system);
  // Nothing for null.
  static void Destroy(CAffectorBase* affector);
};

}  // namespace Engine
