#pragma once
// What the room client and the room functions reach of the room and host
// manager: the host flag, the resets, the room players, the room flow, the
// battle notices and the received game messages. The game's manager
// implements it and installs itself in the process's slot when built
// (NetRoomManagerSlot). Main thread.
#include <cstdint>
#include <initializer_list>
#include <map>

class CActorPlayer;
struct SPlayerRoomAttrib;

class INetRoomManager {
 public:
  using RoomPlayerMap = std::map<uint32_t, SPlayerRoomAttrib>;

  virtual ~INetRoomManager() = default;

  // True outside a room and in a battle of a mode that is not real-time.
  virtual bool IsHost() = 0;
  // The room server named the host: this device becomes host when the id is
  // its own player id, else not.
  virtual void SetHostPSID(int32_t psid) = 0;
  virtual int32_t GetHostPSID() const = 0;

  // Resets once until the next Reset: 0 when it reset, 1 when it did not.
  virtual int ResetOnce() = 0;
  virtual void Reset() = 0;
  // Back in the room after a battle: the room players stay.
  virtual void ResetAfterBattle() = 0;
  virtual void ClearBattleState() = 0;
  // Only the local room player stays.
  virtual void ResetRoomPlayers() = 0;

  // The local player's record, made when missing; null only when it cannot be.
  virtual SPlayerRoomAttrib* GetLocalRoomPlayer() = 0;
  // States above 5 are ignored; a change is sent to the room server.
  virtual void SetLocalPlayerState(int32_t state) = 0;
  virtual void SetRoomPlayer(const SPlayerRoomAttrib& record) = 0;
  // The local PSID empties the room.
  virtual void RemoveRoomPlayer(uint32_t psid) = 0;
  virtual bool HasRoomPlayer(uint32_t psid) = 0;
  // Room players first, then AI room players; null when none.
  virtual SPlayerRoomAttrib* FindRoomPlayerByPSID(uint32_t psid) = 0;
  // Team 4 counts every room player; AI room players never count.
  virtual int CountTeamPlayers(int32_t team) = 0;
  // By ascending PSID, the local player included.
  virtual const RoomPlayerMap& GetRoomPlayers() const = 0;

  // The room's automatic countdowns run only while a room screen is shown.
  virtual void SetAutoReadyMode(bool on) = 0;
  // The ready and start countdowns, seconds; below -1 is off.
  virtual void SetCountdown(float seconds) = 0;
  virtual void StartBeginGameCountdown() = 0;
  virtual bool CanBeginGame() = 0;
  virtual void SendPlayersWithMasterEnterGame() = 0;
  virtual void OnPlayerLoadLevelFinish(uint32_t psid) = 0;

  // A battle notice by its type and its text arguments (UTF-8).
  virtual void AddSystemMessage(int type, std::initializer_list<const char*> args) = 0;
  // Another VIP for the team, never the excluded player: the chosen player,
  // or null.
  virtual CActorPlayer* SelectVIP(int32_t team, int32_t excludedNetId) = 0;

  // A relayed game message: the header's sender and id, exactly the body.
  virtual int OnGameMessage(int32_t senderNetId, uint16_t id, const uint8_t* body, uint32_t size) = 0;
};
