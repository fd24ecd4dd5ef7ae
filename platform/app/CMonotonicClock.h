#pragma once
#include "platform/app/IClock.h"

namespace platform {

// Time since an arbitrary start that never goes back (CLOCK_MONOTONIC): for
// measuring how long something took, where the time of day may jump.
class CMonotonicClock : public IClock {
 public:
  bool Now(STimeValue* out) const override;
  // The one shared instance.
  static CMonotonicClock* Shared();
};

// Microseconds of a time value.
inline int64_t ToMicroseconds(const STimeValue& time) { return time.seconds * 1'000'000 + time.microseconds; }

}  // namespace platform
