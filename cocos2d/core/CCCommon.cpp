#include "cocos2d/core/CCCommon.h"

#include <cstdarg>
#include <cstdio>

namespace cocos2d {

void CCLog(const char* format, ...) {
  char buffer[16 * 1024];
  va_list args;
  va_start(args, format);
  vsnprintf(buffer, sizeof(buffer), format, args);
  va_end(args);
  // One write per line so lines from different threads do not interleave.
  std::fprintf(stdout, "Cocos2d: %s\n", buffer);
  std::fflush(stdout);
}

}  // namespace cocos2d
