/*
 * Copies the platform clock's reading into a cc_timeval and gives the seconds between two
 * readings.
 */
#include "cocos2d/platform/CCTime.h"

#include "platform/app/IClock.h"

namespace cocos2d {

int CCTime::gettimeofdayCocos2d(cc_timeval* tp, void*) {
  if (tp == nullptr) return -1;
  platform::STimeValue now;
  if (!platform::GetClock()->Now(&now)) return -1;
  tp->tv_sec = now.seconds;
  tp->tv_usec = now.microseconds;
  return 0;
}

double CCTime::timersubCocos2d(const cc_timeval* start, const cc_timeval* end) {
  if (start == nullptr || end == nullptr) return 0.0;
  // The microsecond part may be negative: 1.9 s to 3.1 s gives 2 - 0.8 = 1.2.
  return static_cast<double>(end->tv_sec - start->tv_sec) + (end->tv_usec - start->tv_usec) / 1000000.0;
}

}  // namespace cocos2d
