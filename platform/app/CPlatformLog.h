#pragma once
// Diagnostics of the platform layer. The platform sits below the game's log
// call, so it writes its own lines to standard error with a short prefix.

namespace platform {

class CPlatformLog {
 public:
  static void Error(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void Warning(const char* format, ...) __attribute__((format(printf, 1, 2)));
};

}  // namespace platform
