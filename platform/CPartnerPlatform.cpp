/*
 * Records requests and passes account events to a delegate. Both login entry points meet in
 * DeliverAccount() and differ only in the callback it picks. Requests need availability alone;
 * deliveries need a delegate too.
 */
#include "platform/CPartnerPlatform.h"

#include "platform/IPartnerDelegate.h"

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

bool CPartnerPlatform::DeliverLogin(const std::string& userId, const std::string& partnerText) {
  return DeliverAccount(userId, partnerText, false);
}

bool CPartnerPlatform::DeliverQuickLogin(const std::string& userId, const std::string& partnerText) {
  return DeliverAccount(userId, partnerText, true);
}

bool CPartnerPlatform::DeliverAccount(const std::string& userId, const std::string& partnerText, bool quick) {
  if (!CanDeliver()) return false;
  // Stored before the callback, so the delegate can already read this login's text through
  // GetPartnerText().
  m_partnerText = partnerText;
  if (quick) {
    m_delegate->QuickLogCallBack(userId.c_str());
  } else {
    m_delegate->LoginCallBack(userId.c_str());
  }
  return true;
}

bool CPartnerPlatform::DeliverLogout() {
  if (!CanDeliver()) return false;
  // Cleared first, so the delegate finds no text from the ended login.
  m_partnerText.clear();
  m_delegate->LogOutCallBack();
  return true;
}

void CPartnerPlatform::Reset() {
  // The assignment below resets every field, the delegate included, so it is saved and put back.
  IPartnerDelegate* delegate = m_delegate;
  *this = CPartnerPlatform();
  m_delegate = delegate;
}

}  // namespace platform
