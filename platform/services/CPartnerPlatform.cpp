/*
 * Plays the partner's account client towards a delegate. OpenLoginView only notes a report chosen
 * by the mode, and the next DeliverPendingReport hands it over; the other Deliver methods call the
 * delegate at once. Every login stores the partner text before the callback, so the delegate can
 * fetch it with GetPartnerText from inside. The delegate is a plain pointer and must be removed
 * with SetDelegate before it is destroyed.
 */
#include "platform/services/CPartnerPlatform.h"

#include <cstdlib>

#include "platform/app/CPlatformLog.h"
#include "platform/services/CSaveFile.h"
#include "platform/services/IPartnerDelegate.h"

namespace platform {

namespace {

constexpr size_t kMaxSessionBytes = 4096;
// The partner's account client answers this user id on a login.
constexpr char kPartnerLoginUserId[] = "-1";

// The text without the line breaks and blanks around it.
std::string TrimmedSession(const std::string& text) {
  const char* blanks = " \t\r\n";
  const size_t first = text.find_first_not_of(blanks);
  // Text made only of blanks counts as empty, which ConfigureFromSettings treats as no session.
  if (first == std::string::npos) return std::string();
  // For " ab\n" first is 1 and the last match is 2, so two characters are kept.
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

CPartnerPlatform& CPartnerPlatform::Shared() {
  static CPartnerPlatform client;
  return client;
}

bool CPartnerPlatform::RequestUpdateCheck() {
  if (!IsAvailable()) return false;
  ++m_updateChecks;
  return true;
}

bool CPartnerPlatform::SetLogOption(int option) {
  if (!IsAvailable()) return false;
  m_logOption = option;
  return true;
}

bool CPartnerPlatform::Logout() {
  if (!IsAvailable()) return false;
  ++m_logouts;
  return true;
}

// Sets the mode as well, so login views opened from now on report a completed login.
void CPartnerPlatform::SetSession(const std::string& session) {
  m_session = session;
  m_mode = EMode::kSession;
}

bool CPartnerPlatform::ConfigureFromSettings(const std::string& saveFolder) {
  // The session is a credential: where it came from is logged, never what.
  const char* fromEnvironment = std::getenv("ZORVO_PARTNER_SESSION");
  // An unset variable is turned into "" because building a std::string from a null pointer is
  // undefined.
  std::string session = TrimmedSession(fromEnvironment != nullptr ? fromEnvironment : "");
  const char* source = "ZORVO_PARTNER_SESSION";
  // A variable that is set but blank also falls back to the file.
  if (session.empty() && !saveFolder.empty()) {
    std::string text;
    const std::string path = saveFolder + "/partner_session";
    if (CSaveFile::ReadAll(path, kMaxSessionBytes, &text)) session = TrimmedSession(text);
    source = "the save folder's partner_session";
  }
  if (session.empty()) return false;
  // This matters for the environment value, which has no limit until here; the file was read with
  // the same limit.
  if (session.size() > kMaxSessionBytes) {
    CPlatformLog::Warning("the partner session of %s is too long; the partner platform stays off", source);
    return false;
  }
  SetSession(session);
  CPlatformLog::Warning("partner platform: session taken from %s", source);
  return true;
}

void CPartnerPlatform::OpenLoginView(const std::string& channel) {
  m_channel = channel;
  ++m_loginViews;
  // The kind of report is fixed now; a later change of mode does not alter one that is already
  // waiting.
  switch (m_mode) {
    case EMode::kSession:
      m_pending = EReport::kLogin;
      break;
    case EMode::kUnavailable:
      m_pending = EReport::kFailed;
      break;
    case EMode::kSilent:
      break;
  }
}

bool CPartnerPlatform::DeliverPendingReport() {
  const EReport report = m_pending;
  // Cleared before the callback, so a delegate that opens the login view again from inside it has
  // its new report kept for the next call.
  m_pending = EReport::kNone;
  if (report == EReport::kNone || m_delegate == nullptr) return false;
  if (report == EReport::kFailed) {
    m_delegate->LoginFailedCallBack();
    return true;
  }
  m_partnerText = m_session;
  m_delegate->LoginCallBack(kPartnerLoginUserId);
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
  // Cleared first, so the delegate already sees an empty partner text during the callback.
  m_partnerText.clear();
  m_delegate->LogOutCallBack();
  return true;
}

void CPartnerPlatform::Reset() {
  // Assigning a fresh client resets each field to its default, a waiting report included, so the
  // delegate has to be carried over by hand.
  IPartnerDelegate* delegate = m_delegate;
  *this = CPartnerPlatform();
  m_delegate = delegate;
}

}  // namespace platform
