/*
 * Keeps the state of a room and its battle on this device and ties it to the session client, the
 * competition rules and the players. Room flow, received game messages and host sync are passed on
 * to member objects, while player records, the host flag, notices, VIP choice and ranking are
 * handled here. On each Update the notices age first, then the rules run, then missing VIPs are
 * looked for. Host decisions go through IsHost, which is also true outside a session, so the same
 * code serves offline play. The rules can be created only once a level design exists; until then
 * the steps that depend on them do nothing.
 */
#include "ai/room/CNetRoomManager.h"

#include <cstdio>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <utility>

#include "Actor/src/living/CLivingObj.h"
#include "GameSystem/src/player/IPlayerBattle.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/config/STestSettings.h"
#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/player/CPlayerManager.h"
#include "GameSystem/src/player/IPlayerLifeServices.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/remote/PlayerMessages.h"
#include "GameSystem/src/player/remote/VIPMessages.h"
#include "GameSystem/src/player/remote/messages/SSyncHostPlayersTopMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncHostSelectVIPPlayerMsg.h"
#include "GameSystem/src/player/remote/messages/SyncMsgBodies.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/functions/PlayerRecordProgress.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/functions/GameMessages.h"
#include "GameSystem/src/system/functions/LocalisedText.h"
#include "GameSystem/src/system/hooks/GameFlowHooks.h"
#include "GameSystem/src/system/hooks/IGameServerRequests.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "ai/manager/CAIManager.h"
#include "ai/room/CPlayersTop.h"
#include "ai/rules/CCompetitionRulesBase.h"
#include "ai/rules/CompetitionRulesFactory.h"
#include "ai/rules/CompetitionTypes.h"
#include "net/room/CSessionClient.h"
#include "net/room/GameMessageSend.h"
#include "net/room/NetRoomManagerSlot.h"
#include "net/room/ProxyServerClientSlot.h"
#include "net/room/SocketLog.h"
#include "net/room/functions/RoomConsoleCommands.h"
#include "net/room/functions/RoomFunctions.h"
#include "net/room/gamemessages/RoomMessageBodies.h"
#include "net/room/gamemessages/SSyncRoomLoadLevelMsg.h"
#include "net/room/records/RoomValueSets.h"
#include "net/room/records/SRoomInfo.h"

CNetRoomManager::CNetRoomManager() { SetNetRoomManager(this); }

CNetRoomManager::~CNetRoomManager() {
  // A newer manager may have taken the slot since; it is emptied only while it still holds this
  // object, so destroying an older manager does not unhook its successor.
  if (GetNetRoomManager() == this) SetNetRoomManager(nullptr);
}

// Null when no room service is set or when the one set is of another class, so callers must check
// the result.
CNetRoomManager* CNetRoomManager::Installed() { return dynamic_cast<CNetRoomManager*>(g_GameNeighbours.room); }

bool CNetRoomManager::InRoomSession() {
  const CSessionClient* client = GetProxyServerClient();
  // A login alone is not enough: between login and joining a session this is false, and the
  // callers here treat the device as playing offline.
  return client != nullptr && client->IsLoggedIn() && client->IsInSession();
}

// The leading colons pick the global function; without them the method would call itself without
// end.
void CNetRoomManager::RefreshRoomView() { ::RefreshRoomView(); }

// --- The host.

bool CNetRoomManager::IsHost() {
  // Outside a session nobody else could decide anything, so this device is the host whatever
  // m_bHost says.
  if (!InRoomSession()) return true;
  const CGameSystem* system = ActiveGameSystem();
  // With a level loaded in a mode that is not real-time online, each device runs its own battle
  // and acts as host, even inside a session. Before the level design exists, m_bHost decides.
  if (GetLevelDesign() != nullptr && system != nullptr && !system->IsRealTimeOnlineMode()) return true;
  return m_bHost;
}

void CNetRoomManager::SetHost(bool host) {
  m_bHost = host;
  if (!host) {
    GameLog("我变更为非主机\n");
    return;
  }
  GameLog("我变更为主机\n");
  const SPlayerRoomAttrib* local = FindRoomPlayerByPSID(GetLocalPSID());
  if (local == nullptr) return;
  // Only a player still waiting in the room goes back to the prepare state on becoming host. In
  // any other state, such as during a battle, neither the player's state nor the room's status is
  // touched.
  if (local->m_eStateInRoom != kInRoomPrepare && local->m_eStateInRoom != kInRoomReady) return;
  SetLocalPlayerState(kInRoomPrepare);
  g_RoomInfo.SetStatus(kRoomStatusPrepare, false);
}

void CNetRoomManager::SetHostPSID(int32_t psid) {
  m_nHostPSID = psid;
  const CSessionClient* client = GetProxyServerClient();
  // Without a client the flag becomes false, yet IsHost still answers true then, because there is
  // no session.
  if (client != nullptr && psid == client->GetPlayerId()) {
    SetHost(true);
  } else {
    SetHost(false);
  }
}

