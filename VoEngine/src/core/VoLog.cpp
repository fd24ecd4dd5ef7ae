/*
 * Formats each message into one static buffer under a lock and copies it to standard output;
 * GetLogText returns a pointer to that same buffer.
 */
#include "VoEngine/src/core/VoLog.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "VoEngine/src/core/VoEngine.h"

namespace {

// Plain static storage: the exit report logs after every static destructor.
char g_logBuffer[Engine::kLogBufferSize];
std::mutex g_logLock;

}  // namespace

namespace Engine {

int LogMessage(const char* format, ...) {
  if (!GetEngine()->IsInitialised() || format == nullptr) return 0;
  std::lock_guard<std::mutex> hold(g_logLock);
  va_list args;
  va_start(args, format);
  int length = std::vsnprintf(g_logBuffer, sizeof(g_logBuffer), format, args);
  va_end(args);
  if (length < 0) {
    g_logBuffer[0] = '\0';
    return 0;
  }
  // vsnprintf returns the length the whole message needed, so for a cut one this goes back to what
  // the buffer holds.
  if (length >= kLogBufferSize) length = kLogBufferSize - 1;
  std::fwrite(g_logBuffer, 1, static_cast<size_t>(length), stdout);
  return length;
}

const char* GetLogText() { return g_logBuffer; }

}  // namespace Engine
