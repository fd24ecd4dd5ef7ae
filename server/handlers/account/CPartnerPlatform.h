#pragma once
// The stand-in for the partner platform the partner logins ask: the
// sessions it would confirm, each a partner uid with its session token.
// Filled from the settings at start and by tests while the server runs;
// any thread.
#include <mutex>
#include <set>
#include <string>
#include <utility>

class CPartnerPlatform {
 public:
  void AddSession(const std::string& partnerUid, const std::string& session);
  void RemoveSession(const std::string& partnerUid, const std::string& session);
  // True when the platform knows this session of this partner uid.
  bool Confirms(const std::string& partnerUid, const std::string& session) const;

 private:
  mutable std::mutex m_Lock;
  std::set<std::pair<std::string, std::string>> m_Sessions;
};
