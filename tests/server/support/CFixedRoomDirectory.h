#pragma once
// A room directory a test fills: the rooms and room servers it is given,
// as the room server will list its own.
#include <mutex>
#include <string>
#include <vector>

#include "net/wire/ApiNames.h"
#include "server/room/IRoomDirectory.h"

class CFixedRoomDirectory : public IRoomDirectory {
 public:
  // Room `id` with the usual values: mode 301, map 2001, 12 places, 4
  // taken, waiting, level data 1, at 127.0.0.1:7000.
  static SRoom Room(int64_t id) {
    SRoom room;
    room.roomId = id;
    room.name = "room " + std::to_string(id);
    room.mapId = 2001;
    room.competitionMode = 301;
    room.maxPlayers = 12;
    room.currPlayers = 4;
    room.gameStatus = ApiNames::Lobby::kRoomWaiting;
    room.serverIp = "127.0.0.1";
    room.serverPort = 7000;
    return room;
  }

  // The lists go under the lock: a server's worker may have read them last.
  ~CFixedRoomDirectory() override {
    std::lock_guard<std::mutex> hold(m_Lock);
    std::vector<SRoom>().swap(m_Rooms);
    std::vector<SRoomServer>().swap(m_Servers);
  }

  void Add(const SRoom& room) {
    std::lock_guard<std::mutex> hold(m_Lock);
    m_Rooms.push_back(room);
  }
  void AddServer(const std::string& ip, int32_t port) {
    std::lock_guard<std::mutex> hold(m_Lock);
    m_Servers.push_back({ip, port});
  }

  std::vector<SRoom> Rooms() const override {
    std::lock_guard<std::mutex> hold(m_Lock);
    return m_Rooms;
  }
  std::vector<SRoomServer> FreeServers() const override {
    std::lock_guard<std::mutex> hold(m_Lock);
    return m_Servers;
  }

 private:
  mutable std::mutex m_Lock;
  std::vector<SRoom> m_Rooms;
  std::vector<SRoomServer> m_Servers;
};
