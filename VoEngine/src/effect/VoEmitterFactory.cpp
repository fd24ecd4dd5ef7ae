/*
 * Creates emitters from a kind number and deletes them. Each number equals what the created class
 * returns from GetType; the caller owns the result and passes it to Destroy.
 */
#include "VoEngine/src/effect/VoEmitterFactory.h"

#include "VoEngine/src/effect/VoEmitterBox.h"
#include "VoEngine/src/effect/VoEmitterPoint.h"
#include "VoEngine/src/effect/VoEmitterSphere.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CEmitterFactory, CBase)

CEmitterBase* CEmitterFactory::Create(int kind, CParticleSystem* system) {
  switch (kind) {
    case 1:
      return new CEmitterPoint(system);
    case 2:
      return new CEmitterBox(system);
    case 3:
      return new CEmitterSphere(system);
    default:
      return nullptr;
  }
}

void CEmitterFactory::Destroy(CEmitterBase* emitter) { delete emitter; }

}  // namespace Engine
