#include "platform/CPartnerPlatform.h"

namespace platform {

CPartnerPlatform& CPartnerPlatform::Shared() {
  static CPartnerPlatform client;
  return client;
}

bool CPartnerPlatform::RequestUpdateCheck() {
  if (!m_available) return false;
  ++m_updateChecks;
  return true;
}

bool CPartnerPlatform::SetLogOption(int option) {
  if (!m_available) return false;
  m_logOption = option;
  return true;
}

bool CPartnerPlatform::Logout() {
  if (!m_available) return false;
  ++m_logouts;
  return true;
}

void CPartnerPlatform::Reset() { *this = CPartnerPlatform(); }

}  // namespace platform
