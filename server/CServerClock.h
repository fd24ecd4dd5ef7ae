#pragma once
// The server's idea of now. Follows the system clock until a test sets it;
// from then on it moves only when the test advances it.
#include <atomic>
#include <cstdint>

class CServerClock {
 public:
  // Milliseconds since 1970.
  int64_t NowMs() const;
  int64_t NowSeconds() const { return NowMs() / 1000; }
  void Set(int64_t ms);
  void Advance(int64_t ms);

 private:
  std::atomic<bool> m_bManual{false};
  std::atomic<int64_t> m_nManualMs{0};
};
