/*
 * Carries a level from its load request through the fight's start and end to the battle report,
 * working on the player's record and the services in g_GameNeighbours. Loading in a room takes two
 * passes: EAI_OnLoadLevel(true) asks for the stamina, the answer reaches ContinueLevelLoad, which
 * sets a delay on the game system, and the later EAI_OnLoadLevel(false) opens the loading scene.
 * ReportFightStart clears the battle data and keeps the experience; ReportFightEnd writes the
 * results into the record, then commits them. The NotifyUI functions hand their values to the UI
 * bridge and do nothing without one.
 */
#include "GameSystem/src/system/hooks/GameFlowHooks.h"

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/IGameServerRequests.h"
#include "GameSystem/src/system/hooks/IGameUIBridge.h"
#include "GameSystem/src/system/hooks/IRecordBattle.h"
#include "GameSystem/src/system/hooks/IRoomServices.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/levels/LevelTableReaders.h"
#include "GameSystem/src/tables/TableStatus.h"

namespace {

// Room player states and room states.
constexpr int32_t kPlayerReady = 2;
constexpr int32_t kPlayerLoading = 3;
constexpr int32_t kRoomWaiting = 2;
constexpr int32_t kRulesPlaying = 3;
// Competition modes (rules kinds).
constexpr int32_t kRulesArenaVersus = 10;
constexpr int32_t kRulesArenaHero = 11;
constexpr int32_t kRulesDeathMatch = 100;
// From the room's Loading to its loading scene.
constexpr float kLevelLoadDelay = 0.5f;

// Written by ReportFightStart and kept after the fight ends, so it holds until the next reported
// start; 0 before the first.
int64_t g_nFightStartExperience = 0;

SWebSavePlayerData* MyOnlineRecord() {
  CWebSaveSystem* store = GetWebSaveSystem();
  return store != nullptr ? store->GetMyOnlinePlayerDataPtr() : nullptr;
}

int GameMode() { return ActiveGameSystem()->GetGameMode(); }

bool IsRealTimeMode(int mode) {
  return mode == CGameSystem::kModeMultiPlayerVS || mode == CGameSystem::kModeMultiPlayerCooperation;
}

// The level row with its report flag (column 3); false when the fights of
// the level are not reported.
bool ReadReportedLevel(int32_t levelId, SLevelInfoDesc* level) {
  // The flag is read only after the row was filled; a level that cannot be read counts as not
  // reported.
  return FillLevelInfoDesc(RecordTables(), levelId, level) == kTableOk && level->m_eGameMode2 != 0;
}

void OpenLoadingScene() {
  if (IGameUIBridge* ui = g_GameNeighbours.ui) ui->OpenLevelLoadingScene();
}

// The load goes on once the stamina is taken (or none was to be taken).
void ContinueLevelLoad(bool spend) {
  IRoomServices* room = g_GameNeighbours.room;
  // Without a room this device is the whole room.
  if (room == nullptr) {
    OpenLoadingScene();
    return;
  }
  if (room->IsLocalRoomOwner()) {
    // Second pass: the room was told in the first, so only the scene is left to open.
    if (!spend) {
      OpenLoadingScene();
      return;
    }
    // First pass of the owner: the others are told to load, then this player and the room change
    // state. The scene does not open here.
    room->SendLoadLevelToAll();
    ConsolePrintf(IDebugConsole::Get(), 1, "本地是主机，同步开始加载场景\n");
    room->SetLocalPlayerState(kPlayerLoading);
    room->SetRoomStatus(kRoomWaiting);
    // The loading scene opens once the timer runs out (EAI_OnLoadLevel(false)).
    ActiveGameSystem()->SetLevelLoadDelay(kLevelLoadDelay);
    return;
  }
  int32_t state = 0;
  // A guest whose state cannot be read does nothing, in either pass.
  if (!room->GetLocalPlayerState(&state)) return;
  if (!spend) {
    OpenLoadingScene();
  } else if (state == kPlayerReady) {
    // Only a ready player moves on to loading, so a call that finds the player already loading
    // does not set the delay again.
    room->SetLocalPlayerState(kPlayerLoading);
    ActiveGameSystem()->SetLevelLoadDelay(kLevelLoadDelay);
  }
}

void PrintShortOfStamina() {
  ConsolePrintf(IDebugConsole::Get(), 1, "EAI_OnLoadLevel:体力值不足的提示，需要提示体力购买UI\n");
}

void PostLeaderboards(const SWebSavePlayerData& record) {
  IGameReporting* reporting = g_GameNeighbours.reporting;
  if (reporting == nullptr) return;
  const SWebSaveStatInfo& stats = record.m_Stats;
  const SFightStat& versus = stats.m_aBlocks[SWebSaveStatInfo::kMultiFight];
  const SFightStat& coop = stats.m_aBlocks[SWebSaveStatInfo::kMultiCoop];
  // Widened to 64 bits before adding, so two large counts cannot overflow; ClampToInt32 brings the
  // sum back to the size the board takes.
  const int64_t kills = static_cast<int64_t>(versus.m_nKills) + coop.m_nKills;
  // A win counts 3, a tie 2 and a loss 1, in both kinds of fight. With 4 wins, 1 tie and 2 losses
  // in versus and 1 win and 3 losses in cooperation, the score is 2 + 3 * 5 + 2 * 1 + 3 = 22.
  const int64_t score = static_cast<int64_t>(versus.m_nLosses) + 3 * (static_cast<int64_t>(versus.m_nWins) + coop.m_nWins) +
                        2 * (static_cast<int64_t>(versus.m_nTies) + coop.m_nTies) + coop.m_nLosses;
  reporting->ReportLeaderboardScore(IGameReporting::kBoardRankLevel, record.m_Role.GetLevel());
  reporting->ReportLeaderboardScore(IGameReporting::kBoardMaxCombos, stats.GetBestMaxCombo());
  reporting->ReportLeaderboardScore(IGameReporting::kBoardMultiplayerKills, ClampToInt32(kills));
  reporting->ReportLeaderboardScore(IGameReporting::kBoardMultiplayerScores, ClampToInt32(score));
}

}  // namespace