int32_t CNetRoomManager::GetHostNetId() {
  if (IsHost()) {
    const CPlayerManager* players = CPlayerManager::GetSingleton();
    const CActorPlayer* local = players != nullptr ? players->GetLocalPlayer() : nullptr;
    return local != nullptr ? local->GetObjectId() : -1;
  }
  // SetHost(false) can be called directly while the recorded host is still this device. The answer
  // is then -1, for unknown, rather than this device's own fighter.
  if (m_nHostPSID < 0 || static_cast<uint32_t>(m_nHostPSID) == GetLocalPSID()) return -1;
  return ::GetPlayerIdByPSID(static_cast<uint32_t>(m_nHostPSID));
}

// Asks the installed room service whether this device is the host, and the manager slot for the
// host's PSID. With no room service this device counts as the host; with a service but no manager
// the answer is -1.
int32_t CNetRoomManager::GetHostDevicePSID() {
  IRoomServices* room = g_GameNeighbours.room;
  if (room == nullptr || room->IsHost()) return static_cast<int32_t>(GetLocalPSID());
  const INetRoomManager* manager = GetNetRoomManager();
  return manager != nullptr ? manager->GetHostPSID() : -1;
}

// --- Resets.

void CNetRoomManager::DropBattle() {
  m_pRules.reset();
  m_BattleNotices.clear();
  m_KillNotices.clear();
  // Any value at or below zero means no cooldown is running, so one left from this battle can't
  // hold back the first object-hit notice of the next.
  m_fNoticeCooldown = -1.0f;
}

int CNetRoomManager::ResetOnce() {
  if (m_bResetDone) return 1;
  Reset();
  // Reset clears this flag, so it must be set after the call. Set before, it would be lost and the
  // next ResetOnce would reset again instead of returning 1.
  m_bResetDone = true;
  return 0;
}

// The full reset: the other players' records go too, and ResetOnce is armed again.
void CNetRoomManager::Reset() {
  DropBattle();
  KeepOnlyLocalRoomPlayer();
  m_RoomFlow.ClearPlayersEntering();
  m_RoomFlow.StopCountdown();
  m_mapAIRoomPlayers.clear();
  m_bResetDone = false;
}

// Unlike Reset, this keeps the other players' records and turns auto-ready on, so the same group
// can go on in the room. It does not stop the countdown.
void CNetRoomManager::ResetAfterBattle() {
  DropBattle();
  SetAutoReadyMode(true);
  m_RoomFlow.ClearPlayersEntering();
  m_mapAIRoomPlayers.clear();
}

// Stops the countdown as Reset does, but keeps the room players and leaves the auto-ready mode as
// it is.
void CNetRoomManager::ClearBattleState() {
  DropBattle();
  m_RoomFlow.ClearPlayersEntering();
  m_RoomFlow.StopCountdown();
  m_mapAIRoomPlayers.clear();
}

void CNetRoomManager::ResetRoomPlayers() {
  KeepOnlyLocalRoomPlayer();
  m_RoomFlow.ClearPlayersEntering();
}

void CNetRoomManager::EndRoomBattle() {
  ResetAfterBattle();
  g_RoomInfo.SetStatus(kRoomStatusPrepare, false);
}

// --- Room players.

SPlayerRoomAttrib* CNetRoomManager::GetLocalRoomPlayer() {
  const uint32_t psid = GetLocalPSID();
  auto found = m_mapRoomPlayers.find(psid);
  if (found != m_mapRoomPlayers.end()) return &found->second;

  // A plain record with the PSID as its uid goes in first, so that one exists even when the save
  // system is absent or not logged in. The fuller record below then replaces it where the player's
  // own data can be had.
  SPlayerRoomAttrib record;
  record.m_nPSID = static_cast<int32_t>(psid);
  record.SetUid(psid);
  record.m_eStateInRoom = kInRoomPrepare;
  SetRoomPlayer(record);

  const CGameSystem* system = ActiveGameSystem();
  CWebSaveSystem* store = system != nullptr ? system->GetWebSaveSystem() : nullptr;
  const SWebSavePlayerData* mine =
      store != nullptr && store->IsLoggedIn() ? store->GetMyOnlinePlayerDataPtr() : nullptr;
  if (mine != nullptr) {
    SPlayerRoomAttrib own;
    own.SetUserTitle(mine->m_Role.m_sTitle.c_str());
    own.SetNickname(mine->m_Role.m_sNickname.c_str());
    own.m_nLevel = mine->m_Role.GetLevel();
    own.SetAvatarUrl(mine->m_Role.m_sAvatarUrl.c_str());
    own.SetUid(static_cast<uint64_t>(store->GetMyUid()));
    own.m_nPSID = static_cast<int32_t>(psid);
    own.m_eStateInRoom = kInRoomPrepare;
    SetRoomPlayer(own);
  }
  // Looked up again because the first search ended before the record was stored.
  found = m_mapRoomPlayers.find(psid);
  return found != m_mapRoomPlayers.end() ? &found->second : nullptr;
}

void CNetRoomManager::SetLocalPlayerState(int32_t state) {
  if (state > kInRoomReport) return;
  SPlayerRoomAttrib* local = GetLocalRoomPlayer();
  if (local == nullptr) return;
  // The session client is told only of a real change, so setting the same state twice sends
  // nothing, while the room view is refreshed either way.
  if (local->m_eStateInRoom != state) {
    local->SetStateInRoom(state);
    if (CSessionClient* client = GetProxyServerClient()) client->ModifyPlayerStateInRoom(static_cast<uint8_t>(state));
  }
  RefreshRoomView();
}

