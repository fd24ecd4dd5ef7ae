/*
 * Runs a background helper for real-time rooms that is in one mode at a time: off, join or host.
 * In join mode Update polls the room list, replies queue rooms not yet offered, and UpdatePrompt
 * shows the first of them in a popup. In host mode NotifyRoomJoined raises a flag, UpdatePrompt
 * turns it into a box, and the answer either leaves the room or starts a short countdown back to
 * it. The free functions at the end all work on the one static agent, and its request shares the
 * room list object with the list screen.
 */
#include "screens/rooms/CRTMPAgent.h"

#include <algorithm>

#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/functions/PlayerRecordProgress.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/IGameUIBridge.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "net/requests/server/CGameHttp_roomList.h"
#include "net/room/functions/RoomFunctions.h"
#include "net/room/records/RoomLevelQueries.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/rooms/CGameUI_PopJoinRoom.h"
#include "screens/rooms/GameUI_netInterface.h"

namespace {

constexpr const char* kJoinAgentEvent = "action_jion_agent";
constexpr const char* kHostAgentEvent = "action_host_agent";
// The agents stay off for players still in the early guide.
constexpr int32_t kAgentGuideStep = 34;
// The join agent also waits for the end of the menu guide.
constexpr int32_t kJoinAgentGuideStep = 3000;
constexpr float kAgentReturnDelay = 0.5f;
constexpr float kAgentRoomFade = 0.5f;
constexpr int kAgentNetworkWiFi = 1;

// Without a platform bridge the answer is no, so neither agent can start and a running one is
// switched off.
bool AgentOnWiFi() {
  IGamePlatformBridge* platform = g_GameNeighbours.platform;
  return platform != nullptr && platform->GetNetworkStatus() == kAgentNetworkWiFi;
}

void AgentAnalytics(const char* event, const char* label) {
  if (IGamePlatformBridge* platform = g_GameNeighbours.platform) platform->LogAnalyticsEvent(event, label);
}

int32_t AgentGuideStep() { return GLI_GetGuideStep(); }

const SWebSavePlayerData* AgentOnlineRecord() {
  CWebSaveSystem* store = GetWebSaveSystem();
  return store != nullptr ? store->GetMyOnlinePlayerDataPtr() : nullptr;
}

bool AgentHasRoom(const std::vector<SRoomListItem>& rooms, int32_t roomId) {
  return std::any_of(rooms.begin(), rooms.end(),
                     [roomId](const SRoomListItem& room) { return room.m_nRoomId == roomId; });
}

}  // namespace

CRTMPAgent::CRTMPAgent() = default;

CRTMPAgent::~CRTMPAgent() = default;

// Returns false when the join agent is already running, which TryStartRTMPJoinAgent treats as
// success. The player must be outside a room, the reverse of the host agent.
bool CRTMPAgent::StartJoinAgent() {
  if (m_nMode == kModeJoin || !g_FormulaConstants.b_JoinAgent_Enable || !AgentOnWiFi() ||
      AgentGuideStep() < kAgentGuideStep || GLI_IsInRoom()) {
    return false;
  }
  m_nMode = kModeJoin;
  // A negative timer makes the next Update send at once. That holds for the first start only;
  // later starts wait a full check interval, so switching off and on does not bring a request each
  // time.
  m_fPollTimer = m_bJoinStartedBefore ? g_FormulaConstants.f_JoinAgent_CheckInterval : -1.0f;
  m_bJoinStartedBefore = true;
  AgentAnalytics(kJoinAgentEvent, "start");
  return true;
}

bool CRTMPAgent::StartHostAgent() {
  if (m_nMode == kModeHost || !g_FormulaConstants.b_HostAgent_Enable || !AgentOnWiFi() ||
      AgentGuideStep() < kAgentGuideStep || !GLI_IsInRoom()) {
    return false;
  }
  m_nMode = kModeHost;
  m_fPollTimer = -1.0f;
  AgentAnalytics(kHostAgentEvent, "start");
  return true;
}

// The events are sent before the mode is cleared, since the mode tells which one applies.
// m_vecOfferedRooms is kept, so a restarted agent does not offer the same rooms again. A request
// still under way is left to finish, and OnRoomListReply then discards its result.
void CRTMPAgent::Stop() {
  if (m_nMode == kModeJoin) AgentAnalytics(kJoinAgentEvent, "stop");
  if (m_nMode == kModeHost) AgentAnalytics(kHostAgentEvent, "stop");
  m_nMode = kModeOff;
  m_vecPendingRooms.clear();
  m_nRoomCount = 0;
  m_fPollTimer = -1.0f;
}

