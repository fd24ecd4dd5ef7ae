#pragma once
// The game's debug console as the table readers see it: one line of text at a
// time. The game system installs the real console; tests use a recorder.
// The game system's own lines and GameLog go to the installed one.
#include <cstdarg>

class IDebugConsole {
 public:
  virtual ~IDebugConsole() = default;
  virtual void Print(int level, const char* text) = 0;

  // The process-wide console; null uninstalls it.
  static void Install(IDebugConsole* console);
  static IDebugConsole* Get();
};

// Formats printf-style and prints; nothing when the console is null.
void ConsolePrintf(IDebugConsole* console, int level, const char* format, ...) __attribute__((format(printf, 3, 4)));
