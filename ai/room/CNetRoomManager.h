#pragma once
// The room and host logic of this device: whether it is the host (always
// outside a room and in battles that are not real-time), the session id of
// the host the room server named, the room's human and AI players by PSID,
// the rules object of the current battle, the battle's system and kill
// notices, and the hand-over of the room flow (countdowns, begin-game test,
// team changes, room messages) and of received game messages to their
// classes. Outside a room it is the offline host: the local player takes
// the first seat of the blue team and there is nobody to send to.
// Built once by the program; it installs itself in the process's slot
// (GetNetRoomManager) and is installed in g_GameNeighbours.room. The room
// client is the one in GetProxyServerClient. Main thread only.
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "GameSystem/src/system/hooks/IRoomServices.h"
#include "ai/room/CBattleCompetitionHost.h"
#include "ai/room/CGameMessageDispatch.h"
#include "ai/room/CHostSyncHandler.h"
#include "ai/room/CRoomFlow.h"
#include "ai/room/SBattleNotice.h"
#include "ai/room/SKillNotice.h"
#include "net/room/INetRoomManager.h"
#include "net/room/records/SPlayerRoomAttrib.h"

class CActorPlayer;
class CCompetitionRulesBase;

class CNetRoomManager : public IRoomServices, public INetRoomManager {
 public:
  static constexpr size_t kMaxKillNotices = 3;
  static constexpr size_t kMaxBattleNotices = 4;
  // The uid that stands for the local player in lookups.
  static constexpr uint64_t kLocalUid = 4294967295u;

  CNetRoomManager();
  ~CNetRoomManager() override;

  // The room logic installed in g_GameNeighbours.room, or null (none, or a
  // room of another kind).
  static CNetRoomManager* Installed();

  // --- The host.
  // True without a logged-in room session, and in a loaded battle of a mode
  // that is not real-time; else the host flag.
  bool IsHost() override;
  // A new host still in the room (Prepare or Ready) goes back to Prepare
  // and sets the room status to Prepare.
  void SetHost(bool host);
  bool GetHostFlag() const { return m_bHost; }
  void SetHostPSID(int32_t psid) override;
  int32_t GetHostPSID() const override { return m_nHostPSID; }
  // The local player's net id on the host; else the remote player whose
  // room record has the host's PSID; -1 when none.
  int32_t GetHostNetId() override;
  // The PSID of the host's device, as brains name their controlling player:
  // this device's while the installed room logic hosts (or there is none),
  // else the one the room server named; -1 when unknown.
  static int32_t GetHostDevicePSID();

  // --- Resets.
  int ResetOnce() override;
  void Reset() override;
  void ResetAfterBattle() override;
  void ClearBattleState() override;
  void ResetRoomPlayers() override;

  // --- Room players.
  SPlayerRoomAttrib* GetLocalRoomPlayer() override;
  void SetLocalPlayerState(int32_t state) override;
  // A record of the local PSID with the local uid (kLocalUid) keeps the
  // local entry that exists.
  void SetRoomPlayer(const SPlayerRoomAttrib& record) override;
  void SetAIRoomPlayer(const SPlayerRoomAttrib& record);
  void RemoveRoomPlayer(uint32_t psid) override;
  bool HasRoomPlayer(uint32_t psid) override;
  SPlayerRoomAttrib* FindRoomPlayerByPSID(uint32_t psid) override;
  // kLocalUid is the local record; else room players first, then AI ones.
  SPlayerRoomAttrib* FindRoomPlayerByUid(uint64_t uid);
  int CountTeamPlayers(int32_t team) override;
  // The local record (made when missing) stays alone; AI records stay.
  void KeepOnlyLocalRoomPlayer();
  const RoomPlayerMap& GetRoomPlayers() const override { return m_mapRoomPlayers; }
  const RoomPlayerMap& GetAIRoomPlayers() const { return m_mapAIRoomPlayers; }
  // The room client tells of team and state changes: nothing to do.
  void OnRoomPlayersChanged() {}

  // --- The battle.
  // The rules of the loaded level design's competition mode, reset with the
  // room: 0; 0x80004005 for mode 13 and 1 for modes without rules, with no
  // rules object then; 0 without a level design.
  int32_t CreateCompetitionRules() override;
  // As CreateCompetitionRules, for the given mode: its status also without
  // a level design, where rules are never kept.
  int32_t CreateCompetitionRulesOfMode(int32_t competitionMode);
  CCompetitionRulesBase* GetCompetitionRules() const { return m_pRules.get(); }
  // The frame after the countdown: both notice lists age by dt, the rules
  // run with dt times the game system's time scale.
  void Update(float dt);

