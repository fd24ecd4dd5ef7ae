#pragma once
// The force affector (kind 1): each action adds the force vector to the
// particle's velocity. Velocities are steps per update, so the push is per
// action, not scaled by the frame time.
#include "VoEngine/src/effect/VoAffectorBase.h"

namespace Engine {

class CAffectorForce : public CAffectorBase {
  VO_DECLARE_CLASS()

  explicit CAffectorForce(CParticleSystem* system);

  CAffectorBaseProperty* GetProperty() const override;
  int GetType() const override { return 1; }
  void Reset() override;
  void Affect(CParticle* particle) override;

  void SetForceVector(const float* force);
  const float* GetForceVector() const { return m_Force; }

 protected:
  int LoadKindChild(const TiXmlElement* child) override;
  void SaveKind(FILE* file, const char* indent) const override;

 private:
  float m_Force[3] = {0.0f, 0.0f, 0.0f};
};

}  // namespace Engine
