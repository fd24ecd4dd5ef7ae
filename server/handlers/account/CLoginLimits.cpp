/*
 * Keeps the times of recent name checks and failed logins per key and counts those still inside a
 * sliding window. The public methods take the lock and pass the current time in; Recent and Sweep
 * expect the lock to be held, and taking it again there would deadlock. Times are appended in
 * order, so the oldest is at the front.
 */
#include "server/handlers/account/CLoginLimits.h"

namespace {
// Keys are kept apart by kind so a device id cannot stand for a name.
std::string DeviceKey(const std::string& device) { return "d:" + device; }
std::string NameKey(const std::string& name) { return "n:" + name; }
}  // namespace

// Creates the list for a new key, even when the caller just counts; Sweep later removes lists that
// stay empty. A moment exactly at the window's start is dropped: one from 0 ms no longer counts at
// 1000 ms in a one-second window.
std::deque<int64_t>& CLoginLimits::Recent(SMoments& moments, const std::string& key, int64_t since) {
  std::deque<int64_t>& list = moments[key];
  while (!list.empty() && list.front() <= since) list.pop_front();
  return list;
}

void CLoginLimits::Sweep(int64_t nowMs) {
  // Forget keys with nothing left in their windows, once a minute.
  if (nowMs - m_nLastSweepMs < 60 * 1000) return;
  m_nLastSweepMs = nowMs;
  for (SMoments* moments : {&m_NameChecks, &m_Failures}) {
    // These windows must match the ones the public methods use, or keys would be forgotten while
    // they still count.
    int64_t since = nowMs - (moments == &m_Failures ? kFailureWindowMs : 1000);
    for (auto it = moments->begin(); it != moments->end();) {
      // The last moment is the newest, so once it is too old the whole list is.
      if (it->second.empty() || it->second.back() <= since) {
        it = moments->erase(it);
      } else {
        ++it;
      }
    }
  }
}

bool CLoginLimits::AllowNameCheck(const std::string& device, int64_t nowMs) {
  std::lock_guard<std::mutex> hold(m_Lock);
  Sweep(nowMs);
  std::deque<int64_t>& recent = Recent(m_NameChecks, DeviceKey(device), nowMs - 1000);
  // A refused check is not recorded, so asking on does not prolong the wait. Five checks at 0 ms
  // refuse a sixth at 999 ms and allow it at 1000 ms.
  if (static_cast<int>(recent.size()) >= kNameChecksPerSecond) return false;
  recent.push_back(nowMs);
  return true;
}

bool CLoginLimits::LoginBlocked(const std::string& device, const std::string& name, int64_t nowMs) {
  std::lock_guard<std::mutex> hold(m_Lock);
  Sweep(nowMs);
  int64_t since = nowMs - kFailureWindowMs;
  return static_cast<int>(Recent(m_Failures, DeviceKey(device), since).size()) >= kFailedLogins ||
         static_cast<int>(Recent(m_Failures, NameKey(name), since).size()) >= kFailedLogins;
}

void CLoginLimits::CountFailedLogin(const std::string& device, const std::string& name, int64_t nowMs) {
  std::lock_guard<std::mutex> hold(m_Lock);
  int64_t since = nowMs - kFailureWindowMs;
  // One failure counts twice, for the device and for the name, so changing either of them does not
  // escape the other's count.
  Recent(m_Failures, DeviceKey(device), since).push_back(nowMs);
  Recent(m_Failures, NameKey(name), since).push_back(nowMs);
}
