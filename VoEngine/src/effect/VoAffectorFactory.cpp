/*
 * Turns a kind number into a newly allocated affector and deletes it again. Each number matches
 * what GetType of the created class returns, so the two must change together.
 */
#include "VoEngine/src/effect/VoAffectorFactory.h"

#include "VoEngine/src/effect/VoAffectorColor.h"
#include "VoEngine/src/effect/VoAffectorForce.h"
#include "VoEngine/src/effect/VoAffectorRandom.h"
#include "VoEngine/src/effect/VoAffectorRotate.h"
#include "VoEngine/src/effect/VoAffectorScale.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CAffectorFactory, CBase)

CAffectorBase* CAffectorFactory::Create(int kind, CParticleSystem* system) {
  switch (kind) {
    case 1:
      return new CAffectorForce(system);
    case 2:
      return new CAffectorColor(system);
    case 3:
      return new CAffectorScale(system);
    case 4:
      return new CAffectorRotate(system);
    case 5:
      return new CAffectorRandom(system);
    // An unknown kind creates nothing, so callers have to check for null.
    default:
      return nullptr;
  }
}

void CAffectorFactory::Destroy(CAffectorBase* affector) { delete affector; }

}  // namespace Engine