void CNetRoomManager::SetRoomPlayer(const SPlayerRoomAttrib& record) {
  const auto psid = static_cast<uint32_t>(record.m_nPSID);
  // A record for this device that carries just kLocalUid must not overwrite one already stored,
  // which may hold the real uid, nickname and level. It is accepted when nothing is stored yet.
  if (psid == GetLocalPSID() && record.GetUid() == kLocalUid && HasRoomPlayer(psid)) return;
  m_mapRoomPlayers[psid] = record;
  RefreshRoomView();
}

// AI players live in a map of their own: the Find methods see them, but HasRoomPlayer and
// CountTeamPlayers do not. The room view is not refreshed here.
void CNetRoomManager::SetAIRoomPlayer(const SPlayerRoomAttrib& record) {
  m_mapAIRoomPlayers[static_cast<uint32_t>(record.m_nPSID)] = record;
}

void CNetRoomManager::RemoveRoomPlayer(uint32_t psid) {
  // Removing this device's own player means leaving the room, so all room records go, not just
  // one. The AI records are left to the resets.
  if (psid == GetLocalPSID()) {
    m_mapRoomPlayers.clear();
    m_RoomFlow.ClearPlayersEntering();
  } else {
    m_mapRoomPlayers.erase(psid);
    // The leaving player is also reported as finished loading, since no such report can be
    // expected from them any more.
    OnPlayerLoadLevelFinish(psid);
  }
  RefreshRoomView();
}

bool CNetRoomManager::HasRoomPlayer(uint32_t psid) { return m_mapRoomPlayers.count(psid) != 0; }

SPlayerRoomAttrib* CNetRoomManager::FindRoomPlayerByPSID(uint32_t psid) {
  // Room players are searched before AI players, so if a PSID is in both maps the room player's
  // record wins.
  for (RoomPlayerMap* players : {&m_mapRoomPlayers, &m_mapAIRoomPlayers}) {
    const auto found = players->find(psid);
    if (found != players->end()) return &found->second;
  }
  return nullptr;
}

SPlayerRoomAttrib* CNetRoomManager::FindRoomPlayerByUid(uint64_t uid) {
  // kLocalUid stands for this device's player whatever uid the record holds. This path goes
  // through GetLocalRoomPlayer and so may create the record.
  if (uid == kLocalUid) return GetLocalRoomPlayer();
  // The maps are keyed by PSID, so a uid has to be searched for entry by entry.
  for (RoomPlayerMap* players : {&m_mapRoomPlayers, &m_mapAIRoomPlayers}) {
    for (auto& entry : *players) {
      if (entry.second.GetUid() == uid) return &entry.second;
    }
  }
  return nullptr;
}

// Counts room players only; those in the AI map are left out, also for kAllTeams.
int CNetRoomManager::CountTeamPlayers(int32_t team) {
  if (team == kAllTeams) return static_cast<int>(m_mapRoomPlayers.size());
  int count = 0;
  for (const auto& entry : m_mapRoomPlayers) count += entry.second.m_eTeam == team ? 1 : 0;
  return count;
}

void CNetRoomManager::KeepOnlyLocalRoomPlayer() {
  const SPlayerRoomAttrib* local = GetLocalRoomPlayer();
  if (local == nullptr) {
    m_mapRoomPlayers.clear();
    return;
  }
  // Copied before the clear, because local points into the map that is about to be emptied.
  const SPlayerRoomAttrib kept = *local;
  m_mapRoomPlayers.clear();
  // A PSID of -1 means no valid player and is not stored; as an unsigned key it would become
  // 4294967295.
  if (kept.m_nPSID != -1) m_mapRoomPlayers[static_cast<uint32_t>(kept.m_nPSID)] = kept;
}

// --- The battle.

int32_t CNetRoomManager::CreateCompetitionRules() {
  m_pRules.reset();
  const CLevelDesign* design = GetLevelDesign();
  if (design == nullptr) return 0;
  return CreateCompetitionRulesOfMode(design->GetLevelInfo().m_nCompetitionMode);
}

// Returns the factory's status when it makes no rules and 0 otherwise. Zero alone does not prove
// that rules are in place: it is also the answer when there is no level design and the new rules
// are dropped.
int32_t CNetRoomManager::CreateCompetitionRulesOfMode(int32_t competitionMode) {
  // The rules of the battle before go first: a mode without rules leaves
  // none behind.
  m_pRules.reset();
  CCompetitionRulesBase* made = nullptr;
  const int32_t status = ::CreateCompetitionRules(competitionMode, &made);
  // Takes ownership at once, so that the early return for a missing level design below frees the
  // object.
  std::unique_ptr<CCompetitionRulesBase> rules(made);
  if (rules == nullptr) return status;
  const CLevelDesign* design = GetLevelDesign();
  if (design == nullptr) return 0;
  m_pRules = std::move(rules);
  // The rules get their host before Reset, so whatever they ask of it while resetting can be
  // answered.
  m_pRules->SetHost(&m_CompetitionHost);
  // A level set for the room wins over the loaded design's own id. With m_nRoomLevel at 12 the
  // rules are reset for level 12; at -1 the design's id is used. Zero counts as set.
  const int32_t levelId = m_nRoomLevel >= 0 ? m_nRoomLevel : design->GetLevelInfo().m_nLevelId;
  m_pRules->Reset(ActiveGameSystem()->GetTableMng(), levelId);
  return 0;
}

