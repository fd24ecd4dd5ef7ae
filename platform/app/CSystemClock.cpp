/*
 * Reads wall time through gettimeofday and keeps one process-wide clock pointer; while that
 * pointer is null, GetClock falls back to the built-in instance.
 */
#include "platform/app/CSystemClock.h"

#include <sys/time.h>

namespace platform {

namespace {
CSystemClock g_systemClock;
IClock* g_clock = nullptr;
}  // namespace

bool CSystemClock::Now(STimeValue* out) const {
  timeval tv{};
  if (gettimeofday(&tv, nullptr) != 0) return false;
  out->seconds = tv.tv_sec;
  out->microseconds = static_cast<int32_t>(tv.tv_usec);
  return true;
}

IClock* GetClock() { return g_clock ? g_clock : &g_systemClock; }

void SetClock(IClock* clock) { g_clock = clock; }

}  // namespace platform