void CRTMPAgent::Update(float dt) {
  if (AgentOnWiFi()) {
    if (m_nMode == kModeJoin) RunJoinStep(dt);
  } else if (m_nMode != kModeOff) {
    GameLog("matchmaking agent: off Wi-Fi, mode %d switched off", m_nMode);
    m_nMode = kModeOff;
  }
  // The return countdown runs whatever the network or mode, so a return already accepted is still
  // carried out after Wi-Fi is lost.
  if (!m_bReturning) return;
  m_fReturnCountdown -= dt;
  // The small margin absorbs rounding in the repeated subtraction. With a delay of 0.5 and frames
  // of 0.25, the second frame reaches 0 and the return runs.
  if (m_fReturnCountdown >= 0.001f) return;
  m_fReturnCountdown = -1.0f;
  m_bReturning = false;
  ReturnToAgentRoom();
  ResumeGame();
}

// The timer stands still while a request is under way, so there is never a second one beside it
// and the interval is in effect counted from the reply.
void CRTMPAgent::RunJoinStep(float dt) {
  if (m_bRequestInFlight) return;
  if (m_fPollTimer < 0.0f) {
    m_fPollTimer = g_FormulaConstants.f_JoinAgent_CheckInterval;
    SendRoomListRequest();
  } else {
    m_fPollTimer -= dt;
  }
}

void CRTMPAgent::SendRoomListRequest() {
  const SWebSavePlayerData* mine = AgentOnlineRecord();
  CGameHttp_roomList* list = CGameHttp_roomList::GetSharedInstance();
  // The shared object may still hold the list screen's filters and page, so they are all set
  // again. Without a saved record, mode and map both go out as -1.
  list->SetCompetitionMode(mine != nullptr ? mine->m_Role.m_nAgentMode : -1);
  list->SetMapId(mine != nullptr ? mine->m_Role.m_nAgentMapId : -1);
  list->SetPageSize(g_FormulaConstants.n_JoinAgent_PageSize);
  list->SetPageIndex(1);
  list->SetJoinFilter(1);
  list->SetRoomLevel(GetInstalledLevelDataVersion());
  // A refused send runs the completion at once, which clears the flag again.
  m_bRequestInFlight = true;
  // Nothing is retained here: the agent in use is a static object and outlives the request.
  list->SendWith([this](bool success) { OnRoomListReply(success); });
}

// The flag is cleared before anything else, or polling would stop for good after a failure. A
// reply that arrives after the mode has changed is dropped.
void CRTMPAgent::OnRoomListReply(bool success) {
  m_bRequestInFlight = false;
  m_vecPendingRooms.clear();
  if (!success || m_nMode != kModeJoin) return;
  CGameHttp_roomList* list = CGameHttp_roomList::GetSharedInstance();
  TakeRoomList(list->GetRoomCount(), list->GetRooms());
}

// Each list replaces the pending rooms instead of adding to them. If rooms 5, 7 and 9 arrive and 7
// was offered before, 5 and 9 are queued, while m_nRoomCount keeps the count passed in.
void CRTMPAgent::TakeRoomList(int32_t roomCount, const std::vector<SRoomListRow>& rows) {
  m_vecPendingRooms.clear();
  m_nRoomCount = roomCount;
  for (const SRoomListRow& row : rows) {
    SRoomListItem room;
    room.FillFromRoomListEntry(row);
    if (room.m_nRoomId < 0) {
      // No room server session has such an id: entering it could only fail.
      GameLog("matchmaking agent: room id %lld of the room list refused", static_cast<long long>(row.m_nRoomId));
      continue;
    }
    if (AgentHasRoom(m_vecOfferedRooms, room.m_nRoomId)) continue;
    m_vecPendingRooms.push_back(room);
  }
}

// Removes the front room, the one UpdatePrompt shows. Only with offered set is it remembered;
// otherwise a later list can queue it again.
bool CRTMPAgent::TakePendingRoom(bool offered) {
  if (m_vecPendingRooms.empty()) return false;
  if (offered) m_vecOfferedRooms.push_back(m_vecPendingRooms.front());
  m_vecPendingRooms.erase(m_vecPendingRooms.begin());
  return true;
}

void CRTMPAgent::NotifyRoomJoined() {
  if (m_nMode == kModeHost && g_RoomInfo.IsLocalOwner()) m_bSomebodyJoined = true;
}

void CRTMPAgent::UpdatePrompt(cocos2d::CCNode* layer, const cocos2d::CCPoint& position) {
  if (m_nMode == kModeJoin && !GLI_IsInRoom()) {
    if (m_bRequestInFlight || m_vecPendingRooms.empty()) return;
    // One popup at a time. The room stays at the front of the queue until TakePendingRoom removes
    // it.
    if (CGameUI_PopJoinRoom::GetInstance() == nullptr) {
      CGameUI_PopJoinRoom::Show(layer, m_vecPendingRooms.front(), position);
    }
    return;
  }
  if (m_nMode != kModeHost || !m_bSomebodyJoined || !g_RoomInfo.IsLocalOwner()) return;
  // Cleared before the room screen is checked, so a join that the owner could see there does not
  // bring up a box later.
  m_bSomebodyJoined = false;
  if (m_bRoomScreenShowing) return;
  ShowHostBox(layer);
}

