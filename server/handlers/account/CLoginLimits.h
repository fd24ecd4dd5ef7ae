#pragma once
// How often a device may ask whether a name is free, and how many failed
// logins a device or a name may have before logins are refused for a while.
// Kept in memory: a restart forgets them.
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

class CLoginLimits {
 public:
  static constexpr int kNameChecksPerSecond = 5;
  static constexpr int kFailedLogins = 10;
  static constexpr int64_t kFailureWindowMs = 10 * 60 * 1000;

  // What a request's limits count against: the device it names, else its
  // address.
  static std::string RequestDevice(const std::string& device, const std::string& peer) {
    return device.empty() ? "peer:" + peer : device;
  }

  // Counts the check; false when it is one too many in the last second.
  bool AllowNameCheck(const std::string& device, int64_t nowMs);
  // True while the device or the name had kFailedLogins failures within the
  // window.
  bool LoginBlocked(const std::string& device, const std::string& name, int64_t nowMs);
  void CountFailedLogin(const std::string& device, const std::string& name, int64_t nowMs);

 private:
  using SMoments = std::unordered_map<std::string, std::deque<int64_t>>;
  // The moments of `key` after the window's start.
  static std::deque<int64_t>& Recent(SMoments& moments, const std::string& key, int64_t since);
  void Sweep(int64_t nowMs);

  std::mutex m_Lock;
  SMoments m_NameChecks;
  SMoments m_Failures;
  int64_t m_nLastSweepMs = 0;
};
