#pragma once
// The sphere emitter (kind 3): particles start inside a ball around the
// emitter (points drawn outside it are pulled onto its surface) and get no
// factor 64 on their speed.
#include "VoEngine/src/effect/VoEmitterBase.h"

namespace Engine {

class CEmitterSphere : public CEmitterBase {
  VO_DECLARE_CLASS()

  explicit CEmitterSphere(CParticleSystem* system);

  CEmitterBaseProperty* GetProperty() const override;
  int GetType() const override { return 3; }
  void Reset() override;
  int Emit(CParticle* particle) override { return EmitShaped(particle); }

  // Stored as its absolute value.
  void SetRadius(float radius);
  float GetRadius() const { return m_fRadius; }

 protected:
  void AddShapeOffset(float* position, const float* worldOrientation, const float* scale, float largest) override;
  float GetSpeedFactor() const override { return 1.0f; }
  int LoadShapeChild(const TiXmlElement* child) override;
  void SaveShape(FILE* file, const char* indent) const override;

 private:
  float m_fRadius = 1.0f;
};

}  // namespace Engine
