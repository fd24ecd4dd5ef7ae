#pragma once
#include "platform/app/IClock.h"

namespace platform {

// A clock that moves only when told to; for deterministic frame timing.
class CManualClock : public IClock {
 public:
  bool Now(STimeValue* out) const override;
  void AdvanceMicroseconds(int64_t microseconds);
  void AdvanceSeconds(double seconds);
  void SetFailing(bool failing) { m_failing = failing; }

 private:
  int64_t m_micros = 1'000'000'000'000;  // an arbitrary non-zero epoch
  bool m_failing = false;
};

}  // namespace platform
