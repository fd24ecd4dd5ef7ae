/*
 * Fades a full-screen colour in or out over a given time. Start sets the colour, direction and
 * duration, and Step, called per frame, lets Advance work out the alpha and then draws the
 * rectangle.
 */
#include "ai/points/CScreenFadeSystem.h"

#include <cstring>

#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/HudFunctions.h"
#include "VoEngine/src/core/VoHashName.h"

CScreenFadeSystem::CScreenFadeSystem()
    : CSingleton<CScreenFadeSystem>(this),
      m_uSolution(Engine::HashName("Default")),
      m_uPassGroup(Engine::HashName("UI")) {}

void CScreenFadeSystem::Start(int32_t active, int32_t mode, float time, const float* colour) {
  m_bActive = active;
  m_nMode = mode;
  m_bFinished = active == 0 ? 1 : 0;
  m_fTimeLeft = time;
  m_fDuration = time;
  // Null keeps the colour of the previous fade; the two fading modes then overwrite its alpha.
  if (colour != nullptr) std::memcpy(m_afColour, colour, sizeof m_afColour);
  if (mode == kModeAway) m_afColour[3] = 1.0f;
  if (mode == kModeTowards) m_afColour[3] = 0.0f;
}

void CScreenFadeSystem::SetRenderStage(uint32_t solutionHash, uint32_t passGroupHash) {
  m_uSolution = solutionHash;
  m_uPassGroup = passGroupHash;
}

bool CScreenFadeSystem::IsFading() const { return m_bActive && (m_nMode == kModeAway || m_nMode == kModeTowards); }

void CScreenFadeSystem::Advance(float dt) {
  if (!m_bActive) return;
  m_fTimeLeft -= dt;
  if (!IsFading()) return;
  // The share of the time gone by; a time of 0 ends at once.
  const float left = m_fDuration > 0.0f && m_fTimeLeft > 0.0f ? m_fTimeLeft / m_fDuration : 0.0f;
  // With 0.5 s left of 2, left is 0.25, so the alpha is 0.75 going towards the colour and 0.25
  // going away.
  m_afColour[3] = m_nMode == kModeTowards ? 1.0f - left : left;
  if (m_fTimeLeft < 0.0f) {
    m_afColour[3] = m_nMode == kModeTowards ? 1.0f : 0.0f;
    m_bFinished = 1;
    // The fade stays active, so later steps come back here and keep drawing the end alpha until
    // Start is called again.
    m_fTimeLeft = -1.0f;
  }
}

void CScreenFadeSystem::Step(float dt) {
  Advance(dt);
  if (!IsFading()) return;
  CGameSystem* system = ActiveGameSystem();
  if (system == nullptr) return;
  DrawScreenRect(0.0f, 0.0f, static_cast<float>(system->GetScreenWidth()), static_cast<float>(system->GetScreenHeight()),
                 m_afColour, m_uSolution, m_uPassGroup);
}
