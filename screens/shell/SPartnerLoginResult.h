#pragma once
// The partner platform's last login result: one process-wide record, filled
// when the platform reports and posted with the cover's partner notification.
// The session is a credential: it goes to the game server and is never
// logged. Main thread only.
#include <cstdint>
#include <string>

struct SPartnerLoginResult {
  // The channel the login view was opened with.
  std::string m_strChannelId;
  // The partner's user id; the platform's account client answers "-1".
  std::string m_strPartnerUid;
  std::string m_strSession;
  // 1 for a completed login.
  uint8_t m_bSucceeded = 0;
};

inline SPartnerLoginResult g_PartnerLoginResult;
