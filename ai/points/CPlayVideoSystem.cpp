/*
 * Steps a video request through darkening and playing, one state per update. Play starts the black
 * fade, Update waits for it to finish and from the next frame hands the name to the hook. The
 * screen fade is shared, so the waiting follows whatever fade is running in it.
 */
#include "ai/points/CPlayVideoSystem.h"

#include "GameSystem/src/config/SGameSettings.h"
#include "VoEngine/src/core/VoHashName.h"
#include "ai/points/CScreenFadeSystem.h"

namespace {

constexpr float kBlack[4] = {0.0f, 0.0f, 0.0f, 1.0f};
constexpr float kBrightenTime = 0.5f;

uint32_t NameHash(const char* name) { return name != nullptr ? Engine::HashName(name) : 0u; }

}  // namespace

CPlayVideoSystem::CPlayVideoSystem(CScreenFadeSystem* fade) : CSingleton<CPlayVideoSystem>(this), m_pFade(fade) {}

void CPlayVideoSystem::Reset() {
  m_nState = kIdle;
  m_sName.clear();
  m_bHasName = false;
  m_fDarkening = 0.0f;
  m_fBrightening = 0.0f;
}

void CPlayVideoSystem::SetFadeTimes(float darkening, float brightening) {
  m_fDarkening = darkening;
  m_fBrightening = brightening;
}

void CPlayVideoSystem::Play(const char* name) {
  // Asking again for the held name does not restart it, so a script may repeat the request each
  // frame.
  if (NameHash(name) == NameHash(GetName())) return;
  m_bHasName = name != nullptr;
  m_sName = name != nullptr ? name : "";
  // Outside idle only the name changes: a new one takes over in the running state without a second
  // darkening, and null leaves the hook receiving null.
  if (name == nullptr || m_nState != kIdle) return;
  if (m_fDarkening > 0.0001f && m_pFade != nullptr) {
    m_pFade->Start(1, CScreenFadeSystem::kModeTowards, m_fDarkening, kBlack);
    m_nState = kDarkening;
  } else {
    // Without a fade, or with a time of about 0, playing begins at once.
    m_nState = kPlaying;
  }
}

void CPlayVideoSystem::PlayWithGameSettings(const char* name) {
  SetFadeTimes(g_GameSettings.f_BlackScreenFadeInTime_PlayVideo, g_GameSettings.f_BlackScreenFadeOutTime);
  Play(name);
}

void CPlayVideoSystem::Update(float) {
  // No fade object counts as a finished fade, so no state can wait on it forever.
  const bool faded = m_pFade == nullptr || m_pFade->IsFinished();
  switch (m_nState) {
    case kDarkening:
      if (faded) m_nState = kPlaying;
      break;
    case kPlaying:
      if (m_pHook != nullptr) m_pHook(GetName());
      break;
    case kFinished:
      // Back to idle, and the black lifts.
      if (!faded) break;
      Reset();
      if (m_pFade != nullptr) m_pFade->Start(0, CScreenFadeSystem::kModeAway, kBrightenTime, kBlack);
      break;
    default:
      break;
  }
}
