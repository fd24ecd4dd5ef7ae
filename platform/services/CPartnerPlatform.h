#pragma once
// The partner platform's account client. No partner service exists on
// Linux; the client stands in for one in three modes:
// - unavailable (the default): its login view reports a login that did not
//   succeed, so the game takes its own accounts; other requests do nothing;
// - session: configured with a session (ZORVO_PARTNER_SESSION, or the file
//   "partner_session" in the save folder), its login view reports a
//   completed login with that session;
// - silent (tests): it records the requests and reports only what a test
//   delivers.
// The login view's report comes on the next frame (DeliverPendingReport),
// as a real view would answer later. Main thread only.
#include <string>

namespace platform {

class IPartnerDelegate;

class CPartnerPlatform {
 public:
  enum class EMode { kUnavailable, kSession, kSilent };

  static CPartnerPlatform& Shared();

  EMode GetMode() const { return m_mode; }
  void SetMode(EMode mode) { m_mode = mode; }
  // Session mode with the session as the service would hand it out.
  void SetSession(const std::string& session);
  // Session mode when the environment or the save folder holds a session
  // (the environment wins); else the mode stays. True when configured.
  bool ConfigureFromSettings(const std::string& saveFolder);

  // Available in the session and silent modes.
  bool IsAvailable() const { return m_mode != EMode::kUnavailable; }
  // True: silent; false: unavailable.
  void SetAvailable(bool available) { m_mode = available ? EMode::kSilent : EMode::kUnavailable; }

  // Keeps the channel and opens the login view; its report is delivered by
  // the next DeliverPendingReport (nothing comes in silent mode).
  void OpenLoginView(const std::string& channel);
  const std::string& GetLoginChannel() const { return m_channel; }
  int GetLoginViewCount() const { return m_loginViews; }
  // The frame's step: hands the login view's report to the delegate. False
  // when none was waiting or there is no delegate (the report is dropped).
  bool DeliverPendingReport();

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

  // The partner's own user-centre view: no such view exists here, so the
  // call is only counted.
  void OpenUserCenter() { ++m_userCenters; }
  int GetUserCenterCount() const { return m_userCenters; }

  int GetUpdateCheckCount() const { return m_updateChecks; }
  int GetLogOption() const { return m_logOption; }
  int GetLogoutCount() const { return m_logouts; }
  // Forgets the recorded requests, the partner text, the session and the
  // mode (unavailable again); the delegate stays.
  void Reset();

 private:
  enum class EReport { kNone, kLogin, kFailed };

  bool CanDeliver() const { return IsAvailable() && m_delegate != nullptr; }
  bool DeliverAccount(const std::string& userId, const std::string& partnerText, bool quick);

  EMode m_mode = EMode::kUnavailable;
  std::string m_session;
  std::string m_channel;
  EReport m_pending = EReport::kNone;
  int m_loginViews = 0;
  IPartnerDelegate* m_delegate = nullptr;
  std::string m_partnerText;
  int m_updateChecks = 0;
  int m_logOption = 0;
  int m_logouts = 0;
  int m_userCenters = 0;
};

}  // namespace platform
