/*
 * Moves a particle's size part of the way toward a randomly drawn target on each action. The
 * target lies between two bounds and is multiplied by the particle system's own scale, so Affect
 * needs the system the affector was built with. SetScale and LoadKindChild fill the bounds, and
 * Reset returns them to 1.
 */
#include "VoEngine/src/effect/VoAffectorScale.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstring>

#include "VoEngine/src/core/VoRandomSource.h"
#include "VoEngine/src/effect/VoAffectorScaleProperty.h"
#include "VoEngine/src/effect/VoEffectText.h"
#include "VoEngine/src/effect/VoParticle.h"
#include "VoEngine/src/effect/VoParticleSystem.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CAffectorScale, CAffectorBase)

CAffectorScale::CAffectorScale(CParticleSystem* system) : CAffectorBase(system) {}

CAffectorBaseProperty* CAffectorScale::GetProperty() const { return CAffectorScaleProperty::GetInstance(); }

void CAffectorScale::Reset() {
  CAffectorBase::Reset();
  std::fill(m_MinScale, m_MinScale + 3, 1.0f);
  std::fill(m_MaxScale, m_MaxScale + 3, 1.0f);
}

void CAffectorScale::Affect(CParticle* particle) {
  if (!InRange(particle)) return;
  const float share = GetBlendShare(particle);
  // One draw serves all three axes, so they sit at the same point between their bounds. It is
  // drawn anew on each action, so the target moves when the bounds differ.
  const float fraction = EffectRandomFraction();
  const float* scale = GetParticleSystem()->GetScale();
  for (int i = 0; i < 3; ++i) {
    // With a system scale of 2, bounds of 1 and 3 and a fraction of 0.5, the target is 2 * (1 +
    // 0.5 * 2) = 4. A share of 0.25 then takes a size of 2 to 2 * 0.75 + 4 * 0.25 = 2.5.
    const float target = scale[i] * (m_MinScale[i] + fraction * (m_MaxScale[i] - m_MinScale[i]));
    particle->m_Scale[i] = particle->m_Scale[i] * (1.0f - share) + target * share;
  }
}

// memmove: a keyword setter hands one of the affector's own bounds back in.
void CAffectorScale::SetScale(const float* min, const float* max) {
  std::memmove(m_MinScale, min, sizeof(m_MinScale));
  std::memmove(m_MaxScale, max, sizeof(m_MaxScale));
}

int CAffectorScale::LoadKindChild(const TiXmlElement* child) {
  if (!IsElement(child, "Scale")) return 0;
  FloatsAttribute(child, "min_scale", m_MinScale, 3);
  FloatsAttribute(child, "max_scale", m_MaxScale, 3);
  return 1;
}

void CAffectorScale::SaveKind(FILE* file, const char* indent) const {
  const float* min = m_MinScale;
  const float* max = m_MaxScale;
  // Both bounds must be exactly 1 for the element to be left out.
  const bool fresh = std::all_of(min, min + 3, [](float v) { return v == 1.0f; }) &&
                     std::all_of(max, max + 3, [](float v) { return v == 1.0f; });
  if (fresh) return;
  std::fprintf(file, "%s<Scale min_scale=\"%f %f %f\" max_scale=\"%f %f %f\" />\n", indent, min[0], min[1], min[2],
               max[0], max[1], max[2]);
}

}  // namespace Engine