void CNetRoomManager::Update(float dt) {
  const CGameSystem* system = ActiveGameSystem();
  // Only the rules follow the game's time scale. With dt 0.02 and a scale of 0.5 they advance by
  // 0.01, while notices and the VIP check advance by 0.02 and so keep running when the scale is 0.
  RoomBattleUpdate(dt, dt * (system != nullptr ? system->GetTimeScale() : 1.0f));
}

void CNetRoomManager::RoomBattleUpdate(float step, float rulesStep) {
  UpdateNotices(step);
  UpdateKillNotices(step);
  if (m_pRules != nullptr) m_pRules->Update(rulesStep);
  UpdateVIP(step);
}

// -1 stands for no rules, so callers can tell that from a state the rules report.
int32_t CNetRoomManager::GetRulesState() { return m_pRules != nullptr ? m_pRules->GetState() : -1; }

// --- The room flow.

void CNetRoomManager::SetAutoReadyMode(bool on) { m_RoomFlow.SetAutoReadyMode(on); }

bool CNetRoomManager::GetAutoReadyMode() const { return m_RoomFlow.GetAutoReadyMode(); }

void CNetRoomManager::SetCountdown(float seconds) { m_RoomFlow.SetCountdown(seconds); }

float CNetRoomManager::GetCountdown() const { return m_RoomFlow.GetCountdown(); }

void CNetRoomManager::StartBeginGameCountdown() { m_RoomFlow.StartBeginGameCountdown(); }

// Update does not call this, so the countdown needs its own tick from the caller.
void CNetRoomManager::UpdateCountdown(float dt) { m_RoomFlow.UpdateCountdown(dt); }

bool CNetRoomManager::CanBeginGame() { return m_RoomFlow.CanBeginGame(); }

void CNetRoomManager::SendPlayersWithMasterEnterGame() { m_RoomFlow.SendPlayersWithMasterEnterGame(); }

void CNetRoomManager::OnPlayerLoadLevelFinish(uint32_t psid) { m_RoomFlow.OnPlayerLoadLevelFinish(psid); }

void CNetRoomManager::ApplyTeamColors(const std::vector<std::pair<uint32_t, int32_t>>& teams) {
  m_RoomFlow.ApplyTeamColors(teams);
}

void CNetRoomManager::AutoBalanceTeams() { m_RoomFlow.AutoBalanceTeams(); }

int CNetRoomManager::OnRoomMessage(uint16_t id, const uint8_t* body, uint32_t size) {
  return m_RoomFlow.OnRoomMessage(id, body, size);
}

const std::vector<uint32_t>& CNetRoomManager::GetPlayersEnteringWithMaster() const {
  return m_RoomFlow.GetPlayersEnteringWithMaster();
}

// --- Received game messages.

int CNetRoomManager::OnGameMessage(int32_t senderNetId, uint16_t id, const uint8_t* body, uint32_t size) {
  return m_Dispatch.OnGameMessage(senderNetId, id, body, size);
}

int CNetRoomManager::OnRemotePlayerCreated(CActorPlayer* player) { return m_Dispatch.OnRemotePlayerCreated(player); }

int CNetRoomManager::OnHostSyncMessage(int32_t senderNetId, uint16_t id, const uint8_t* body, uint32_t size) {
  return m_HostSync.OnHostSyncMessage(senderNetId, id, body, size);
}

int CNetRoomManager::OnHostRequestMessage(int32_t senderNetId, uint16_t id, const uint8_t* body, uint32_t size) {
  return m_HostSync.OnHostRequestMessage(senderNetId, id, body, size);
}

int CNetRoomManager::OnAIMessage(int32_t senderNetId, uint16_t id, const uint8_t* body, uint32_t size) {
  CAIManager* monsters = CAIManager::GetSingleton();
  // Without a monster manager the message is dropped and reported as not applied.
  return monsters != nullptr ? monsters->OnAIMessage(senderNetId, id, body, size) : 0;
}

// --- Battle notices.

