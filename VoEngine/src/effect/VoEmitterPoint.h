#pragma once
// The point emitter (kind 1): particles start at the emitter itself.
#include "VoEngine/src/effect/VoEmitterBase.h"

namespace Engine {

class CEmitterPoint : public CEmitterBase {
  VO_DECLARE_CLASS()

  explicit CEmitterPoint(CParticleSystem* system);

  CEmitterBaseProperty* GetProperty() const override;
  int GetType() const override { return 1; }
  int Emit(CParticle* particle) override { return EmitShaped(particle); }
};

}  // namespace Engine