  // --- The room flow (countdowns, begin-game test, players entering with
  // the owner, team changes, room messages).
  void SetAutoReadyMode(bool on) override;
  bool GetAutoReadyMode() const;
  void SetCountdown(float seconds) override;
  float GetCountdown() const;
  void StartBeginGameCountdown() override;
  void UpdateCountdown(float dt);
  bool CanBeginGame() override;
  void SendPlayersWithMasterEnterGame() override;
  void OnPlayerLoadLevelFinish(uint32_t psid) override;
  // PSID and team pairs from the room server.
  void ApplyTeamColors(const std::vector<std::pair<uint32_t, int32_t>>& teams);
  void AutoBalanceTeams();
  // Room messages 401 to 408: 1 when handled.
  int OnRoomMessage(uint16_t id, const uint8_t* body, uint32_t size);
  const std::vector<uint32_t>& GetPlayersEnteringWithMaster() const;

  // --- Received game messages.
  // Routed by id range; 1 when handled, 0 when ignored or refused.
  int OnGameMessage(int32_t senderNetId, uint16_t id, const uint8_t* body, uint32_t size) override;
  // After a player actor was made for another participant: the host admits
  // it. 0 for null, else 1.
  int OnRemotePlayerCreated(CActorPlayer* player);
  // The host's and shared broadcasts (100 to 199): the rules' state, the
  // kill-streak supports' notices and marks, bombs and blasts, drop items,
  // VIPs, interaction points and the ranking (CHostSyncHandler).
  int OnHostSyncMessage(int32_t senderNetId, uint16_t id, const uint8_t* body, uint32_t size);
  // Requests to the host (300 to 399), answered only here on the host:
  // picking up and dropping items, revive points, VIPs, interaction points.
  int OnHostRequestMessage(int32_t senderNetId, uint16_t id, const uint8_t* body, uint32_t size);
  // AI messages (500 to 599) go to the AI manager.
  int OnAIMessage(int32_t senderNetId, uint16_t id, const uint8_t* body, uint32_t size);

  // --- Battle notices.
  // A system notice of type 39001..39031 with its UTF-8 arguments: the
  // language text of the type, filled by the checked formatter. A count of
  // arguments the type does not take, or a missing text, gives an empty
  // notice; a text that does not match its values gives the text itself.
  void AddSystemMessage(int type, std::initializer_list<const char*> args) override;
  // Newest first; its time becomes "f_GameInfoString_ShowTime" when asked.
  void PushNotice(const SBattleNotice& notice, bool useDefaultTime);
  // Newest first, at most kMaxKillNotices.
  void PushKillNotice(const SKillNotice& notice);
  void AddKillNotice(const SKillNotice& notice) { PushKillNotice(notice); }
  // Each call ages the lists from the front and removes at most the first
  // record whose time ran out; those behind it wait for the next call.
  void UpdateNotices(float dt);
  void UpdateKillNotices(float dt);
  const std::deque<SKillNotice>& GetKillNotices() const { return m_KillNotices; }
  const std::deque<SBattleNotice>& GetBattleNotices() const { return m_BattleNotices; }
  float GetNoticeCooldown() const { return m_fNoticeCooldown; }

  // --- VIPs (VIP, arena versus and arena hero rules).
  // Another VIP for the team, never the excluded player nor a player the
  // room records as AI: only the host with VIP rules chooses, at random
  // among the living, else among all; the others learn it (112). The
  // chosen player, or null.
  CActorPlayer* SelectVIP(int32_t team, int32_t excludedNetId) override;
  // Once a second under VIP or arena-versus rules: the host chooses for a
  // team without a VIP, another device asks the host for the VIPs it lacks
  // (304).
  void UpdateVIP(float dt);
  // A VIP's death is told (39024 for a friendly one, else 39025); the host
  // chooses the team's next VIP.
  void OnPlayerDead(CActorPlayer* player);

  // --- The players' ranking (CPlayersTop).
  // Everyone ranked by net id, as the rules enter Playing.
  void InitPlayersTop();
  // After the player scored: it moves up; the host sends the list (117).
  void UpdatePlayersTop(CActorPlayer* player);
  // Net id to place; unknown net ids are skipped.
  void ApplyPlayersTop(const std::map<int32_t, uint8_t>& positions);