void EAI_OnLoadLevel(bool spend) {
  SWebSavePlayerData* mine = MyOnlineRecord();
  if (mine == nullptr) return;
  if (!spend) {
    // The delayed second pass asks for no stamina, as the first pass has already taken it.
    ContinueLevelLoad(false);
    return;
  }
  IRoomServices* room = g_GameNeighbours.room;
  // Without a room there is no level to name, and -1 goes into the stamina request.
  const int32_t levelId = room != nullptr ? room->GetRoomLevel() : -1;
  // The stamina request answers on a later frame; the game runs on
  // meanwhile and the level loads only when the stamina was taken.
  const bool accepted = mine->m_Role.UseFatigueForLevel(levelId, [](bool success) {
    // The callback captures nothing because it can run after this function has returned;
    // ContinueLevelLoad looks the room up again, which may have gone meanwhile.
    if (success) {
      ContinueLevelLoad(true);
    } else {
      PrintShortOfStamina();
    }
  });
  // Covers a request turned down at once; one that was accepted and then fails prints from the
  // callback.
  if (!accepted) PrintShortOfStamina();
}

void ReportFightStart(int32_t levelId) {
  SLevelInfoDesc level;
  if (!ReadReportedLevel(levelId, &level)) return;
  SWebSavePlayerData* mine = MyOnlineRecord();
  if (mine == nullptr) return;
  mine->ClearBattleData();
  // Stored before the server requests are looked up, so the starting experience is right even when
  // no request can be sent.
  g_nFightStartExperience = mine->m_Role.GetExp();
  IGameServerRequests* requests = g_GameNeighbours.serverRequests;
  if (requests == nullptr) return;
  const int mode = GameMode();
  // An arena start needs both the game mode and the level's competition mode to match. In
  // kModeArenaVS a level of mode 10 is sent as kFightArenaDeathMatch, while one of mode 100 sends
  // nothing.
  if (IsRealTimeMode(mode)) {
    requests->FightStart(IGameServerRequests::kFightMulti, levelId, nullptr);
  } else if (mode == CGameSystem::kModeArenaVS && level.m_nCompetitionMode == kRulesArenaVersus) {
    requests->FightStart(IGameServerRequests::kFightArenaDeathMatch, levelId, nullptr);
  } else if (mode == CGameSystem::kModeArenaChallenge && level.m_nCompetitionMode == kRulesArenaHero) {
    requests->FightStart(IGameServerRequests::kFightArenaChallenge, levelId, nullptr);
  } else if (mode == CGameSystem::kModeCampaign) {
    requests->FightStart(IGameServerRequests::kFightSingle, levelId, nullptr);
  }
}

