#pragma once
// The real room and host manager; only the game messages that leave it are
// kept instead of going to a room.
#include <cstdint>
#include <vector>

#include "ai/room/CNetRoomManager.h"

class CSendRecordingRoom : public CNetRoomManager {
 public:
  struct SSent {
    uint16_t id;
    int32_t target;
    std::vector<uint8_t> body;
  };

  void SendGameMessage(uint16_t id, const uint8_t* body, uint32_t size, int32_t target) override {
    m_Sent.push_back({id, target, std::vector<uint8_t>(body, body + size)});
  }
  std::vector<uint16_t> SentIds() const {
    std::vector<uint16_t> ids;
    for (const SSent& sent : m_Sent) ids.push_back(sent.id);
    return ids;
  }

  std::vector<SSent> m_Sent;
};
