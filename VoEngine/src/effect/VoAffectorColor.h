#pragma once
// The colour affector (kind 2): each action moves the particle's colour a
// share of the way toward the target colour (at most a quarter, at the end
// of the window), so it approaches the target without reaching it.
#include "VoEngine/src/effect/VoAffectorBase.h"

namespace Engine {

class CAffectorColor : public CAffectorBase {
  VO_DECLARE_CLASS()

  explicit CAffectorColor(CParticleSystem* system);

  CAffectorBaseProperty* GetProperty() const override;
  int GetType() const override { return 2; }
  void Reset() override;
  void Affect(CParticle* particle) override;

  // Red, green, blue, alpha.
  void SetColour(const float* colour);
  const float* GetColour() const { return m_Colour; }

 protected:
  int LoadKindChild(const TiXmlElement* child) override;
  void SaveKind(FILE* file, const char* indent) const override;

 private:
  float m_Colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace Engine
