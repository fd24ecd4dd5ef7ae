/*
 * Gives the system's time, or a manual one once m_bManual is set.
 */
#include "server/CServerClock.h"

#include <chrono>

int64_t CServerClock::NowMs() const {
  if (m_bManual.load()) return m_nManualMs.load();
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void CServerClock::Set(int64_t ms) {
  // Stored before the flag, so a reader that sees the flag gets this time.
  m_nManualMs.store(ms);
  m_bManual.store(true);
}

void CServerClock::Advance(int64_t ms) {
  // Starts from the present time, not from 0.
  if (!m_bManual.load()) Set(NowMs());
  m_nManualMs.fetch_add(ms);
}
