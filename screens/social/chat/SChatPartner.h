#pragma once
// One partner of the chat dialog's private channel: his whole uid and his
// nickname as given, typed or met.
#include <cstdint>
#include <string>

struct SChatPartner {
  int64_t m_nUid = 0;
  std::string m_sNickname;
};
