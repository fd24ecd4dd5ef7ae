#pragma once
// The room server's decisions, without sockets: logins, rooms and their
// members, host and owner, and the relays of game messages between members.
// The event loop feeds it one client's frames; everything it answers goes
// out through the outlet. Not thread-safe: one thread (or one lock) at a time.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "server/room/CRelaySenderRules.h"
#include "server/room/IRoomDirectory.h"

class CServerLog;
class IRoomOutlet;

class CRoomSessions {
 public:
  CRoomSessions(IRoomOutlet& outlet, CServerLog& log, size_t maxRooms);

  void Open(uint32_t client, const std::string& peer);
  // One whole frame of `client`. False with `reason` when the frame is
  // malformed: the connection must be closed (then call Closed).
  bool OnFrame(uint32_t client, uint16_t id, const uint8_t* body, size_t size, std::string& reason);
  // The client's connection is gone: it leaves its room (reason lost).
  void Closed(uint32_t client);

  // A member without a socket: logged in as `psid` and entered into `room`
  // like a client without the password; false when it cannot enter.
  bool AddMember(uint32_t client, uint32_t room, uint32_t psid);
  // A member without a socket logged in as `psid` that creates a room from
  // the creation body; the room's id, or 0 when refused.
  uint32_t AddOwner(uint32_t client, uint32_t psid, const uint8_t* body, size_t size);
  // The room of the player logged in as `psid`, or 0.
  uint32_t RoomOf(uint32_t psid) const;
  // The clients in `room` in the order they entered.
  std::vector<uint32_t> Members(uint32_t room) const;
  // The client logged in as `psid`, or RoomWire::kNoPlayer.
  uint32_t ClientOf(uint32_t psid) const;

  uint64_t Dropped(CRelaySenderRules::EVerdict verdict) const { return m_Dropped[verdict]; }
  size_t RoomCount() const { return m_Rooms.size(); }
  // The rooms as listed, when they changed since the last call.
  bool TakeChanges(std::vector<IRoomDirectory::SRoom>& rooms);

 private:
  struct SPlayer {
    std::string peer;
    uint32_t psid = 0;
    bool loggedIn = false;
    uint32_t room = 0;
    uint8_t slot = 0xFF;
    uint8_t team = 0;
    uint8_t state = 0;
    // Relays the sender rules dropped: a flooding peer's are logged sparsely.
    uint64_t dropped = 0;
  };
  struct SRoom {
    uint32_t id = 0;
    char name[32] = {};
    char password[32] = {};
    uint16_t level = 0;
    uint16_t mode = 0;
    uint16_t settings = 0;
    uint16_t status = 0;
    uint8_t clientMask = 0;
    uint8_t maxPlayers = 0;
    uint32_t version = 0;
    uint32_t host = 0;
    uint32_t owner = 0;
    std::vector<uint32_t> members;  // clients, earliest first
  };

  bool Login(uint32_t client, SPlayer& player, const uint8_t* body, size_t size);
  bool Create(uint32_t client, SPlayer& player, const uint8_t* body, size_t size, std::string& reason);
  void Destroy(SPlayer& player, const uint8_t* body, size_t size);
  void List(uint32_t client);
  bool Enter(uint32_t client, SPlayer& player, const uint8_t* body, size_t size, std::string& reason);
  bool Modify(uint32_t client, SPlayer& player, uint16_t id, const uint8_t* body, size_t size, std::string& reason);
  bool Relay(uint32_t client, SPlayer& player, uint16_t id, const uint8_t* body, size_t size, std::string& reason);
  void Join(uint32_t client, SPlayer& player, SRoom& room);
  void Leave(uint32_t client, uint8_t reason, bool tellLeaver);
  void ToRoom(const SRoom& room, const std::string& frame, uint32_t except = 0xFFFFFFFFu);
  std::string Block(const SRoom& room, bool withPassword) const;
  SRoom* RoomOfPlayer(const SPlayer& player);

  IRoomOutlet& m_Outlet;
  CServerLog& m_Log;
  size_t m_nMaxRooms;
  std::map<uint32_t, SPlayer> m_Players;
  std::map<uint32_t, uint32_t> m_Online;  // PSID -> client
  std::map<uint32_t, SRoom> m_Rooms;
  uint32_t m_nNextRoom = 1;
  std::array<uint64_t, CRelaySenderRules::VERDICT_COUNT> m_Dropped{};
  bool m_bChanged = true;
};
