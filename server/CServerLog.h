#pragma once
// The server's log: one line at a time to a sink (standard error unless a
// test gives its own). Callers pass what may be read by anyone: paths, uids,
// codes and timings, never bodies, tokens, passwords or the secret.
#include <functional>
#include <mutex>
#include <string>

class CServerLog {
 public:
  using Sink = std::function<void(const std::string& line)>;

  explicit CServerLog(Sink sink = Sink());
  void Line(const char* format, ...) __attribute__((format(printf, 2, 3)));

 private:
  Sink m_Sink;
  std::mutex m_Lock;
};
