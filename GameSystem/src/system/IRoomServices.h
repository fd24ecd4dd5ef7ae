#pragma once
// The real-time side the game system drives every frame: the server
// heartbeat, the room client and the room and host manager. Not built yet:
// installed in g_GameNeighbours.room once they are. Without it the device
// is its own host with no seat, no friendly fire and nobody to talk to.
#include <cstdint>

class CLivingObj;

class IRoomServices {
 public:
  virtual ~IRoomServices() = default;

  virtual void TickServerHeartbeat(float dt) = 0;

  // The room client; false from HasClient when there is none.
  virtual bool HasClient() = 0;
  virtual bool IsClientConnected() = 0;
  // The client flagged the last disconnection as lost.
  virtual bool IsConnectionLost() = 0;
  virtual void GetClientByteCounts(int32_t* received, int32_t* sent) = 0;
  virtual void UpdateClient(float step) = 0;

  // The room and host manager.
  virtual void RoomCountdownTick(float step) = 0;
  // Notice lists with the step, the rules object with rulesStep.
  virtual void RoomBattleUpdate(float step, float rulesStep) = 0;
  virtual void ResetRoom() = 0;
  // Ends a real-time battle and sets the room back to Prepare.
  virtual void EndRoomBattle() = 0;
  // Drops the battle's rules object and AI players, keeping the room players.
  virtual void EndBattleKeepPlayers() = 0;

  // The session id the room server knows this device by.
  virtual void SetSessionId(uint32_t psid) = 0;
  virtual void SetSocketLogLevel(int level) = 0;
  // The current room record plays this level.
  virtual void SetRoomLevel(int32_t levelId) = 0;
  // The room and host manager prepares a new battle (its first call after a
  // battle reset resets it).
  virtual void PrepareBattle() = 0;
  // The competition rules of the level's mode; a negative status when they
  // cannot be made, 0 without a room manager.
  virtual int32_t CreateCompetitionRules() = 0;

  // This device is the authority (true outside a network session).
  virtual bool IsHost() = 0;
  // The local room record's seat 0..11; -1 without a room manager or record.
  virtual int GetLocalSeat() = 0;
  // The seat of the player with that net id, -1 when unknown.
  virtual int GetPlayerSeat(int32_t netId) = 0;
  // The net id of the host player, -1 when unknown.
  virtual int32_t GetHostNetId() = 0;
  // Bit 2 of the current room's flags: team mates may hurt each other.
  virtual bool IsFriendlyFireOn() = 0;
  // The real-time session is connected and logged in.
  virtual bool IsSessionLoggedIn() = 0;
  // The player id of a room identity, -1 when none.
  virtual int32_t GetPlayerIdByPSID(uint32_t psid) = 0;
  // A game message (id and body, the header is the room's) to one player's
  // net id, or -1 to every other player.
  virtual void SendGameMessage(uint16_t id, const uint8_t* body, uint32_t size, int32_t target) = 0;
  // A battle notice (39010 kill coins, 39020 support granted) with its text
  // already formatted.
  virtual void AddBattleNotice(int type, const char* text) = 0;
  // The room's ranking of the players after a kill by the player.
  virtual void UpdateRanking(CLivingObj* player) = 0;
};
