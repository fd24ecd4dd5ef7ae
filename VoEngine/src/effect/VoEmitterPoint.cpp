/*
 * Ties the point emitter to its system and keyword set; placing a particle is left to the base
 * class.
 */
#include "VoEngine/src/effect/VoEmitterPoint.h"

#include "VoEngine/src/effect/VoEmitterPointProperty.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CEmitterPoint, CEmitterBase)

CEmitterPoint::CEmitterPoint(CParticleSystem* system) : CEmitterBase(system) {}

CEmitterBaseProperty* CEmitterPoint::GetProperty() const { return CEmitterPointProperty::GetInstance(); }

}  // namespace Engine
