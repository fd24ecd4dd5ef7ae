#pragma once
// The game's debug console as the table readers see it: one line of text at a
// time. Tests and debug views install a console of their own; otherwise the
// game's CConsole takes the lines. The game system's own lines and GameLog
// go to the current one.
#include <cstdarg>

class IDebugConsole {
 public:
  virtual ~IDebugConsole() = default;
  virtual void Print(int level, const char* text) = 0;
  // False when nobody takes the lines: callers may skip formatting them.
  virtual bool IsListening() const { return true; }

  // The process-wide console; null brings back the game's CConsole.
  static void Install(IDebugConsole* console);
  // Never null.
  static IDebugConsole* Get();
};

// Formats printf-style and prints; nothing when the console is null or
// nobody listens.
void ConsolePrintf(IDebugConsole* console, int level, const char* format, ...) __attribute__((format(printf, 3, 4)));
