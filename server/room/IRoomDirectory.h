#pragma once
// The rooms the room list pages through and the room servers that take a
// new room. The room server answers it from the same process; until it is
// plugged in the directory is empty. Called from the request threads: an
// implementation guards its own state.
#include <cstdint>
#include <string>
#include <vector>

class IRoomDirectory {
 public:
  struct SRoom {
    int64_t roomId = 0;
    std::string name;
    bool hasPassword = false;
    int32_t mapId = 0;
    int32_t competitionMode = 0;
    int32_t maxPlayers = 0;
    int32_t currPlayers = 0;
    // ApiNames::Lobby::kRoomWaiting or kRoomPlaying.
    int32_t gameStatus = 0;
    // '0'/'1' characters: team balance, then aim assist.
    std::string setting = "11";
    // The level-data version the room was made with; a client with an older
    // one cannot load its map.
    int32_t roomLevel = 1;
    std::string serverIp;
    int32_t serverPort = 0;
  };
  struct SRoomServer {
    std::string ip;
    int32_t port = 0;
  };

  virtual ~IRoomDirectory() = default;
  // Every open room, in the order the list shows them.
  virtual std::vector<SRoom> Rooms() const = 0;
  // The room servers that take a new room.
  virtual std::vector<SRoomServer> FreeServers() const = 0;
};
