#pragma once
// The directory of a server without a room server: no rooms, and no room
// server to make one on.
#include "server/room/IRoomDirectory.h"

class CEmptyRoomDirectory : public IRoomDirectory {
 public:
  std::vector<SRoom> Rooms() const override;
  std::vector<SRoomServer> FreeServers() const override;
};
