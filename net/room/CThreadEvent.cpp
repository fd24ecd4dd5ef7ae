/*
 * One mutex guards both a flag and a count of Sets: Wait sleeps on the flag, TimedWait on the
 * count.
 */
#include "net/room/CThreadEvent.h"

#include <chrono>

void CThreadEvent::Set() {
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_nSignalled = 1;
  ++m_uSetCount;
  m_Condition.notify_one();
}

void CThreadEvent::Reset() {
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_nSignalled = 0;
}

void CThreadEvent::Wait() {
  std::unique_lock<std::mutex> lock(m_Mutex);
  m_Condition.wait(lock, [this] { return m_nSignalled != 0; });
}

void CThreadEvent::TimedWait(int seconds) {
  std::unique_lock<std::mutex> lock(m_Mutex);
  // Read under the lock: an earlier Set does not shorten this sleep, and a Reset cannot hide a Set
  // made during it.
  const unsigned sets = m_uSetCount;
  m_Condition.wait_for(lock, std::chrono::seconds(seconds < 0 ? 0 : seconds),
                       [&] { return m_uSetCount != sets; });
}

bool CThreadEvent::IsSet() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_nSignalled != 0;
}
