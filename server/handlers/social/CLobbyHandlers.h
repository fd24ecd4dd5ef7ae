#pragma once
// The lobby's paths at a zone base: the rooms of the room directory a page
// at a time (filtered by battle mode, map, the client's level data and, for
// the join filter, rooms open to a newcomer), the room servers that take a
// new room, the rankings of the zone a span of places at a time with the
// asker's own place, and the uid of a player of the zone by exact nickname.
// They read and never write.
#include <atomic>
#include <cstdint>

#include "server/room/IRoomDirectory.h"

class CHandlerTable;
class CServerClock;
class CServerConfig;
struct SRequestContext;

class CLobbyHandlers {
 public:
  // `rooms` is read at each request: the room server plugs itself in later.
  CLobbyHandlers(const CServerConfig& config, const std::atomic<IRoomDirectory*>& rooms, const CServerClock& clock)
      : m_Config(config), m_Rooms(rooms), m_Clock(clock) {}
  void AddTo(CHandlerTable& table);

 private:
  int RoomList(SRequestContext& request);
  int FreeServers(SRequestContext& request);
  int RankList(SRequestContext& request);
  int SearchUid(SRequestContext& request);

  // The room passes the request's filters.
  static bool Shows(const IRoomDirectory::SRoom& room, int64_t mode, int64_t mapId, int64_t roomLevel,
                    int64_t joinFilter);

  const CServerConfig& m_Config;
  const std::atomic<IRoomDirectory*>& m_Rooms;
  const CServerClock& m_Clock;
};
