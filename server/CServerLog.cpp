/*
 * Formats a message into a 1024-byte buffer, cutting longer text, and writes it under a lock, so a
 * sink must not call Line itself.
 */
#include "server/CServerLog.h"

#include <cstdarg>
#include <cstdio>

CServerLog::CServerLog(Sink sink) : m_Sink(std::move(sink)) {}

void CServerLog::Line(const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof text, format, args);
  va_end(args);
  std::lock_guard<std::mutex> hold(m_Lock);
  if (m_Sink) {
    m_Sink(text);
  } else {
    fprintf(stderr, "zorvo-server: %s\n", text);
  }
}
