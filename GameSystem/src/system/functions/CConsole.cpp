/*
 * Passes diagnostic lines on to the listener, formatted or as given.
 */
#include "GameSystem/src/system/functions/CConsole.h"

#include <cstdarg>
#include <cstdio>

void CConsole::Print(int level, const char* text) {
  if (!IsListening() || text == nullptr) return;
  m_pListener->Print(level, text);
}

void CConsole::PrintFormatted(int level, const char* format, ...) {
  if (format == nullptr) return;
  char line[kLineSize];
  va_list args;
  va_start(args, format);
  // A long line returns its full length and is printed cut; a negative result prints nothing.
  const int written = std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  if (written < 0) return;
  m_pListener->Print(level, line);
}

CConsole* GetConsole() {
  static CConsole console;
  return &console;
}
