#pragma once
// The real-time side the game system drives every frame: the server
// heartbeat, the room client and the room and host manager with its room
// records. The program installs the room logic (CNetRoomManager) in
// g_GameNeighbours.room. Without one the device is its own host with no
// seat, no friendly fire and nobody to talk to.
#include <cstdint>

struct SPlayerRoomRecord;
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
  // net id, or -1 to every other player; the room's own messages (400 to
  // 499) name a PSID instead.
  virtual void SendGameMessage(uint16_t id, const uint8_t* body, uint32_t size, int32_t target) = 0;
  // A battle notice (39010 kill coins, 39020 support granted) with its text
  // already formatted.
  virtual void AddBattleNotice(int type, const char* text) = 0;
  // The room's ranking of the players after a kill by the player.
  virtual void UpdateRanking(CLivingObj* player) = 0;
  // The room records of the players. The local one (made from my player
  // record when missing) gives its team and seat; false without it.
  virtual bool GetLocalRoomPlayer(int32_t* team, int32_t* seat) = 0;
  // False when the uid has no room record; else whether it is one of the
  // player's chosen protectors.
  virtual bool FindRoomPlayer(int64_t uid, bool* protector) = 0;
  // A player's room record as the fighter takes it: team, seat (which gives
  // its runtime id, the same on every device), level and names; false when
  // the uid has none.
  virtual bool GetRoomPlayerRecord(int64_t /*uid*/, SPlayerRoomRecord* /*out*/) { return false; }
  // The team of the uid's room record, without telling the server.
  virtual void SetRoomPlayerTeam(int64_t uid, int32_t team) = 0;
  // The room logic announces a player added to the battle (the host
  // broadcasts the confirmation).
  virtual void AnnouncePlayerAdded(int64_t uid) = 0;
  // The local room player's state (0 Invalid, 1 Prepare, 2 Ready,
  // 3 Loading, 4 Gaming, 5 Report); Get is false without one.
  virtual void SetLocalPlayerState(int32_t state) = 0;
  virtual bool GetLocalPlayerState(int32_t* state) = 0;
  // This device owns the current room (true outside a network session).
  virtual bool IsLocalRoomOwner() = 0;
  // Game message 406 (load the level) to every player.
  virtual void SendLoadLevelToAll() = 0;
  // The current room's status (0 Invalid, 1 Prepare, 2 Waiting, 3 Gaming)
  // and level id.
  virtual void SetRoomStatus(int32_t status) = 0;
  virtual int32_t GetRoomLevel() = 0;

  // The debug console's room operations; a room side that does not take
  // them leaves them undone.
  // A room with default settings for the level on the room server.
  virtual void CreateTestRoom(int32_t, const char*, int32_t) {}
  // Asks for the room list; false when not logged in.
  virtual bool EnumRooms() { return false; }
  virtual void EnterTestRoom(int32_t, const char*, int32_t) {}
  virtual void ExitRoom(int32_t) {}
  // The local player's state in the room: ready (true) or preparing.
  virtual void SetRoomReady(bool) {}
  virtual void BeginGame() {}
  virtual void RequestChangeTeam() {}
  virtual void SetRoomPasswordEnabled(bool) {}
  virtual void SetRoomPassword(const char*) {}
  virtual void SetRoomAimAssist(bool) {}
  // Bit 1 of the current room's flags: auto-aim is allowed in a real-time
  // room.
  virtual bool IsRoomAutoAimOn() { return false; }
  virtual void SetRoomTeamBalance(bool) {}
  // Bit 0 of the current room's flags: teams are balanced automatically.
  virtual bool IsRoomTeamBalanceOn() { return false; }
  // The room and host manager exists.
  virtual bool HasRoomManager() { return false; }
  // The match state of the battle's rules object (0 Invalid, 1 Waiting,
  // 2 CountDown, 3 Playing, 4 End, 5 Report); -1 without a room manager or
  // rules.
  virtual int32_t GetRulesState() { return -1; }
  // A general battle message (UTF-8) and a kill message for its list.
  virtual void AddGeneralMessage(const char*) {}
  virtual void AddKillMessage(CLivingObj*, CLivingObj*, int32_t) {}
};