namespace {

constexpr int kNoticeDefenceObjectHit = 39012;

// The number of texts a notice type takes (the third of three is a number);
// -1 for types that add nothing.
int NoticeArgumentCount(int type) {
  switch (type) {
    case 39003:
    case 39026:
    case 39027:
    case 39028:
    case 39029:
      return -1;
    case 39004:
    case 39006:
      return 4;
    case 39010:
    case 39013:
      return 3;
    case 39011:
    case 39031:
      return 1;
    case 39012:
    case 39020:
    case 39021:
    case 39030:
      return 0;
    default:
      // The rest of the range takes two texts: 39005 gives 2 and 39032 gives -1. The two VIP death
      // notices, 39024 and 39025, fall here, which is why OnPlayerDead passes a title and a
      // nickname.
      return type >= 39001 && type <= 39031 ? 2 : -1;
  }
}

// A decimal text as an int: 0 for none, clamped at the int's ends.
int IntegerOf(const char* text) {
  if (text == nullptr) return 0;
  errno = 0;
  const long value = std::strtol(text, nullptr, 10);
  // Where long has 64 bits, "3000000000" parses in full and is cut to 2147483647 here. Where it
  // has 32 bits, strtol itself stops at the same ends. Text without leading digits gives 0.
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// Ages the records from the front; the first whose time runs out leaves,
// and those behind it are not aged this time.
template <typename TNotice>
void AgeFront(std::deque<TNotice>* notices, float dt) {
  for (auto it = notices->begin(); it != notices->end(); ++it) {
    it->m_fDisplayTime -= dt;
    // At most one record leaves per call. With times 2.0, 0.05 and 0.05 and a dt of 0.1, the first
    // drops to 1.9, the second leaves and the third keeps 0.05 until the next call.
    if (it->m_fDisplayTime < 0.001f) {
      notices->erase(it);
      // The erase invalidates the iterator, so the loop must end here.
      return;
    }
  }
}

}  // namespace

// Builds a notice from the localised text of its type and puts it in front of the list. The number
// of texts passed must match NoticeArgumentCount for the type.
void CNetRoomManager::AddSystemMessage(int type, std::initializer_list<const char*> args) {
  const int expected = NoticeArgumentCount(type);
  if (expected < 0) return;
  if (type == kNoticeDefenceObjectHit) {
    // Hits on a defence object can come in quick succession. While the cooldown runs, further ones
    // are dropped, not queued; the other types have no such limit.
    if (m_fNoticeCooldown > 0.0f) return;
    m_fNoticeCooldown = g_GameSettings.f_GameInfoString_DenfenceObjBeAttacked_CDTime;
  }
  const size_t limit = SBattleNotice::kTextSize - 1;
  std::string label;
  std::string text;
  // With a wrong number of texts, or no localised text for the type, formatting is skipped but the
  // notice is still pushed, with an empty text.
  if (static_cast<size_t>(expected) == args.size() && GetStringText(type, 0, &label, limit)) {
    const char* const* a = args.begin();
    switch (expected) {
      case 4:
        CheckedFormat(&text, label.c_str(), {a[0], a[1], a[2], a[3]}, limit);
        break;
      case 3:
        CheckedFormat(&text, label.c_str(), {a[0], a[1], IntegerOf(a[2])}, limit);
        break;
      case 2:
        CheckedFormat(&text, label.c_str(), {a[0], a[1]}, limit);
        break;
      case 1:
        CheckedFormat(&text, label.c_str(), {a[0]}, limit);
        break;
      default:
        text = label;
        break;
    }
  }
  SBattleNotice notice;
  notice.m_nKind = type;
  notice.SetText(text.c_str());
  PushNotice(notice, true);
}

// The newest notice goes to the front, so trimming from the back drops the oldest. With
// useDefaultTime the configured show time replaces the one in the record; without it the record's
// own time stands.
void CNetRoomManager::PushNotice(const SBattleNotice& notice, bool useDefaultTime) {
  m_BattleNotices.push_front(notice);
  if (useDefaultTime) m_BattleNotices.front().m_fDisplayTime = g_GameSettings.f_GameInfoString_ShowTime;
  while (m_BattleNotices.size() > kMaxBattleNotices) m_BattleNotices.pop_back();
}

// No default time is set here: a kill notice must arrive with its display time filled in, or it
// leaves at the first ageing that reaches it.
void CNetRoomManager::PushKillNotice(const SKillNotice& notice) {
  m_KillNotices.push_front(notice);
  while (m_KillNotices.size() > kMaxKillNotices) m_KillNotices.pop_back();
}

void CNetRoomManager::UpdateNotices(float dt) {
  if (m_fNoticeCooldown > 0.0f) {
    m_fNoticeCooldown -= dt;
    // An expired cooldown settles at -1, so it is not counted down any further.
    if (m_fNoticeCooldown < 0.0f) m_fNoticeCooldown = -1.0f;
  }
  AgeFront(&m_BattleNotices, dt);
}

void CNetRoomManager::UpdateKillNotices(float dt) { AgeFront(&m_KillNotices, dt); }

// For text that is ready to show: it skips the argument count, the localised lookup and the
// object-hit cooldown of AddSystemMessage.
void CNetRoomManager::AddBattleNotice(int type, const char* text) {
  if (text == nullptr) return;
  SBattleNotice notice;
  notice.m_nKind = type;
  notice.SetText(text);
  PushNotice(notice, true);
}

void CNetRoomManager::AddKillMessage(CLivingObj* killer, CLivingObj* victim, int32_t kind) {
  IPlayerLifeServices* life = g_PlayerNeighbours.life;
  // Both sides are needed, so a death without a known killer gives no kill message.
  if (life == nullptr || killer == nullptr || victim == nullptr) return;
  SPlayerKillReport report;
  report.m_nKind = kind;
  report.m_nKillerId = static_cast<int32_t>(killer->GetCRID());
  report.m_nVictimId = static_cast<int32_t>(victim->GetCRID());
  // The report goes through the life service and carries ids, not pointers; nothing is put into
  // m_KillNotices directly here.
  life->AddKillNotice(report);
}

// --- VIPs.

namespace {

constexpr int kNoticeFriendlyVIPDead = 39024;
constexpr int kNoticeEnemyVIPDead = 39025;

bool IsVIPRules(const CCompetitionRulesBase* rules) {
  if (rules == nullptr) return false;
  const int32_t type = rules->GetType();
  return type == kModeVIP || type == kModeArenaVS || type == kModeArenaHero;
}

}  // namespace

// Picks a random VIP for the team, on the host and in VIP modes only. Living players come first,
// then the whole team. Null means that no choice was made and the VIP stays as it was.
CActorPlayer* CNetRoomManager::SelectVIP(int32_t team, int32_t excludedNetId) {
  if (!IsHost() || !IsVIPRules(m_pRules.get())) return nullptr;
  CPlayerManager* players = CPlayerManager::GetSingleton();
  if (players == nullptr) return nullptr;
  // Players that room records mark as AI never lead a team.
  const auto eligible = [&](std::vector<CActorPlayer*>* candidates) {
    auto out = std::remove_if(candidates->begin(), candidates->end(), [&](CActorPlayer* player) {
      // Callers name the player by net id or by runtime id.
      if (players->GetNetId(player) == excludedNetId || player->GetObjectId() == excludedNetId) return true;
      const SPlayerRoomAttrib* record = FindRoomPlayerByUid(player->GetPlayerInfo().m_uUserId);
      // A player without a room record counts as eligible; only a record marked as AI rules one
      // out.
      return record != nullptr && record->IsAI();
    });
    candidates->erase(out, candidates->end());
    return !candidates->empty();
  };
  std::vector<CActorPlayer*> candidates;
  players->GetLivingTeamPlayers(team, &candidates);
  if (!eligible(&candidates)) {
    // Nobody alive qualifies, so dead team members are considered too. The list is empty at this
    // point, since eligible has just removed everyone, and the same exclusions apply again.
    players->GetTeamPlayers(team, &candidates);
    if (!eligible(&candidates)) return nullptr;
  }
  const auto count = static_cast<int64_t>(candidates.size());
  // Scales rand() to an index, in 64 bits because the product overflows an int. With 4 candidates,
  // 1500000000 gives 6000000000 / 2147483647, so index 2. The top value 2147483647 gives 4, one
  // past the end, which the next line turns into 0.
  int64_t index = count * static_cast<int64_t>(std::rand()) / 2147483647;
  if (index >= count) index = 0;
  CActorPlayer* chosen = candidates[static_cast<size_t>(index)];
  const int32_t netId = players->GetNetId(chosen);
  players->SetVIP(netId);
  // The choice already holds on this device; without a local player it is just not sent.
  if (players->GetLocalPlayer() != nullptr) {
    SSyncHostSelectVIPPlayerMsg msg;
    msg.m_nVIPId = netId;
    SendSyncMsg(msg, -1);
  }
  return chosen;
}

void CNetRoomManager::UpdateVIP(float dt) {
  // The arena hero mode is missing here although IsVIPRules accepts it: a dead VIP is replaced
  // there through OnPlayerDead, but this periodic check does not fill an empty place.
  if (m_pRules == nullptr || (m_pRules->GetType() != kModeVIP && m_pRules->GetType() != kModeArenaVS)) return;
  m_fVIPCheckTimer -= dt;
  if (m_fVIPCheckTimer > 0.001f) return;
  // The check runs about once a second, which also limits how often a device that is not the host
  // repeats its request.
  m_fVIPCheckTimer = 1.0f;
  CPlayerManager* players = CPlayerManager::GetSingleton();
  if (players == nullptr) return;
  const bool blue = players->HasVIP(kTeamBlue);
  const bool red = players->HasVIP(kTeamRed);
  if (blue && red) return;
  if (IsHost()) {
    if (!blue) SelectVIP(kTeamBlue, -1);
    if (!red) SelectVIP(kTeamRed, -1);
    return;
  }
  // Other devices may not choose, so they ask the host. The flags say which side lacks a VIP, red
  // before blue: with only the red one missing, true and then false are sent.
  if (const CActorPlayer* local = players->GetLocalPlayer()) SendRequireHostVIPInfo(local->GetObjectId(), !red, !blue);
}

void CNetRoomManager::OnPlayerDead(CActorPlayer* player) {
  if (player == nullptr || !IsVIPRules(m_pRules.get()) || player->IsVIP() == 0) return;
  const CPlayerManager* players = CPlayerManager::GetSingleton();
  const CActorPlayer* local = players != nullptr ? players->GetLocalPlayer() : nullptr;
  int32_t localTeam = kTeamColorBlue;
  if (local != nullptr) {
    localTeam = local->GetTeam();
  } else {
    // Without a fighter on this device the team comes from the room record. If that fails too,
    // localTeam keeps its blue default.
    GetLocalRoomPlayer(&localTeam, nullptr);
  }
  const int notice =
      GetCampRelation(localTeam, player->GetTeam()) == kRelationFriendly ? kNoticeFriendlyVIPDead : kNoticeEnemyVIPDead;
  const std::string title = player->GetTitle();
  const std::string nickname = player->GetNickname();
  AddSystemMessage(notice, {title.c_str(), nickname.c_str()});
  // Each device shows its own notice, but only the host picks the successor. The dead player is
  // excluded by net id, so if nobody else on the team is eligible, no new VIP is chosen.
  if (IsHost() && players != nullptr) SelectVIP(player->GetTeam(), players->GetNetId(player));
}

// --- The players' ranking.

namespace {

// Every player of the battle by the net id the registry keeps it under.
CPlayersTop::Players BattlePlayers() {
  CPlayersTop::Players players;
  const CPlayerManager* manager = CPlayerManager::GetSingleton();
  if (manager == nullptr) return players;
  std::vector<CLivingObj*> living;
  GetAllPlayers(&living);
  for (CLivingObj* object : living) {
    auto* player = dynamic_cast<CActorPlayer*>(object);
    const int32_t netId = manager->GetNetId(player);
    // Players without a net id are left out, because the ranking is exchanged between devices by
    // net id.
    if (netId >= 0) players[netId] = player;
  }
  return players;
}

}  // namespace

// The starting places are worked out and applied on this device; nothing is sent.
void CNetRoomManager::InitPlayersTop() { ApplyPlayersTop(CPlayersTop::Initial(BattlePlayers())); }

void CNetRoomManager::UpdatePlayersTop(CActorPlayer* player) {
  if (player == nullptr || m_pRules == nullptr) return;
  const CPlayersTop::Players players = BattlePlayers();
  CPlayersTop::Raise(player, m_pRules->GetType(), players);
  const CPlayerManager* manager = CPlayerManager::GetSingleton();
  // Raise has already changed the places on this device. Beyond this point only the host
  // continues, sending the whole current table rather than the single change.
  if (!IsHost() || manager == nullptr || manager->GetLocalPlayer() == nullptr) return;
  SSyncHostPlayersTopMsg top;
  top.m_Places = CPlayersTop::Current(players);
  SendSyncMsg(top, -1);
}

void CNetRoomManager::ApplyPlayersTop(const std::map<int32_t, uint8_t>& positions) {
  const CPlayerManager* players = CPlayerManager::GetSingleton();
  if (players == nullptr) return;
  for (const auto& entry : positions) {
    CActorPlayer* player = players->GetPlayerByNetId(entry.first);
    // Net ids unknown here are skipped, and players missing from the table keep the place they
    // had.
    if (player != nullptr) player->GetStatistics().m_nPlacing = entry.second;
  }
}

// An object that is not a CActorPlayer becomes null in the cast, which UpdatePlayersTop ignores.
void CNetRoomManager::UpdateRanking(CLivingObj* player) { UpdatePlayersTop(dynamic_cast<CActorPlayer*>(player)); }

// --- IRoomServices.

void CNetRoomManager::TickServerHeartbeat(float dt) {
  GLI_UpdateOnlineTime(dt);
}

bool CNetRoomManager::HasClient() { return GetProxyServerClient() != nullptr; }

bool CNetRoomManager::IsClientConnected() {
  CSessionClient* client = GetProxyServerClient();
  return client != nullptr && client->IsConnected();
}

bool CNetRoomManager::IsConnectionLost() {
  CSessionClient* client = GetProxyServerClient();
  // Having no client at all does not count as a lost connection; HasClient tells the two cases
  // apart.
  return client != nullptr && client->HasError();
}

void CNetRoomManager::GetClientByteCounts(int32_t* received, int32_t* sent) {
  CSessionClient* client = GetProxyServerClient();
  // Either output may be null, and without a client the rates read 0.
  if (received != nullptr) *received = client != nullptr ? client->GetRecvBytesPerSecond() : 0;
  if (sent != nullptr) *sent = client != nullptr ? client->GetSendBytesPerSecond() : 0;
}

void CNetRoomManager::UpdateClient(float step) {
  if (CSessionClient* client = GetProxyServerClient()) client->Update(step);
}

// Stricter than its name: a client that is logged in but not in a session gives false.
bool CNetRoomManager::IsSessionLoggedIn() { return InRoomSession(); }

void CNetRoomManager::SetSocketLogLevel(int level) { ::SetSocketLogLevel(level); }

int CNetRoomManager::GetLocalSeat() {
  // Playing offline, the local player has seat 0; inside a session, -1 means that no record was
  // found.
  if (!InRoomSession()) return 0;
  const SPlayerRoomAttrib* local = GetLocalRoomPlayer();
  return local != nullptr ? local->m_nSlotIndex : -1;
}

int CNetRoomManager::GetPlayerSeat(int32_t netId) {
  if (netId < 0) return -1;
  // Outside a session GetHostNetId gives the local player's object id, so that id has seat 0 and
  // others get -1.
  if (!InRoomSession()) return netId == GetHostNetId() ? 0 : -1;
  const int32_t psid = GetPlayerPSID(netId);
  const SPlayerRoomAttrib* record = psid != -1 ? FindRoomPlayerByPSID(static_cast<uint32_t>(psid)) : nullptr;
  return record != nullptr ? record->m_nSlotIndex : -1;
}

bool CNetRoomManager::IsFriendlyFireOn() {
  // The session check keeps flags left in g_RoomInfo from turning friendly fire on in offline
  // play.
  return InRoomSession() && (g_RoomInfo.m_uFlags & kRoomFlagFriendlyFire) != 0;
}

int32_t CNetRoomManager::GetPlayerIdByPSID(uint32_t psid) { return ::GetPlayerIdByPSID(psid); }

void CNetRoomManager::SendGameMessage(uint16_t id, const uint8_t* body, uint32_t size, int32_t target) {
  // The last argument marks ids from kFirstRoomMessage to kLastRoomMessage, both included, as room
  // messages.
  SendTSMIMessage(id, body, size, target, id >= kFirstRoomMessage && id <= kLastRoomMessage);
}

void CNetRoomManager::SendLoadLevelToAll() {
  SSyncRoomLoadLevelMsg load;
  SendRoomMessage(load, -1);
}

// Outside a session this succeeds with the blue team and seat 0. On failure neither output is
// written, so a caller's defaults survive, as OnPlayerDead relies on.
bool CNetRoomManager::GetLocalRoomPlayer(int32_t* team, int32_t* seat) {
  int32_t localTeam = kTeamColorBlue;
  int32_t localSeat = 0;
  if (InRoomSession()) {
    const SPlayerRoomAttrib* local = GetLocalRoomPlayer();
    if (local == nullptr) return false;
    localTeam = local->m_eTeam;
    localSeat = local->m_nSlotIndex;
  }
  if (team != nullptr) *team = localTeam;
  if (seat != nullptr) *seat = localSeat;
  return true;
}

bool CNetRoomManager::FindRoomPlayer(int64_t uid, bool* protector) {
  const SPlayerRoomAttrib* record = FindRoomPlayerByUid(static_cast<uint64_t>(uid));
  // When the player is not found, protector is left unwritten.
  if (record == nullptr) return false;
  // The player's chosen protectors carry the first AI kind.
  if (protector != nullptr) *protector = record->m_bAIFirstKind != 0;
  return true;
}

bool CNetRoomManager::GetRoomPlayerRecord(int64_t uid, SPlayerRoomRecord* out) {
  const SPlayerRoomAttrib* record = FindRoomPlayerByUid(static_cast<uint64_t>(uid));
  // A null out turns the call into a plain test of whether the player is in the room.
  if (record == nullptr || out == nullptr) return record != nullptr;
  // The uid asked for is returned, not the record's own, so a query with kLocalUid gets kLocalUid
  // back.
  out->m_nUid = uid;
  out->m_nTeam = record->m_eTeam;
  out->m_nSlot = record->m_nSlotIndex;
  out->m_nLevel = record->m_nLevel;
  // snprintf cuts each text to its destination array and ends it with a zero.
  std::snprintf(out->m_szNickname, sizeof out->m_szNickname, "%s", record->GetNickname());
  std::snprintf(out->m_szTitle, sizeof out->m_szTitle, "%s", record->GetUserTitle());
  std::snprintf(out->m_szAvatarUrl, sizeof out->m_szAvatarUrl, "%s", record->GetAvatarUrl());
  return true;
}

void CNetRoomManager::SetRoomPlayerTeam(int64_t uid, int32_t team) {
  // An unknown uid is ignored without a report.
  if (SPlayerRoomAttrib* record = FindRoomPlayerByUid(static_cast<uint64_t>(uid))) record->SetTeamColor(team, false);
}

bool CNetRoomManager::GetLocalPlayerState(int32_t* state) {
  const SPlayerRoomAttrib* local = GetLocalRoomPlayer();
  if (local == nullptr) return false;
  if (state != nullptr) *state = local->m_eStateInRoom;
  return true;
}

// A player outside any session counts as the owner, so owner-only actions stay open offline.
bool CNetRoomManager::IsLocalRoomOwner() { return !InRoomSession() || g_RoomInfo.IsLocalOwner(); }

void CNetRoomManager::SetRoomStatus(int32_t status) { g_RoomInfo.SetStatus(status, false); }

// The players agreed on the room's level: a level loaded before (or none)
// must not decide what the room's start costs.
int32_t CNetRoomManager::GetRoomLevel() { return InRoomSession() ? g_RoomInfo.m_nLevelId : m_nRoomLevel; }

// --- The debug console's room commands.

void CNetRoomManager::CreateTestRoom(int32_t levelId, const char* address, int32_t port) {
  ::CreateTestRoom(levelId, address, port);
}

bool CNetRoomManager::EnumRooms() { return EnumTestRooms(); }

void CNetRoomManager::EnterTestRoom(int32_t roomId, const char* address, int32_t port) {
  ::EnterTestRoom(roomId, g_TestSettings.n_LevelID, address, port);
}

void CNetRoomManager::ExitRoom(int32_t reason) { GLI_ExitRoom(reason); }

void CNetRoomManager::SetRoomReady(bool ready) {
  if (ready) {
    GLI_SetPlayerStateInRoom_Enter_Ready();
  } else {
    GLI_SetPlayerStateInRoom_Enter_UnReady();
  }
}

void CNetRoomManager::BeginGame() { GLI_BeginGame(); }

void CNetRoomManager::RequestChangeTeam() { GLI_RequestChangeTeam(); }

void CNetRoomManager::SetRoomPasswordEnabled(bool on) { GLI_SetRoomPasswordEnabled(on); }

void CNetRoomManager::SetRoomPassword(const char* password) { GLI_SetRoomPassword(password); }

void CNetRoomManager::SetRoomAimAssist(bool on) { GLI_SetRoomAimAssist(on); }

void CNetRoomManager::SetRoomTeamBalance(bool on) { GLI_SetRoomTeamBalance(on); }

// Unlike IsFriendlyFireOn, this and the team balance query read the room flags without checking
// for a session.
bool CNetRoomManager::IsRoomAutoAimOn() { return (g_RoomInfo.m_uFlags & kRoomFlagAimAssist) != 0; }

bool CNetRoomManager::IsRoomTeamBalanceOn() { return (g_RoomInfo.m_uFlags & kRoomFlagTeamBalance) != 0; }
