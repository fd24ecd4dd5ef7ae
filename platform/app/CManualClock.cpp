/*
 * Now() splits one microsecond count, moved by the advance calls, into seconds and remainder.
 */
#include "platform/app/CManualClock.h"

#include <cmath>

namespace platform {

bool CManualClock::Now(STimeValue* out) const {
  if (m_failing) return false;
  out->seconds = m_micros / 1'000'000;
  out->microseconds = static_cast<int32_t>(m_micros % 1'000'000);
  return true;
}

void CManualClock::AdvanceMicroseconds(int64_t microseconds) { m_micros += microseconds; }

// Rounds rather than truncates: 1/60 s adds 16667, not 16666.
void CManualClock::AdvanceSeconds(double seconds) { m_micros += std::llround(seconds * 1e6); }

}  // namespace platform
