/*
 * Runs two retry chains, one over listed rooms and one over free room servers, each fed by an HTTP
 * list that shrinks by its last row on every try. A try that is sent off gets its outcome later in
 * joinRoomCallBack or createRoomCallBack, which open the room scene, show an error or queue
 * another try for the next frame. When the listed rooms run out, the join chain passes into the
 * creation chain. Mode, level and the automatic flag live in the shared object between these
 * steps, so a new flow overwrites the values of the one before.
 */
#include "screens/rooms/GameUI_netInterface.h"

#include <cstdio>
#include <cstdlib>

#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/records/functions/LevelEntryChecks.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/scene/CCScheduler.h"
#include "cocos2d/scene/CCTransitionFade.h"
#include "net/requests/server/CGameHttp_freePSList.h"
#include "net/requests/server/CGameHttp_roomList.h"
#include "net/room/functions/RoomFunctions.h"
#include "net/room/records/RoomLevelQueries.h"
#include "net/room/records/RoomValueSets.h"
#include "net/room/records/SRoomInfo.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/rooms/AutoMatchDialogState.h"
#include "screens/rooms/RoomEntryTexts.h"
#include "screens/rooms/SRoomCreateSettings.h"
#include "screens/rooms/SRoomListEntry.h"

namespace {

// What the quick join asks the room list for.
constexpr int32_t kQuickJoinPageSize = 5;

// The format must take exactly one int. The label holds 47 characters and a longer text is cut;
// without a reporting hook nothing is sent.
void ReportRoomFlowError(const char* format, int code) {
  char label[48];
  std::snprintf(label, sizeof label, format, code);
  if (IGameReporting* reporting = g_GameNeighbours.reporting) reporting->LogAnalyticsEvent("error_rtmp", label);
}

// A listed port the room functions can take; 0 (the connect fails with its
// usual code) for one outside the port range.
uint16_t ListedPort(int32_t port) { return port > 0 && port <= 65535 ? static_cast<uint16_t>(port) : 0; }

// Leaves the password field as constructed: the quick join has no password to offer.
SRoomEnterParam EnterParamOf(const SRoomListRow& room) {
  SRoomEnterParam param;
  param.m_nRoomId = static_cast<int32_t>(room.m_nRoomId);
  param.m_nLevelId = room.m_nMapId;
  param.m_eCompetitionMode = room.m_nCompetitionMode;
  return param;
}

void ShowErrorBox(int tag, CMsgBoxDelegate* delegate, int code, const char* textKey) {
  CGameUI_messagebox::MessageBox(nullptr, tag, delegate, EnterRoomErrorTitle(code).c_str(),
                                 GetUITextByKey(textKey).c_str(), 0, true, nullptr, 0, 1, nullptr, nullptr);
}

// Tells the auto-match dialog.
void PostToAutoMatch(const char* notification) {
  cocos2d::extension::CCNotificationCenter::sharedNotificationCenter()->postNotification(notification);
}

void ReplaceRunningScene(const char* screen) { ReplaceScreen(screen, SScreenArgs(), GameUI_netInterface::kSceneFade); }

}  // namespace

GameUI_netInterface* GameUI_netInterface::GetSharedInstance() {
  static GameUI_netInterface shared;
  return &shared;
}

// The deferred try is unscheduled along with its flags, so a try queued before the reset cannot
// start a join or creation from the cleared values.
void GameUI_netInterface::Reset() {
  cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
      schedule_selector(GameUI_netInterface::RunDeferredTry), this);
  m_bJoinPending = false;
  m_bCreatePending = false;
  m_bAutomatic = false;
  m_nCompetitionMode = -1;
  m_nLevelId = -1;
  m_bLevelRandom = false;
  m_bModeRandom = false;
}

// The index counts in the list as it stands now, which a quick join shortens with each try. With 5
// rows, 0 to 4 are accepted; -1 or 5 ends in the error box without contacting a server.
void GameUI_netInterface::EnterRoomFromList(int index, const char* password) {
  const std::vector<SRoomListRow> rooms = CGameHttp_roomList::GetSharedInstance()->GetRooms();
  if (index < 0 || static_cast<size_t>(index) >= rooms.size()) {
    m_bAutomatic = false;
    ShowEnterRoomError(1, 100, nullptr);
    return;
  }
  EnterListedRoom(SRoomListEntry::FromRow(rooms[static_cast<size_t>(index)]), password);
}

