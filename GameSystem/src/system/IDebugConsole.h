#pragma once
// The game's debug console as the table readers see it: one line of text at a
// time. The game system installs the real console; tests use a recorder.
#include <cstdarg>

class IDebugConsole {
 public:
  virtual ~IDebugConsole() = default;
  virtual void Print(int level, const char* text) = 0;
};

// Formats printf-style and prints; nothing when the console is null.
void ConsolePrintf(IDebugConsole* console, int level, const char* format, ...) __attribute__((format(printf, 3, 4)));
