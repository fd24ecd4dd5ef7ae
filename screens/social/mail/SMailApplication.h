#pragma once
// One mail of a box as its list reply gave it. Every box keeps its rows in
// this form; the application box also reads what an application asks for
// (its mail type: the relation) and its answer.
#include <cstdint>
#include <string>

struct SMailApplication {
  int32_t m_nMailId = 0;
  // The relation an application asks for (1 friend, 3 bodyguard, 4 hirer);
  // 0 for other mail.
  int32_t m_nMailType = 0;
  // The sender's name: "sender_nickname", in the system box "sender_name".
  std::string m_strSenderNickname;
  int64_t m_nSenderUid = 0;
  std::string m_strSubject;
  // 0 unread.
  int32_t m_nRead = 0;
  // 0 unanswered; 1 or more answered.
  int32_t m_nResult = 0;
  // Seconds since 1970 UTC.
  int64_t m_nSendTime = 0;
};
