/*
 * Keeps the online-time state in file-level variables shared by the static methods. Start sets
 * both times to the same moment; Stop clears only the switch, so the times stay readable until the
 * next Start.
 */
#include "net/http/COnlineClock.h"

namespace {
bool s_bRunning = false;
int64_t s_nStartedAt = 0;
int64_t s_nDayAnchor = 0;
}  // namespace

void COnlineClock::Start(int64_t serverSeconds) {
  s_bRunning = true;
  s_nStartedAt = serverSeconds;
  s_nDayAnchor = serverSeconds;
}

void COnlineClock::Stop() { s_bRunning = false; }

bool COnlineClock::IsRunning() { return s_bRunning; }

int64_t COnlineClock::StartedAt() { return s_nStartedAt; }

void COnlineClock::RestartCount(int64_t serverSeconds) { s_nStartedAt = serverSeconds; }

int64_t COnlineClock::DayAnchor() { return s_nDayAnchor; }

void COnlineClock::SetDayAnchor(int64_t serverSeconds) { s_nDayAnchor = serverSeconds; }
