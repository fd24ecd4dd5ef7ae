#pragma once
// The engine log. Each message replaces the previous one in a 1 MiB buffer
// and is written to standard output. It is silent until the engine has been
// initialised (CEngine::Init), and stays on from then until the process ends.
// Secrets must never be passed to it.

namespace Engine {

// Size of the log buffer, terminator included.
constexpr int kLogBufferSize = 1048576;

// Formats printf-style into the buffer while the engine is initialised and
// returns the number of characters kept (a longer message is cut at the end
// of the buffer); returns 0 and changes nothing before that.
int LogMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The most recent message ("" before the first).
const char* GetLogText();

}  // namespace Engine
