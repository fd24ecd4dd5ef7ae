/*
 * Pushes particles by adding a constant vector to their velocity whenever InRange accepts them.
 * The vector comes from SetForceVector or a ForceVector element, and Reset clears it to zero,
 * which makes Affect change nothing.
 */
#include "VoEngine/src/effect/VoAffectorForce.h"

#include <tinyxml.h>

#include <algorithm>

#include "VoEngine/src/effect/VoAffectorForceProperty.h"
#include "VoEngine/src/effect/VoEffectText.h"
#include "VoEngine/src/effect/VoParticle.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CAffectorForce, CAffectorBase)

CAffectorForce::CAffectorForce(CParticleSystem* system) : CAffectorBase(system) {}

CAffectorBaseProperty* CAffectorForce::GetProperty() const { return CAffectorForceProperty::GetInstance(); }

void CAffectorForce::Reset() {
  CAffectorBase::Reset();
  std::fill(m_Force, m_Force + 3, 0.0f);
}

void CAffectorForce::Affect(CParticle* particle) {
  if (!InRange(particle)) return;
  // The push accumulates: a y force of 0.5 applied in three actions raises the y velocity by 1.5.
  for (int i = 0; i < 3; ++i) particle->m_Velocity[i] += m_Force[i];
}

void CAffectorForce::SetForceVector(const float* force) { std::copy(force, force + 3, m_Force); }

int CAffectorForce::LoadKindChild(const TiXmlElement* child) {
  if (!IsElement(child, "ForceVector")) return 0;
  FloatsAttribute(child, "value", m_Force, 3);
  return 1;
}

void CAffectorForce::SaveKind(FILE* file, const char* indent) const {
  // A zero force is the Reset value and has no effect, so no element is written.
  if (m_Force[0] == 0.0f && m_Force[1] == 0.0f && m_Force[2] == 0.0f) return;
  std::fprintf(file, "%s<ForceVector value=\"%f %f %f\" />\n", indent, m_Force[0], m_Force[1], m_Force[2]);
}

}  // namespace Engine
