#pragma once
// Plants the settings' welcome mails in a player's boxes when his record in
// a zone is made: one unread mail per setting, sent now. A player's mail
// carries its sender's uid and current nickname; one whose sender has no
// account is left out with a log line. Runs inside the caller's
// transaction.
#include <cstddef>
#include <cstdint>

class CDatabase;
class CServerLog;
class CWelcomeMailSettings;

class CWelcomeMails {
 public:
  CWelcomeMails(const CWelcomeMailSettings& settings, CServerLog& log) : m_Settings(settings), m_Log(log) {}

  // How many were planted.
  size_t Plant(CDatabase& db, int64_t owner, int zoneId, int64_t now) const;

 private:
  const CWelcomeMailSettings& m_Settings;
  CServerLog& m_Log;
};
