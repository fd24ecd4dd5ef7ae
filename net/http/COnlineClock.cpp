#include "net/http/COnlineClock.h"

namespace {
bool s_bRunning = false;
int64_t s_nStartedAt = 0;
}  // namespace

void COnlineClock::Start(int64_t serverSeconds) {
  s_bRunning = true;
  s_nStartedAt = serverSeconds;
}

void COnlineClock::Stop() { s_bRunning = false; }

bool COnlineClock::IsRunning() { return s_bRunning; }

int64_t COnlineClock::StartedAt() { return s_nStartedAt; }