void ReportFightEnd() {
  IRecordBattle* battle = g_GameNeighbours.recordBattle;
  SRulesView rules;
  SLevelInfoDesc level;
  CWebSaveSystem* store = GetWebSaveSystem();
  SWebSavePlayerData* mine = store != nullptr ? store->GetMyPlayerDataPtr() : nullptr;
  // The order of the tests matters: GetRules must fill the rules before their level id is used to
  // read the level.
  if (battle == nullptr || !battle->GetRules(&rules) || !ReadReportedLevel(rules.m_nLevelId, &level) ||
      mine == nullptr) {
    return;
  }
  // The end effects and the rules' results go into the record before the requests, the commit and
  // the leaderboards, which come after them in this order.
  mine->ApplyBattleEndEffects();
  battle->ApplyRulesResults(mine);
  IGameServerRequests* requests = g_GameNeighbours.serverRequests;
  if (requests != nullptr) {
    const int mode = GameMode();
    // The game mode decides first; what is neither real-time nor campaign goes by the type of the
    // rules, so type 11 ends as kFightArenaChallenge and type 10 as kFightArenaDeathMatch.
    if (IsRealTimeMode(mode)) {
      requests->FightEnd(IGameServerRequests::kFightMulti, nullptr);
    } else if (mode == CGameSystem::kModeCampaign) {
      requests->FightEnd(IGameServerRequests::kFightSingle, nullptr);
    } else if (rules.m_nType == kRulesArenaHero) {
      requests->FightEnd(IGameServerRequests::kFightArenaChallenge, nullptr);
    } else if (rules.m_nType == kRulesArenaVersus) {
      requests->FightEnd(IGameServerRequests::kFightArenaDeathMatch, nullptr);
    }
    requests->SaveSetting(nullptr);
    requests->UpdateTaskTarget(IGameServerRequests::kAllGoals, nullptr);
  }
  mine->SaveUsedUnits();
  mine->CommitBattleResults();
  NotifyUI_RefreshPlayerBar();
  // Last, so that the boards are filled from the record as it stands after the commit.
  PostLeaderboards(*mine);
}

void NotifyUI_ShowBattleReport() {
  IRecordBattle* battle = g_GameNeighbours.recordBattle;
  SRulesView rules;
  if (battle == nullptr || !battle->GetRules(&rules)) return;
  const int mode = GameMode();
  int code = 0;
  // Outside the arena and versus modes the code comes from the rules' result: 1 gives 1, 4 to 7
  // give 2, and another value, such as 3, leaves 0. In those modes it is the player's relation to
  // the leader in a death match, else the team of the winning side.
  if (mode != CGameSystem::kModeArenaChallenge && mode != CGameSystem::kModeArenaVS &&
      mode != CGameSystem::kModeMultiPlayerVS) {
    if (rules.m_nResult == 1) code = 1;
    if (rules.m_nResult >= 4 && rules.m_nResult <= 7) code = 2;
  } else if (rules.m_nType == kRulesDeathMatch) {
    code = battle->GetDMLeaderRelation();
  } else {
    code = battle->GetTeamOfSide(rules.m_nWinnerSide);
  }
  if (IGameUIBridge* ui = g_GameNeighbours.ui) ui->ShowBattleReport(mode, code);
}

bool IsBattlePlaying() {
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  // The rules' state is asked for only while a record battle runs and the battle side is
  // installed; otherwise the answer is false.
  return IsRecordBattleRunning() && battle != nullptr && battle->GetRulesState() == kRulesPlaying;
}

int64_t GetFightStartExperience() { return g_nFightStartExperience; }

void NotifyUI_RefreshPlayerBar() {
  if (IGameUIBridge* ui = g_GameNeighbours.ui) ui->RefreshPlayerBar();
}

void NotifyUI_NewMessage() {
  if (IGameUIBridge* ui = g_GameNeighbours.ui) ui->NotifyNewMessage();
}

void NotifyUI_CreateRoomResult(int error) {
  if (IGameUIBridge* ui = g_GameNeighbours.ui) ui->OnCreateRoomResult(error);
}

void NotifyUI_RoomUpdate() {
  if (IGameUIBridge* ui = g_GameNeighbours.ui) ui->NotifyRoomUpdate();
}

void NotifyUI_ChangeTeamError(int code) {
  if (IGameUIBridge* ui = g_GameNeighbours.ui) ui->ShowChangeTeamError(code);
}

void NotifyUI_SocketDisconnected(int error) {
  if (IGameUIBridge* ui = g_GameNeighbours.ui) ui->NotifySocketDisconnected(error);
}

void NotifyUI_ShowFloatText(const char* text) {
  if (text == nullptr) return;
  if (IGameUIBridge* ui = g_GameNeighbours.ui) ui->ShowFloatText(text);
}

// Takes the key of a language text, unlike NotifyUI_ShowFloatText, which takes the text itself.
void NotifyUI_ShowToast(const char* textKey) {
  if (textKey == nullptr) return;
  if (IGameUIBridge* ui = g_GameNeighbours.ui) ui->ShowToastText(textKey);
}

int32_t ResolveVideoName(int32_t value) { return value; }
