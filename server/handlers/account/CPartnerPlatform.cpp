/*
 * Keeps the partner sessions known to be valid as pairs of partner uid and session, under a lock
 * so that they can be added, removed and checked from different threads.
 */
#include "server/handlers/account/CPartnerPlatform.h"

void CPartnerPlatform::AddSession(const std::string& partnerUid, const std::string& session) {
  std::lock_guard<std::mutex> hold(m_Lock);
  m_Sessions.emplace(partnerUid, session);
}

void CPartnerPlatform::RemoveSession(const std::string& partnerUid, const std::string& session) {
  std::lock_guard<std::mutex> hold(m_Lock);
  m_Sessions.erase({partnerUid, session});
}

bool CPartnerPlatform::Confirms(const std::string& partnerUid, const std::string& session) const {
  // An empty value is refused even if such a pair was added.
  if (partnerUid.empty() || session.empty()) return false;
  std::lock_guard<std::mutex> hold(m_Lock);
  // The pair stays in place, so it goes on confirming until RemoveSession takes it out.
  return m_Sessions.count({partnerUid, session}) != 0;
}
