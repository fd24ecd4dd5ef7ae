#include "platform/app/CPlatformLog.h"

#include <cstdarg>
#include <cstdio>

namespace platform {

namespace {

void Write(const char* level, const char* format, va_list args) {
  char buffer[2048];
  vsnprintf(buffer, sizeof(buffer), format, args);
  // One call per line so that lines from different threads stay whole.
  std::fprintf(stderr, "platform %s: %s\n", level, buffer);
}

}  // namespace

void CPlatformLog::Error(const char* format, ...) {
  va_list args;
  va_start(args, format);
  Write("error", format, args);
  va_end(args);
}

void CPlatformLog::Warning(const char* format, ...) {
  va_list args;
  va_start(args, format);
  Write("warning", format, args);
  va_end(args);
}

}  // namespace platform
