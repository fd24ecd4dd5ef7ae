/*
 * Jitters particle velocity by a random amount on each action, drawn between a minimum and a
 * maximum vector. SetDirection and LoadKindChild fill the two bounds, Reset returns them to -1 and
 * 1, and SaveKind writes both in one element.
 */
#include "VoEngine/src/effect/VoAffectorRandom.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstring>

#include "VoEngine/src/core/VoRandomSource.h"
#include "VoEngine/src/effect/VoAffectorRandomProperty.h"
#include "VoEngine/src/effect/VoEffectText.h"
#include "VoEngine/src/effect/VoParticle.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CAffectorRandom, CAffectorBase)

CAffectorRandom::CAffectorRandom(CParticleSystem* system) : CAffectorBase(system) {}

CAffectorBaseProperty* CAffectorRandom::GetProperty() const { return CAffectorRandomProperty::GetInstance(); }

void CAffectorRandom::Reset() {
  CAffectorBase::Reset();
  std::fill(m_MinDirection, m_MinDirection + 3, -1.0f);
  std::fill(m_MaxDirection, m_MaxDirection + 3, 1.0f);
}

void CAffectorRandom::Affect(CParticle* particle) {
  if (!InRange(particle)) return;
  for (int i = 0; i < 3; ++i) {
    // Each axis makes its own draw, so the direction varies as well as the strength. With bounds
    // of -1 and 1, a fraction of 0.25 adds -1 + 0.25 * 2 = -0.5. The bounds are not ordered or
    // checked; a minimum above the maximum just reverses the interpolation.
    particle->m_Velocity[i] += m_MinDirection[i] + EffectRandomFraction() * (m_MaxDirection[i] - m_MinDirection[i]);
  }
}

// memmove: a keyword setter hands one of the affector's own vectors back in.
void CAffectorRandom::SetDirection(const float* min, const float* max) {
  std::memmove(m_MinDirection, min, sizeof(m_MinDirection));
  std::memmove(m_MaxDirection, max, sizeof(m_MaxDirection));
}

int CAffectorRandom::LoadKindChild(const TiXmlElement* child) {
  if (!IsElement(child, "Direction")) return 0;
  FloatsAttribute(child, "min_direction", m_MinDirection, 3);
  FloatsAttribute(child, "max_direction", m_MaxDirection, 3);
  return 1;
}

void CAffectorRandom::SaveKind(FILE* file, const char* indent) const {
  const float* min = m_MinDirection;
  const float* max = m_MaxDirection;
  // The element is skipped only when both vectors hold their Reset values; one changed component
  // is enough to write all six numbers.
  const bool fresh = std::all_of(min, min + 3, [](float v) { return v == -1.0f; }) &&
                     std::all_of(max, max + 3, [](float v) { return v == 1.0f; });
  if (fresh) return;
  std::fprintf(file, "%s<Direction min_direction=\"%f %f %f\" max_direction=\"%f %f %f\" />\n", indent, min[0], min[1],
               min[2], max[0], max[1], max[2]);
}

}  // namespace Engine
