/*
 * Decides when an affector acts and on which particles, leaving the action to the derived kinds.
 * Start draws a window of life fractions from the two configured ranges, Update raises m_bActive
 * when the step countdown runs out, and InRange combines that flag with the particle's age. Update
 * has to run before particles are tested, since InRange reads the flag it leaves.
 */
#include "VoEngine/src/effect/VoAffectorBase.h"

#include <tinyxml.h>

#include <algorithm>

#include "VoEngine/src/core/VoRandomSource.h"
#include "VoEngine/src/effect/VoAffectorBaseProperty.h"
#include "VoEngine/src/effect/VoEffectText.h"
#include "VoEngine/src/effect/VoParticle.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CAffectorBase, CBase)

namespace {

void StoreOrdered(float* range, float a, float b) {
  range[0] = std::min(a, b);
  range[1] = std::max(a, b);
}

// The particle's age as a fraction of its life; false for a life of 0 or
// less, which is never inside a window.
bool LifeFraction(const CParticle* particle, float* fraction) {
  // Written as a negated comparison so that a NaN life is refused along with zero and negative
  // ones.
  if (!(particle->m_fLife > 0.0f)) return false;
  *fraction = particle->m_fAge / particle->m_fLife;
  return true;
}

}  // namespace

CAffectorBase::CAffectorBase(CParticleSystem* system) : m_pParticleSystem(system) { ResetBase(); }

CAffectorBase::~CAffectorBase() = default;

CAffectorBaseProperty* CAffectorBase::GetProperty() const { return CAffectorBaseProperty::GetInstance(); }

void CAffectorBase::Reset() { ResetBase(); }

void CAffectorBase::ResetBase() {
  m_bActive = 0;
  m_bStarted = 0;
  m_fBeginFraction = 0.0f;
  m_fEndFraction = 1.0f;
  m_fStep = 0.0f;
  m_fCountdown = 0.0f;
  StoreOrdered(m_BeginTime, 0.0f, 0.0f);
  StoreOrdered(m_EndTime, 1.0f, 1.0f);
}

int CAffectorBase::LoadFromXml(const TiXmlElement* element) {
  if (element == nullptr) return 0;
  for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr;
       child = child->NextSiblingElement()) {
    float a = 0.0f, b = 0.0f;
    if (IsElement(child, "Step")) {
      SetStep(FloatAttribute(child, "value"));
    } else if (IsElement(child, "BeginTime")) {
      RangeAttributes(child, &a, &b);
      SetBeginTime(a, b);
    } else if (IsElement(child, "EndTime")) {
      RangeAttributes(child, &a, &b);
      SetEndTime(a, b);
    } else {
      LoadKindChild(child);
    }
  }
  return 1;
}

int CAffectorBase::Save(FILE* file, const char* indent) const {
  if (file == nullptr || indent == nullptr) return 0;
  SaveKind(file, indent);
  // Lines are left out at the ResetBase defaults, and loading keeps values it finds no line for,
  // so a saved text restores fully only into a reset affector.
  if (m_fStep != 0.0f) std::fprintf(file, "%s<Step value=\"%f\" />\n", indent, m_fStep);
  if (m_BeginTime[0] != 0.0f || m_BeginTime[1] != 0.0f) {
    std::fprintf(file, "%s<BeginTime min_value=\"%f\" max_value=\"%f\" />\n", indent, m_BeginTime[0], m_BeginTime[1]);
  }
  if (m_EndTime[0] != 1.0f || m_EndTime[1] != 1.0f) {
    std::fprintf(file, "%s<EndTime min_value=\"%f\" max_value=\"%f\" />\n", indent, m_EndTime[0], m_EndTime[1]);
  }
  return 1;
}

void CAffectorBase::Affect(CParticle*) {}

void CAffectorBase::Start() {
  const float begin = EffectRandomRange(m_BeginTime[0], m_BeginTime[1]);
  const float end = EffectRandomRange(m_EndTime[0], m_EndTime[1]);
  // Overlapping ranges can draw the end before the begin: 0.7 and 0.6 become the window 0.6 to
  // 0.7.
  m_fBeginFraction = std::min(begin, end);
  m_fEndFraction = std::max(begin, end);
  m_bStarted = 1;
}

void CAffectorBase::Update(float frameTime) {
  m_fCountdown -= frameTime;
  if (m_fCountdown < 0.001f) {
    // The overshoot is dropped: with a step of 0.1 and frames of 0.04 the countdown goes 0.06,
    // 0.02, -0.02, so every third update acts. A long frame still gives one action.
    m_fCountdown = m_fStep;
    m_bActive = m_bStarted;
  } else {
    m_bActive = 0;
  }
}

bool CAffectorBase::InRange(const CParticle* particle) const {
  float x = 0.0f;
  if (m_bActive == 0 || particle == nullptr || !LifeFraction(particle, &x)) return false;
  return m_fBeginFraction < x && x < m_fEndFraction;
}

// Call only after InRange returned true, which rules out a null particle and a life of 0. Halfway
// through a window of 0.2 to 0.6, at 0.4, the share is 0.125.
float CAffectorBase::GetBlendShare(const CParticle* particle) const {
  float x = 0.0f;
  LifeFraction(particle, &x);
  // InRange holds, so the window is not empty.
  return 0.25f * (x - m_fBeginFraction) / (m_fEndFraction - m_fBeginFraction);
}

void CAffectorBase::SetStep(float step) {
  m_fStep = step;
  m_fCountdown = step;
}

void CAffectorBase::SetBeginTime(float a, float b) { StoreOrdered(m_BeginTime, a, b); }

void CAffectorBase::SetEndTime(float a, float b) { StoreOrdered(m_EndTime, a, b); }

}  // namespace Engine
