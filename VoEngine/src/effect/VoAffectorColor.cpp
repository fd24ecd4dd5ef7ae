/*
 * Blends a particle's colour toward a stored target for as long as InRange accepts the particle.
 * Affect applies the blend, while Reset, SetColour and LoadKindChild change the target, and
 * SaveKind writes it in the form LoadKindChild reads.
 */
#include "VoEngine/src/effect/VoAffectorColor.h"

#include <tinyxml.h>

#include <algorithm>

#include "VoEngine/src/effect/VoAffectorColorProperty.h"
#include "VoEngine/src/effect/VoEffectText.h"
#include "VoEngine/src/effect/VoParticle.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CAffectorColor, CAffectorBase)

CAffectorColor::CAffectorColor(CParticleSystem* system) : CAffectorBase(system) {}

CAffectorBaseProperty* CAffectorColor::GetProperty() const { return CAffectorColorProperty::GetInstance(); }

void CAffectorColor::Reset() {
  CAffectorBase::Reset();
  std::fill(m_Colour, m_Colour + 4, 1.0f);
}

void CAffectorColor::Affect(CParticle* particle) {
  if (!InRange(particle)) return;
  const float share = GetBlendShare(particle);
  // With a target of 0 and a share of 0.25, a component goes from 1.0 to 0.75, then to 0.5625 on a
  // second such action.
  for (int i = 0; i < 4; ++i) particle->m_Colour[i] = particle->m_Colour[i] * (1.0f - share) + m_Colour[i] * share;
}

void CAffectorColor::SetColour(const float* colour) { std::copy(colour, colour + 4, m_Colour); }

int CAffectorColor::LoadKindChild(const TiXmlElement* child) {
  if (!IsElement(child, "Color")) return 0;
  FloatsAttribute(child, "value", m_Colour, 4);
  return 1;
}

void CAffectorColor::SaveKind(FILE* file, const char* indent) const {
  // Opaque white is what Reset sets, so it is left out of the file.
  if (m_Colour[0] == 1.0f && m_Colour[1] == 1.0f && m_Colour[2] == 1.0f && m_Colour[3] == 1.0f) return;
  std::fprintf(file, "%s<Color value=\"%f %f %f %f\" />\n", indent, m_Colour[0], m_Colour[1], m_Colour[2], m_Colour[3]);
}

}  // namespace Engine
