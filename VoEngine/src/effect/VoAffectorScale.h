#pragma once
// The scale affector (kind 3): each action moves the particle's size a share
// of the way toward a target drawn between the two scales (times the
// system's scale), never quite reaching it.
#include "VoEngine/src/effect/VoAffectorBase.h"

namespace Engine {

class CAffectorScale : public CAffectorBase {
  VO_DECLARE_CLASS()

  explicit CAffectorScale(CParticleSystem* system);

  CAffectorBaseProperty* GetProperty() const override;
  int GetType() const override { return 3; }
  void Reset() override;
  void Affect(CParticle* particle) override;

  // Three floats each, stored as given.
  void SetScale(const float* min, const float* max);
  const float* GetMinScale() const { return m_MinScale; }
  const float* GetMaxScale() const { return m_MaxScale; }

 protected:
  int LoadKindChild(const TiXmlElement* child) override;
  void SaveKind(FILE* file, const char* indent) const override;

 private:
  float m_MinScale[3] = {1.0f, 1.0f, 1.0f};
  float m_MaxScale[3] = {1.0f, 1.0f, 1.0f};
};

}  // namespace Engine