void GameUI_netInterface::EnterListedRoom(const SRoomListEntry& room, const char* password) {
  // A choice made by hand must not fall through to other rooms: with the flag down,
  // joinRoomCallBack shows the error instead of trying the next row.
  m_bAutomatic = false;
  SRoomEnterParam param;
  param.m_nRoomId = static_cast<int32_t>(room.m_nRoomId);
  param.m_nLevelId = room.m_nMapId;
  param.m_eCompetitionMode = room.m_nCompetitionMode;
  if (password != nullptr) CUITexts::CopyWhole(param.m_szPassword, sizeof param.m_szPassword, password);
  const int result = GLI_EnterRoom(room.m_szServerAddress, ListedPort(room.m_nServerPort), param, 0);
  // Nonzero means the attempt failed at once. On 0 the outcome is still open and comes through
  // joinRoomCallBack.
  if (result != 0) {
    ReportRoomFlowError("GLI_EnterRoom(err=%d)", result);
    ShowEnterRoomError(1, result, nullptr);
  }
}

void GameUI_netInterface::QuickJoin(int competitionMode, int mapId) {
  // Kept for the fallback: if no room can be joined, TryJoinListedRoom creates one with this same
  // mode and level, where a level of -1 is drawn.
  m_nCompetitionMode = competitionMode;
  m_nLevelId = mapId;
  CGameHttp_roomList* list = CGameHttp_roomList::GetSharedInstance();
  list->SetCompetitionMode(competitionMode);
  list->SetPageSize(kQuickJoinPageSize);
  list->SetPageIndex(1);
  list->SetJoinFilter(1);
  list->SetRoomLevel(GetInstalledLevelDataVersion());
  list->SetMapId(mapId);
  // A refused send answers at once and finds no rooms of its own.
  list->SendWith([](bool) { GetSharedInstance()->TryJoinListedRoom(); });
}

void GameUI_netInterface::TryJoinListedRoom() {
  m_bAutomatic = true;
  CGameHttp_roomList* list = CGameHttp_roomList::GetSharedInstance();
  const std::vector<SRoomListRow> rooms = list->GetRooms();
  if (rooms.empty()) {
    CreateRoom(m_nCompetitionMode, m_nLevelId, true);
    return;
  }
  // The row leaves the list before its result is known, so every retry meets a different room and
  // the chain must end. Rows A, B, C are tried as C, B, A, and the next step finds the list empty
  // and creates a room.
  const SRoomListRow room = rooms.back();
  list->RemoveRoom(rooms.size() - 1);
  const int result = GLI_EnterRoom(room.m_PsIp.c_str(), ListedPort(room.m_nPsPort), EnterParamOf(room), 0);
  // An immediate failure stops the chain with a box; only a refusal through joinRoomCallBack moves
  // on to the next row. This object is passed along so that OnMsgBoxResult can close the
  // auto-match dialog afterwards.
  if (result != 0) ShowEnterRoomError(1, result, this);
}

void GameUI_netInterface::joinRoomCallBack(int err) {
  ShowHttpWaiting(0);
  if (err == 0) {
    OpenRoomScene();
    return;
  }
  ReportRoomFlowError("joinRoomCallBack(err=%d)", err);
  if (m_bAutomatic) {
    DeferNextTry(true);
  } else {
    ShowEnterRoomError(0, err, nullptr);
  }
}

std::vector<int> GameUI_netInterface::OpenCompetitionModes() {
  std::vector<int> open;
  for (const auto& mode : OpenRoomBattleModes()) open.push_back(mode.second);
  return open;
}

std::vector<int> GameUI_netInterface::CompetitionModeLevels(int competitionMode) {
  return GLI_ListCompetitionModeLevels(competitionMode);
}

void GameUI_netInterface::TellCreateRoomFailed(const char* log, const char* notification) {
  // Passed as an argument, not as the format, so a percent sign in the text stays harmless.
  GameLog("%s", log);
  ShowHttpWaiting(0);
  if (m_bAutomatic) PostToAutoMatch(notification);
}

// A given level is taken as it is, whatever the mode. Otherwise the mode is settled first, because
// the levels to draw from depend on it. (-1, -1) draws both and raises both flags, (2, -1) draws
// only a level of mode 2, and (2, 57) draws nothing. The results overwrite the -1 values, so a
// retry on another server keeps the same level.
bool GameUI_netInterface::DrawModeAndLevel() {
  if (m_nLevelId != -1) return true;
  m_bLevelRandom = true;
  if (m_nCompetitionMode == -1) {
    m_bModeRandom = true;
    const std::vector<int> modes = OpenCompetitionModes();
    if (modes.empty()) {
      TellCreateRoomFailed("error: <GameUI_netInterface> roll Competion Mode failed",
                           "game_event_CreateRoomFaild_NoHaveValidLevel");
      return false;
    }
    // The empty check above is needed: with no modes the upper bound would be -1. Three modes give
    // the bounds 0 and 2.
    m_nCompetitionMode = modes[static_cast<size_t>(PickUniformIndex(0, static_cast<int>(modes.size()) - 1))];
  }
  const std::vector<int> levels = CompetitionModeLevels(m_nCompetitionMode);
  if (levels.empty()) {
    TellCreateRoomFailed("error: <GameUI_netInterface> roll game level failed",
                         "game_event_CreateRoomFaild_NoHaveValidLevel");
    return false;
  }
  m_nLevelId = levels[static_cast<size_t>(PickUniformIndex(0, static_cast<int>(levels.size()) - 1))];
  return true;
}

