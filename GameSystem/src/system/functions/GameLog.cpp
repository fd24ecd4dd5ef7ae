/*
 * Formats a line in two passes, one to measure and one to write, then gives it to three outputs in
 * turn.
 */
#include "GameSystem/src/system/functions/GameLog.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "VoEngine/src/core/VoLog.h"
#include "cocos2d/core/CCCommon.h"

void GameLog(const char* format, ...) {
  if (format == nullptr) return;
  va_list args;
  va_start(args, format);
  // Measuring uses up a va_list, so it runs on a copy and args stays fresh for the second pass.
  va_list copy;
  va_copy(copy, args);
  const int needed = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  size_t length = needed > 0 ? static_cast<size_t>(needed) : 0u;
  if (length > kGameLogMaxLine) length = kGameLogMaxLine;
  // Room for the line break appended below.
  std::string line(length + 1, '\0');
  if (length > 0) std::vsnprintf(line.data(), length + 1, format, args);
  va_end(args);
  line.resize(length);

  // Passing the text through "%s" keeps percent signs in it from being formatted again.
  cocos2d::CCLog("%s", line.c_str());
  line += '\n';
  Engine::LogMessage("%s", line.c_str());
  if (IDebugConsole* console = IDebugConsole::Get()) console->Print(1, line.c_str());
}
