#pragma once
// This thread's processor time in seconds, for benches whose baseline runs
// in the same process: other work on the machine does not count.
#include <time.h>

inline double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}