void GameUI_netInterface::CreateRoom(int competitionMode, int levelId, bool automatic) {
  m_bAutomatic = automatic;
  m_nCompetitionMode = competitionMode;
  m_nLevelId = levelId;
  // DrawModeAndLevel only ever raises these flags, so they must be lowered here or an earlier
  // random creation would mark this one as random too.
  m_bLevelRandom = false;
  m_bModeRandom = false;
  if (!DrawModeAndLevel()) return;
  CGameHttp_freePSList* servers = CGameHttp_freePSList::GetSharedInstance();
  // A failed or refused send finds no servers and says so.
  servers->ClearCache();
  servers->SendWith([](bool) { GetSharedInstance()->CreateRoomOnFreeServer(); });
}

void GameUI_netInterface::CreateRoomOnFreeServer() {
  CGameHttp_freePSList* list = CGameHttp_freePSList::GetSharedInstance();
  const std::vector<SFreeRoomServer> servers = list->GetServers();
  if (servers.empty()) {
    ShowHttpWaiting(0);
    if (m_bAutomatic) {
      PostToAutoMatch("game_event_CreateRoomFaild_NoHaveFreePS");
    } else {
      ShowErrorBox(kPlainBoxTag, nullptr, kNoFreeServerCode, "GAME_UI_CREATEROOM_MSG_FAILED");
    }
    return;
  }
  // Taken off the list before the attempt, so a retry after a full server reaches another one and
  // the empty list above ends the chain.
  const SFreeRoomServer server = servers.back();
  list->RemoveServer(servers.size() - 1);
  const SRoomCreateSettings& settings = SRoomCreateSettings::Shared();
  SRoomCreateParam param;
  param.m_nLevelId = m_nLevelId;
  param.m_bTeamBalance = settings.m_bTeamBalance ? 1 : 0;
  param.m_bAimAssist = settings.m_bAimAssist ? 1 : 0;
  // The settings can hold a password text while the switch is off; it is sent only with the switch
  // on.
  if (settings.m_bPasswordOn) {
    CUITexts::CopyWhole(param.m_szPassword, sizeof param.m_szPassword, settings.m_Password.c_str());
  }
  param.m_bLevelChoiceA = m_bLevelRandom ? 1 : 0;
  param.m_bLevelChoiceB = m_bModeRandom ? 1 : 0;
  const int result = GLI_CreateRoom(server.m_Ip.c_str(), ListedPort(server.m_nPort), param, 0);
  ShowHttpWaiting(0);
  if (result != 0) {
    ReportRoomFlowError("GLI_CreateRoom(err=%d)", result);
    ShowErrorBox(kPlainBoxTag, nullptr, result, "GAME_UI_CREATEROOM_MSG_FAILED");
  }
}

// Codes 1 to 8 share one text; 0, negative codes and those above 12 get the unknown text.
// createRoomCallBack retries on 11 instead of showing it, so the text for 11 serves only direct
// callers.
const char* GameUI_netInterface::CreateRoomErrorKey(int code) {
  if (code >= 1 && code <= 8) return "MSG_CONTENT_RTMP_ERR_MISC";
  switch (code) {
    case 9:
      return "MSG_CONTENT_RTMP_ERR_SESSION_FULL";
    case 10:
      return "MSG_CONTENT_RTMP_ERR_SESSION_PASSWORD";
    case 11:
      return "MSG_CONTENT_RTMP_ERR_SERVER_FULL";
    case 12:
      return "MSG_CONTENT_RTMP_ERR_SERVER_INVALID_VERSION";
    default:
      return "MSG_CONTENT_RTMP_UNKNOWN";
  }
}

void GameUI_netInterface::ShowCreateRoomFailed(int code) {
  ShowErrorBox(kPlainBoxTag, nullptr, code, CreateRoomErrorKey(code));
}

void GameUI_netInterface::createRoomCallBack(int err) {
  if (err == 0) {
    OpenRoomScene();
    return;
  }
  ReportRoomFlowError("createRoomCallBack(err=%d)", err);
  // A full server is the one answer that leads to another try. With servers A and B, B is asked
  // first; if it answers 11, A follows on the next frame, and if A is full too, the empty list is
  // reported. Any other error ends the creation with its box.
  if (err == kServerFullResult) {
    DeferNextTry(false);
  } else {
    ShowCreateRoomFailed(err);
  }
}

