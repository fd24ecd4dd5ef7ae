/*
 * Keeps one process-wide console pointer, which it never deletes, and formats printf-style lines
 * in full before handing them to a console.
 */
#include "GameSystem/src/system/hooks/IDebugConsole.h"

#include <cstdio>
#include <string>

#include "GameSystem/src/system/functions/CConsole.h"

namespace {

IDebugConsole* g_pConsole = nullptr;

}  // namespace

void IDebugConsole::Install(IDebugConsole* console) { g_pConsole = console; }

IDebugConsole* IDebugConsole::Get() { return g_pConsole != nullptr ? g_pConsole : GetConsole(); }

void ConsolePrintf(IDebugConsole* console, int level, const char* format, ...) {
  if (console == nullptr || format == nullptr || !console->IsListening()) return;
  va_list args;
  va_start(args, format);
  // Measuring uses up an argument list, so the first pass reads a copy and args stays fresh for
  // the second.
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  // A formatting error (negative length) still prints, as an empty line.
  std::string text(length > 0 ? static_cast<size_t>(length) : 0u, '\0');
  // The extra byte is for the terminator: "hp 7" has length 4 and needs 5.
  if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
  va_end(args);
  console->Print(level, text.c_str());
}
