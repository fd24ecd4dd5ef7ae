#pragma once
// The partner platform's account client. No partner service exists on
// Linux: the client reports itself unavailable and its requests do nothing,
// unless a test configures it as available (then it records the requests
// and can deliver logins and logouts to its delegate as the service would).
#include <string>

namespace platform {

class IPartnerDelegate;

class CPartnerPlatform {
 public:
  static CPartnerPlatform& Shared();

  bool IsAvailable() const { return m_available; }
  void SetAvailable(bool available) { m_available = available; }

  // Not owned; null removes.
  void SetDelegate(IPartnerDelegate* delegate) { m_delegate = delegate; }
  IPartnerDelegate* GetDelegate() const { return m_delegate; }

  // False when the client is not available.
  bool RequestUpdateCheck();
  bool SetLogOption(int option);
  bool Logout();

  // The partner's proof of the last login, for the game server to check;
  // "" before any. Kept as the service sent it; never logged.
  const std::string& GetPartnerText() const { return m_partnerText; }

  // What the service reports, delivered to the delegate. False (nothing
  // delivered) while unavailable or without a delegate.
  bool DeliverLogin(const std::string& userId, const std::string& partnerText);
  bool DeliverQuickLogin(const std::string& userId, const std::string& partnerText);
  bool DeliverLogout();

  int GetUpdateCheckCount() const { return m_updateChecks; }
  int GetLogOption() const { return m_logOption; }
  int GetLogoutCount() const { return m_logouts; }
  // Forgets the recorded requests, the partner text and availability; the
  // delegate stays.
  void Reset();

 private:
  bool CanDeliver() const { return m_available && m_delegate != nullptr; }
  bool DeliverAccount(const std::string& userId, const std::string& partnerText, bool quick);

  bool m_available = false;
  IPartnerDelegate* m_delegate = nullptr;
  std::string m_partnerText;
  int m_updateChecks = 0;
  int m_logOption = 0;
  int m_logouts = 0;
};

}  // namespace platform