int GameUI_netInterface::socketDisconnect(int err) {
  ReportRoomFlowError("socketDisconnect(err=%d)", err);
  ShowErrorBox(kDisconnectBoxTag, this, err, "GameHttp_message_disconnect");
  return 0;
}

// The button pressed makes no difference; the tag alone decides. Boxes with kPlainBoxTag need no
// follow-up.
void GameUI_netInterface::OnMsgBoxResult(CGameUI_messagebox*, int, int tag, int) {
  if (tag == kDisconnectBoxTag) {
    GLI_Disconnect(0);
    ReplaceRunningScene(kScreenCover);
  } else if (tag == kEnterErrorBoxTag && IsAutoMatchDialogOpen()) {
    cocos2d::CCDirector::sharedDirector()->popScene();
  }
}

void GameUI_netInterface::DeferNextTry(bool join) {
  (join ? m_bJoinPending : m_bCreatePending) = true;
  // Interval 0 fires on the next frame, and RunDeferredTry unschedules itself, which makes this a
  // single shot.
  cocos2d::CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
      schedule_selector(GameUI_netInterface::RunDeferredTry), this, 0.0f, false);
}

void GameUI_netInterface::RunDeferredTry(float) {
  // Unscheduling and clearing the flags come before the tries: a try that defers again would
  // otherwise have its new schedule or flag wiped out.
  cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
      schedule_selector(GameUI_netInterface::RunDeferredTry), this);
  const bool join = m_bJoinPending;
  const bool create = m_bCreatePending;
  m_bJoinPending = false;
  m_bCreatePending = false;
  if (join) TryJoinListedRoom();
  if (create) CreateRoomOnFreeServer();
}

const char* GameUI_netInterface::RoomScreenFor(int gameMode) {
  if (gameMode == kGameModeMPVS) return kScreenRoomVS;
  if (gameMode == kGameModeMPCooperation) return kScreenRoomCP;
  return nullptr;
}

void GameUI_netInterface::OpenRoomScene() {
  // Relies on the room record already holding the joined room's game mode. For a mode without a
  // room screen the running scene stays.
  if (const char* name = RoomScreenFor(g_RoomInfo.m_eGameMode)) ReplaceRunningScene(name);
}

void GameUI_netInterface::ChangeRoomLevel(int levelId) {
  if (levelId != -1) {
    GLI_SetRoomLevel(levelId);
    return;
  }
  // Rotation happens only in a room with the level-choice flag and only for local role 0; in other
  // cases no level is sent.
  if ((g_RoomInfo.m_uFlags & kRoomFlagLevelChoiceA) == 0 || GLI_GetLocalRoomRole() != 0) return;
  const bool rotateMode = (g_RoomInfo.m_uFlags & kRoomFlagLevelChoiceB) != 0;
  int next = g_RoomInfo.m_nLevelId;
  const std::vector<int> levels = CompetitionModeLevels(g_RoomInfo.m_eCompetitionMode);
  bool nextMode = false;
  if (levels.size() >= 2) {
    // With levels 10, 20, 30, level 20 leads to 30. Level 30 wraps to 10, or asks for the next
    // mode when modes rotate. A current level that is not in the list runs past the end and is
    // treated like the last one.
    size_t at = 0;
    while (at < levels.size() && levels[at] != next) ++at;
    if (at + 1 < levels.size()) {
      next = levels[at + 1];
    } else if (!rotateMode) {
      next = levels.front();
    } else {
      nextMode = true;
    }
  } else {
    // With fewer than two levels there is nothing to step to: either the mode changes or the
    // current level is sent again.
    nextMode = rotateMode;
  }
  if (nextMode) {
    const std::vector<int> modes = OpenCompetitionModes();
    int mode = modes.empty() ? -1 : modes.front();
    if (modes.size() >= 2) {
      // The modulo closes the circle: in modes 3, 5, 8, mode 5 leads to 8 and 8 back to 3. If the
      // current mode is no longer open, the first open one stays chosen.
      for (size_t i = 0; i < modes.size(); ++i) {
        if (modes[i] == g_RoomInfo.m_eCompetitionMode) mode = modes[(i + 1) % modes.size()];
      }
    }
    const std::vector<int> modeLevels = mode != -1 ? CompetitionModeLevels(mode) : std::vector<int>();
    // A mode without open levels leaves the current level in place, so the call below still has a
    // level to send.
    if (!modeLevels.empty()) next = modeLevels.front();
  }
  GLI_SetRoomLevel(next);
}
