/*
 * Spins particles by adding a fixed step to their rotation on each action that InRange accepts.
 * Reset sets the step to zero, which leaves the rotation alone.
 */
#include "VoEngine/src/effect/VoAffectorRotate.h"

#include <tinyxml.h>

#include "VoEngine/src/effect/VoAffectorRotateProperty.h"
#include "VoEngine/src/effect/VoEffectText.h"
#include "VoEngine/src/effect/VoParticle.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CAffectorRotate, CAffectorBase)

CAffectorRotate::CAffectorRotate(CParticleSystem* system) : CAffectorBase(system) {}

CAffectorBaseProperty* CAffectorRotate::GetProperty() const { return CAffectorRotateProperty::GetInstance(); }

void CAffectorRotate::Reset() {
  CAffectorBase::Reset();
  m_fSpeed = 0.0f;
}

void CAffectorRotate::Affect(CParticle* particle) {
  // The angle is not wrapped here: a speed of 0.1 over 70 actions adds 7.0, more than a full turn.
  if (InRange(particle)) particle->m_fRotation += m_fSpeed;
}

int CAffectorRotate::LoadKindChild(const TiXmlElement* child) {
  if (!IsElement(child, "RotateSpeed")) return 0;
  m_fSpeed = FloatAttribute(child, "value");
  return 1;
}

void CAffectorRotate::SaveKind(FILE* file, const char* indent) const {
  if (m_fSpeed != 0.0f) std::fprintf(file, "%s<RotateSpeed value=\"%f\" />\n", indent, m_fSpeed);
}

}  // namespace Engine
