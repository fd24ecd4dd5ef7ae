/*
 * Output is flushed line by line, while input is polled into the caller's buffer, from which each
 * call cuts at most one finished line.
 */
#include "ios/headless/DriverLines.h"

#include <poll.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>

void SayLine(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(stdout, format, args);
  va_end(args);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

bool ReadCommandLine(std::string* pending, std::string* line, bool* closed) {
  pollfd in{STDIN_FILENO, POLLIN, 0};
  // The zero timeout makes poll return at once, so a frame loop never stalls here.
  while (!*closed && poll(&in, 1, 0) > 0) {
    char buffer[256];
    const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
    // Lines already in `pending` are still handed out after the close.
    if (got <= 0) {
      *closed = true;
      break;
    }
    pending->append(buffer, static_cast<size_t>(got));
    // A runaway writer cannot grow it without end.
    if (pending->size() > 4096) pending->erase(0, pending->size() - 4096);
  }
  const size_t end = pending->find('\n');
  if (end == std::string::npos) return false;
  *line = pending->substr(0, end);
  pending->erase(0, end + 1);
  return true;
}
