#pragma once
// A flag with a condition variable: the connection's worker threads sleep
// on one each. Safe to set, reset and wait on from any thread.
#include <condition_variable>
#include <mutex>

class CThreadEvent {
 public:
  // Flag 1 and one wake-up.
  void Set();
  // Flag 0.
  void Reset();
  // Sleeps while the flag is 0; the flag stays 1, so later waits return at
  // once until a Reset.
  void Wait();
  // One sleep of the whole seconds, ended early by a Set during it; it does
  // not look at the flag.
  void TimedWait(int seconds);
  bool IsSet() const;

 private:
  mutable std::mutex m_Mutex;
  std::condition_variable m_Condition;
  int m_nSignalled = 0;
  // Counts Sets, so that a wake-up without one does not end a timed sleep.
  unsigned m_uSetCount = 0;
};
