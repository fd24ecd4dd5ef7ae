#pragma once
// The partner platform's account client. No partner service exists on
// Linux: the client reports itself unavailable and its requests do nothing,
// unless a test configures it as available (then it records the requests).
namespace platform {

class CPartnerPlatform {
 public:
  static CPartnerPlatform& Shared();

  bool IsAvailable() const { return m_available; }
  void SetAvailable(bool available) { m_available = available; }

  // False when the client is not available.
  bool RequestUpdateCheck();
  bool SetLogOption(int option);
  bool Logout();

  int GetUpdateCheckCount() const { return m_updateChecks; }
  int GetLogOption() const { return m_logOption; }
  int GetLogoutCount() const { return m_logouts; }
  // Forgets the recorded requests (and availability).
  void Reset();

 private:
  bool m_available = false;
  int m_updateChecks = 0;
  int m_logOption = 0;
  int m_logouts = 0;
};

}  // namespace platform
