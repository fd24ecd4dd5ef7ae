#pragma once
#include <cstdint>

namespace cocos2d {

struct cc_timeval {
  int64_t tv_sec = 0;
  int32_t tv_usec = 0;
};

class CCTime {
 public:
  // 0 on success, -1 when the platform clock could not be read.
  static int gettimeofdayCocos2d(cc_timeval* tp, void* tzp);
  // Seconds from start to end, in double.
  static double timersubCocos2d(const cc_timeval* start, const cc_timeval* end);
};

}  // namespace cocos2d
