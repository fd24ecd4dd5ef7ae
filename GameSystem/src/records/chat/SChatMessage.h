#pragma once
// One chat message of the game server's chat lists. Sender uids are 64-bit
// like every user id; 0 marks a message without a player as sender.
#include <cstdint>
#include <string>

struct SChatMessage {
  int32_t m_nChatId = 0;
  int64_t m_nSenderUid = 0;
  std::string m_sNickname;
  std::string m_sBody;
  int32_t m_nSendTime = 0;  // server seconds
};
