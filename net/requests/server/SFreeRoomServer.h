#pragma once
// A room server that takes a new room: its address and port.
#include <cstdint>
#include <string>

struct SFreeRoomServer {
  static constexpr size_t kMaxIpBytes = 259;
  // At most this many servers are kept of a reply.
  static constexpr unsigned int kMaxServers = 50;

  std::string m_Ip;
  int32_t m_nPort = 0;
};
