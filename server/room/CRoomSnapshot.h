#pragma once
// The room server's rooms as the game API lists them: replaced whole by the
// event loop after each change, copied out by the request threads.
#include <mutex>
#include <string>
#include <vector>

#include "server/room/IRoomDirectory.h"

class CRoomSnapshot : public IRoomDirectory {
 public:
  void SetServer(const std::string& ip, int32_t port, size_t maxRooms);
  void Publish(std::vector<SRoom> rooms);

  std::vector<SRoom> Rooms() const override;
  // This room server while it takes another room.
  std::vector<SRoomServer> FreeServers() const override;

 private:
  mutable std::mutex m_Lock;
  std::vector<SRoom> m_Rooms;
  SRoomServer m_Server;
  size_t m_nMaxRooms = 0;
};