void CRTMPAgent::ShowHostBox(cocos2d::CCNode* layer) {
  const std::string title = GetUITextByKey("GAME_UI_HOST_AGENT_JION_TITLE");
  const std::string text = GetUITextByKey("GAME_UI_HOST_AGENT_JION_MSG");
  CGameUI_messagebox* box = CGameUI_messagebox::MessageBox(layer, 0, this, title.c_str(), text.c_str(), 2);
  if (box != nullptr) box->SetCountDown(true, g_FormulaConstants.f_HostAgent_ComfirmRetunRoomTime);
  AgentAnalytics(kHostAgentEvent, "inform");
  CGameSystem* game = GameSystem();
  // Only a game that is running and not yet paused is paused, and the flag records it so that
  // ResumeGame does not undo a pause made elsewhere.
  if (game != nullptr && game->IsRunning() && game->IsNotPaused()) {
    game->Pause();
    m_bPausedGame = true;
  }
}

// Button 1 starts the delayed return and leaves the game paused until Update has finished it. Any
// other button leaves the room and resumes play at once.
void CRTMPAgent::OnMsgBoxResult(CGameUI_messagebox*, int button, int tag, int) {
  if (tag != 0) return;
  if (button == 1) {
    m_fReturnCountdown = kAgentReturnDelay;
    m_bReturning = true;
    ShowHttpWaiting(1);
    return;
  }
  GLI_ExitRoom(1);
  ResumeGame();
}

void CRTMPAgent::ResumeGame() {
  // Only what the box paused: the menus keep the game system as they had it.
  if (!m_bPausedGame) return;
  m_bPausedGame = false;
  if (CGameSystem* game = GameSystem()) game->Resume();
}

CRTMPAgent* GetRTMPAgent() {
  static CRTMPAgent agent;
  return &agent;
}

// The guide step must be past the limit: 3000 is still refused, 3001 passes. An agent already in
// join mode counts as started.
bool TryStartRTMPJoinAgent() {
  const SWebSavePlayerData* mine = AgentOnlineRecord();
  if (mine == nullptr || mine->m_Role.GetLevel() < g_GameSettings.n_Adv_Ctrl_RankLevel ||
      AgentGuideStep() <= kJoinAgentGuideStep) {
    return false;
  }
  CRTMPAgent* agent = GetRTMPAgent();
  return agent->GetMode() == CRTMPAgent::kModeJoin || agent->StartJoinAgent();
}

bool TryStartRTMPHostAgent() {
  CRTMPAgent* agent = GetRTMPAgent();
  return agent->GetMode() == CRTMPAgent::kModeHost || agent->StartHostAgent();
}

void StopRTMPAgent(int leaveRoom) {
  CRTMPAgent* agent = GetRTMPAgent();
  // Leaving comes before Stop, because Stop clears the mode tested here.
  if (agent->GetMode() == CRTMPAgent::kModeHost && leaveRoom != 0 && GLI_IsInRoom()) GLI_ExitRoom(0);
  agent->Stop();
}

// Returns the mode after the call: off if a join agent was stopped, host if a host agent was left
// running.
int StopRTMPJoinAgent() {
  CRTMPAgent* agent = GetRTMPAgent();
  if (agent->GetMode() == CRTMPAgent::kModeJoin) agent->Stop();
  return agent->GetMode();
}

void UpdateRTMPAgentPrompt(cocos2d::CCNode* layer, const cocos2d::CCPoint& position) {
  GetRTMPAgent()->UpdatePrompt(layer, position);
}

void NotifyAgentRoomJoined() { GetRTMPAgent()->NotifyRoomJoined(); }

void ClearAgentJoinedFlag() { GetRTMPAgent()->ClearSomebodyJoined(); }

// The battle is left first, and the room record is restored before its game mode picks the screen
// to show. Stop ends the host mode without leaving the room. If the mode has no room screen, the
// current screen stays.
void ReturnToAgentRoom() {
  if (CGameSystem* game = GameSystem()) game->ExitBattle(1);
  ShowHttpWaiting(0);
  CRTMPAgent* agent = GetRTMPAgent();
  agent->RestoreRoomRecord();
  if (IGameUIBridge* ui = g_GameNeighbours.ui) ui->StopAllActorSounds();
  agent->Stop();
  if (const char* name = GameUI_netInterface::RoomScreenFor(g_RoomInfo.m_eGameMode)) {
    ReplaceScreen(name, SScreenArgs(), kAgentRoomFade);
  }
}

void UpdateRTMPAgent(float dt) { GetRTMPAgent()->Update(dt); }

// Only the value 1 counts as offered; any other number removes the room without remembering it.
bool TakePendingRoom(int offered) { return GetRTMPAgent()->TakePendingRoom(offered == 1); }
