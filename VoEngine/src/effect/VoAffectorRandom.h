#pragma once
// The random affector (kind 5): each action adds to every velocity
// component a value drawn between the two direction vectors.
#include "VoEngine/src/effect/VoAffectorBase.h"

namespace Engine {

class CAffectorRandom : public CAffectorBase {
  VO_DECLARE_CLASS()

  explicit CAffectorRandom(CParticleSystem* system);

  CAffectorBaseProperty* GetProperty() const override;
  int GetType() const override { return 5; }
  void Reset() override;
  void Affect(CParticle* particle) override;

  // Three floats each, stored as given.
  void SetDirection(const float* min, const float* max);
  const float* GetMinDirection() const { return m_MinDirection; }
  const float* GetMaxDirection() const { return m_MaxDirection; }

 protected:
  int LoadKindChild(const TiXmlElement* child) override;
  void SaveKind(FILE* file, const char* indent) const override;

 private:
  float m_MinDirection[3] = {-1.0f, -1.0f, -1.0f};
  float m_MaxDirection[3] = {1.0f, 1.0f, 1.0f};
};

}  // namespace Engine
