/*
 * Turns frame time into whole beats and hands them to the heart request, keeping them while a
 * battle, a request in flight or a refused send holds them back.
 */
#include "net/requests/server/COnlineHeartBeat.h"

#include <algorithm>
#include <cmath>

#include "net/http/COnlineClock.h"
#include "net/requests/server/CGameHttp_Server_Heart.h"

void COnlineHeartBeat::Update(float dt, bool inBattle) {
  if (!COnlineClock::IsRunning()) {
    m_fAccumulated = 0.0f;
    m_nBeats = 0;
    return;
  }
  // A frame time that is no number, endless or negative counts nothing.
  if (std::isfinite(dt) && dt > 0.0f) m_fAccumulated += dt;
  if (m_fAccumulated >= kBeatSeconds) {
    // With 65 s gathered, floor(65 / 30) gives 2 beats and 5 s stay for the next one.
    const double whole = std::floor(static_cast<double>(m_fAccumulated) / kBeatSeconds);
    m_nBeats = static_cast<int32_t>(std::min<double>(kMaxBeats, m_nBeats + whole));
    m_fAccumulated = std::fmod(m_fAccumulated, kBeatSeconds);
  }
  if (inBattle || m_nBeats == 0) return;
  CGameHttp_Server_Heart* heart = m_pHeart != nullptr ? m_pHeart : CGameHttp_Server_Heart::GetSharedInstance();
  if (heart->IsInFlight()) return;
  heart->SetBeats(m_nBeats);
  if (heart->Send()) m_nBeats = 0;
}
