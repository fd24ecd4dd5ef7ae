/*
 * Reads CLOCK_MONOTONIC into seconds and microseconds, returning false with the output untouched
 * when the system call fails.
 */
#include "platform/app/CMonotonicClock.h"

#include <time.h>

namespace platform {

bool CMonotonicClock::Now(STimeValue* out) const {
  timespec now{};
  if (clock_gettime(CLOCK_MONOTONIC, &now) != 0) return false;
  out->seconds = now.tv_sec;
  // Truncates: 1999 ns becomes 1 microsecond.
  out->microseconds = static_cast<int32_t>(now.tv_nsec / 1000);
  return true;
}

CMonotonicClock* CMonotonicClock::Shared() {
  static CMonotonicClock s_clock;
  return &s_clock;
}

}  // namespace platform
