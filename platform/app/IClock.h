#pragma once
// Wall-clock source for the frame loop. The application uses the system
// clock; tests install a manual clock so frame times are exact.
#include <cstdint>

namespace platform {

struct STimeValue {
  int64_t seconds = 0;
  int32_t microseconds = 0;
};

class IClock {
 public:
  virtual ~IClock() = default;
  // False when the clock could not be read.
  virtual bool Now(STimeValue* out) const = 0;
};

// The clock in force; the system clock unless one was installed.
IClock* GetClock();
// Installs a clock (not owned); null restores the system clock.
void SetClock(IClock* clock);

}  // namespace platform
