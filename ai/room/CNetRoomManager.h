#pragma once
// The room and host logic as an offline battle needs it: outside a room
// this device is the host and the room owner, the local player takes the
// first seat of the blue team (as an offline fighter does), and there is
// nobody to send to. It holds the rules object of the loaded level's
// competition mode on the battle's competition host, runs its frame with
// the slow-motion scale, keeps the battle's last kill notices and hands
// received game messages on. The room client is the one in the process's
// slot (GetProxyServerClient): its connection, byte counts and session
// state answer for it, and game messages leave through it (SendTSMIMessage).
// The room server's records and the room's own messages are still to come:
// their entries answer "no room". Installed in g_GameNeighbours.room by the
// program. Main thread only.
#include <cstdint>
#include <deque>
#include <memory>

#include "GameSystem/src/system/hooks/IRoomServices.h"
#include "ai/room/CBattleCompetitionHost.h"
#include "ai/room/SBattleNotice.h"
#include "ai/room/SKillNotice.h"

class CCompetitionRulesBase;

class CNetRoomManager : public IRoomServices {
 public:
  static constexpr size_t kMaxKillNotices = 3;
  static constexpr size_t kMaxBattleNotices = 4;

  CNetRoomManager();
  ~CNetRoomManager() override;

  // The room logic installed in g_GameNeighbours.room, or null (none, or a
  // room of another kind).
  static CNetRoomManager* Installed();

  // The online-time heart-beat is the game-server client's: handed on.
  void TickServerHeartbeat(float dt) override;
  // The room client in the slot.
  bool HasClient() override;
  bool IsClientConnected() override;
  // Its connection carries the error flag.
  bool IsConnectionLost() override;
  // The last whole second's; 0 without a client.
  void GetClientByteCounts(int32_t* received, int32_t* sent) override;
  void UpdateClient(float step) override;

  // Ready and start countdowns are a room's.
  void RoomCountdownTick(float) override {}
  // Kill and battle notices age by the step and leave once their display
  // time has run out; the rules run with the scaled step.
  void RoomBattleUpdate(float step, float rulesStep) override;
  void ResetRoom() override { EndBattle(); }
  void EndRoomBattle() override {
    EndBattle();
    m_nRoomStatus = kRoomPrepare;
  }
  void EndBattleKeepPlayers() override { EndBattle(); }

  // The session id is read from the game system (GetLocalPSID) where it is
  // kept; the room client will hand it on to the room server.
  void SetSessionId(uint32_t) override {}
  // The process's "Socket.log" level.
  void SetSocketLogLevel(int level) override;
  void SetRoomLevel(int32_t levelId) override { m_nRoomLevel = levelId; }
  void PrepareBattle() override { EndBattle(); }
  // The rules of the current level design's competition mode, reset with
  // the room's level. 0 also when the mode has no rules or no level design
  // is loaded; the factory's negative status when it refuses the mode.
  int32_t CreateCompetitionRules() override;
  // The rules of the competition mode for the current level design (its
  // level id when the room has none), as CreateCompetitionRules makes them.
  int32_t CreateCompetitionRulesOfMode(int32_t competitionMode);

  bool IsHost() override { return true; }
  int GetLocalSeat() override { return 0; }
  int GetPlayerSeat(int32_t netId) override { return netId == GetHostNetId() ? 0 : -1; }
  // This device: the local session id.
  int32_t GetHostNetId() override;
  bool IsFriendlyFireOn() override { return false; }
  // The client is logged in and in a session.
  bool IsSessionLoggedIn() override;
  int32_t GetPlayerIdByPSID(uint32_t psid) override;
  // A game message through the room client (SendTSMIMessage). The room's
  // own messages (400 to 499) go with the room flag: their target is a
  // PSID, or -1.
  void SendGameMessage(uint16_t id, const uint8_t* body, uint32_t size, int32_t target) override;
  // Kept newest first, at most kMaxBattleNotices, for
  // "f_GameInfoString_ShowTime" seconds; a null text is refused.
  void AddBattleNotice(int type, const char* text) override;
  // One fighter ranks alone.
  void UpdateRanking(CLivingObj*) override {}
  bool GetLocalRoomPlayer(int32_t* team, int32_t* seat) override;
  bool FindRoomPlayer(int64_t, bool*) override { return false; }
  void SetRoomPlayerTeam(int64_t, int32_t) override {}
  void AnnouncePlayerAdded(int64_t) override {}
  void SetLocalPlayerState(int32_t state) override { m_nLocalState = state; }
  bool GetLocalPlayerState(int32_t* state) override;
  bool IsLocalRoomOwner() override { return true; }
  // 406, no body, with the room flag.
  void SendLoadLevelToAll() override;
  void SetRoomStatus(int32_t status) override { m_nRoomStatus = status; }
  int32_t GetRoomLevel() override { return m_nRoomLevel; }
  bool HasRoomManager() override { return true; }
  int32_t GetRulesState() override;
  // The console's messages: a general one joins the battle notices, a kill
  // one the kill notices through the fighters' life services (names and
  // teams from the fighters).
  void AddGeneralMessage(const char* text) override { AddBattleNotice(0, text); }
  void AddKillMessage(CLivingObj* killer, CLivingObj* victim, int32_t kind) override;

  // A received game message with the sender its header names: the AI
  // messages (501 to 508) go to the AI manager, the player messages to the
  // sender's own remote player, death notices (10) to the player manager,
  // the host's rules messages (103, 107, 108, 109, 116) to the rules, the
  // strike notices and marks (111, 113) to the kill-streak supports, each
  // checking sender and body.
  // 1 when applied; 0 when refused, unknown (logged) or nobody takes it.
  int OnGameMessage(int32_t senderNetId, uint16_t id, const uint8_t* body, uint32_t size);

  // Newest first, at most kMaxKillNotices.
  void AddKillNotice(const SKillNotice& notice);
  const std::deque<SKillNotice>& GetKillNotices() const { return m_KillNotices; }
  const std::deque<SBattleNotice>& GetBattleNotices() const { return m_BattleNotices; }
  CCompetitionRulesBase* GetCompetitionRules() const { return m_pRules.get(); }
  int32_t GetRoomStatus() const { return m_nRoomStatus; }

 private:
  static constexpr int32_t kRoomPrepare = 1;
  static constexpr uint16_t kFirstRoomMessage = 400;
  static constexpr uint16_t kLastRoomMessage = 499;
  static constexpr uint16_t kMsgRoomLoadLevel = 406;
  static constexpr int32_t kBlueTeam = 2;

  // Drops the rules and both notice lists.
  void EndBattle();

  // Declared before the rules, which hold it.
  CBattleCompetitionHost m_CompetitionHost{this};
  std::unique_ptr<CCompetitionRulesBase> m_pRules;
  std::deque<SKillNotice> m_KillNotices;
  std::deque<SBattleNotice> m_BattleNotices;
  int32_t m_nRoomLevel = -1;
  int32_t m_nRoomStatus = kRoomPrepare;
  int32_t m_nLocalState = 0;
};
