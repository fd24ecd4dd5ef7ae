#pragma once
// The rotate affector (kind 4): each action adds Speed radians to the
// particle's spin about its quad's normal.
#include "VoEngine/src/effect/VoAffectorBase.h"

namespace Engine {

class CAffectorRotate : public CAffectorBase {
  VO_DECLARE_CLASS()

  explicit CAffectorRotate(CParticleSystem* system);

  CAffectorBaseProperty* GetProperty() const override;
  int GetType() const override { return 4; }
  void Reset() override;
  void Affect(CParticle* particle) override;

  void SetSpeed(float speed) { m_fSpeed = speed; }
  float GetSpeed() const { return m_fSpeed; }

 protected:
  int LoadKindChild(const TiXmlElement* child) override;
  void SaveKind(FILE* file, const char* indent) const override;

 private:
  float m_fSpeed = 0.0f;
};

}  // namespace Engine