  // --- IRoomServices.
  // The online-time heart-beat is the game-server client's: handed on.
  void TickServerHeartbeat(float dt) override;
  bool HasClient() override;
  bool IsClientConnected() override;
  bool IsConnectionLost() override;
  void GetClientByteCounts(int32_t* received, int32_t* sent) override;
  void UpdateClient(float step) override;
  void RoomCountdownTick(float step) override { UpdateCountdown(step); }
  // The notice lists with the step, the rules with the scaled step.
  void RoomBattleUpdate(float step, float rulesStep) override;
  void ResetRoom() override { Reset(); }
  // Back in the room after a real-time battle, its status Prepare.
  void EndRoomBattle() override;
  void EndBattleKeepPlayers() override { ClearBattleState(); }
  // The session id is read from the game system (GetLocalPSID) where it is
  // kept.
  void SetSessionId(uint32_t) override {}
  void SetSocketLogLevel(int level) override;
  void SetRoomLevel(int32_t levelId) override { m_nRoomLevel = levelId; }
  void PrepareBattle() override { ResetOnce(); }
  // The local room record's slot; 0 outside a room.
  int GetLocalSeat() override;
  // The slot of the player's room record; outside a room 0 for the local
  // player; -1 when unknown.
  int GetPlayerSeat(int32_t netId) override;
  // Bit 2 of the room's flags, in a room.
  bool IsFriendlyFireOn() override;
  bool IsSessionLoggedIn() override;
  int32_t GetPlayerIdByPSID(uint32_t psid) override;
  // The room's own messages (400 to 499) go with the room flag: their
  // target is a PSID, or -1.
  void SendGameMessage(uint16_t id, const uint8_t* body, uint32_t size, int32_t target) override;
  // A ready text (never a format), newest first, at most kMaxBattleNotices,
  // for "f_GameInfoString_ShowTime" seconds; a null text is refused.
  void AddBattleNotice(int type, const char* text) override;
  // The fighter's place after a score (UpdatePlayersTop).
  void UpdateRanking(CLivingObj* player) override;
  // Outside a room the blue team's first seat.
  bool GetLocalRoomPlayer(int32_t* team, int32_t* seat) override;
  bool FindRoomPlayer(int64_t uid, bool* protector) override;
  bool GetRoomPlayerRecord(int64_t uid, SPlayerRoomRecord* out) override;
  void SetRoomPlayerTeam(int64_t uid, int32_t team) override;
  void AnnouncePlayerAdded(int64_t) override {}
  bool GetLocalPlayerState(int32_t* state) override;
  // The room's owner in a room; this device outside.
  bool IsLocalRoomOwner() override;
  // 406, no body, with the room flag.
  void SendLoadLevelToAll() override;
  // As this device sets it: only the host with a room client.
  void SetRoomStatus(int32_t status) override;
  // In a room session the room record's level; outside, the level last set.
  int32_t GetRoomLevel() override;
  bool HasRoomManager() override { return true; }
  int32_t GetRulesState() override;
  void AddGeneralMessage(const char* text) override { AddBattleNotice(0, text); }

  // The debug console's room commands, through the room functions.
  void CreateTestRoom(int32_t levelId, const char* address, int32_t port) override;
  bool EnumRooms() override;
  // The test settings' level is the room's.
  void EnterTestRoom(int32_t roomId, const char* address, int32_t port) override;
  void ExitRoom(int32_t reason) override;
  void SetRoomReady(bool ready) override;
  void BeginGame() override;
  void RequestChangeTeam() override;
  void SetRoomPasswordEnabled(bool on) override;
  void SetRoomPassword(const char* password) override;
  void SetRoomAimAssist(bool on) override;
  void SetRoomTeamBalance(bool on) override;
  bool IsRoomAutoAimOn() override;
  bool IsRoomTeamBalanceOn() override;
  void AddKillMessage(CLivingObj* killer, CLivingObj* victim, int32_t kind) override;

 private:
  static constexpr uint16_t kFirstRoomMessage = 400;
  static constexpr uint16_t kLastRoomMessage = 499;
  // CountTeamPlayers' "every team".
  static constexpr int32_t kAllTeams = 4;

  // In a logged-in room session.
  static bool InRoomSession();
  // Deletes the rules and clears both notice lists.
  void DropBattle();
  // The room view rebuilt and the screens told.
  static void RefreshRoomView();

  // Declared before the rules, which hold it.
  CBattleCompetitionHost m_CompetitionHost{this};
  CRoomFlow m_RoomFlow{*this};
  CGameMessageDispatch m_Dispatch{*this};
  CHostSyncHandler m_HostSync{*this};
  // Seconds to the next VIP check.
  float m_fVIPCheckTimer = 1.0f;
  int32_t m_nHostPSID = -1;
  bool m_bHost = true;
  bool m_bResetDone = false;
  std::deque<SBattleNotice> m_BattleNotices;
  float m_fNoticeCooldown = -1.0f;
  std::deque<SKillNotice> m_KillNotices;
  std::unique_ptr<CCompetitionRulesBase> m_pRules;
  RoomPlayerMap m_mapRoomPlayers;
  RoomPlayerMap m_mapAIRoomPlayers;
  int32_t m_nRoomLevel = -1;
};
