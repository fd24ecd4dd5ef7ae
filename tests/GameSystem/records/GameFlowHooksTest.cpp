/*
 * Runs the game-flow hooks, which are free functions, and checks what they send to the room, the
 * battle, the server and the user interface. The recording doubles write one line per call into
 * the shared list m_calls, so a test can check content and order together. Server requests stay
 * open until CompleteAll answers them, which lets a test look at the state before and after the
 * answer. Mode and Rules set what a hook reads and have to come before it, and m_calls is cleared
 * between steps that are compared separately.
 */
#include <gtest/gtest.h>

#include "GameSystem/records/RecordFixture.h"
#include "GameSystem/src/system/hooks/GameFlowHooks.h"

namespace {

class GameFlowHooksTest : public RecordTest {
 protected:
  void SetUp() override {
    RecordTest::SetUp();
    // Stored after the base set-up, so nothing done there can overwrite them. They point at
    // members of the fixture and are valid only as long as the test object lives.
    g_GameNeighbours.room = &m_room;
    g_GameNeighbours.battle = &m_battleNeighbours;
  }
  // Rules of the kind on the level.
  void Rules(int32_t type, int32_t levelId) {
    // ReportFightEnd does nothing while this flag is false. It stays set, so a later call of Rules
    // only swaps the type and the level.
    m_battle.m_bRules = true;
    m_battle.m_Rules.m_nType = type;
    m_battle.m_Rules.m_nLevelId = levelId;
  }
  void Mode(int mode) { ActiveGameSystem()->SetGameMode(mode); }

  // Both doubles get the list that belongs to the base class, so room and battle calls fall in one
  // sequence with those to the server and the user interface.
  CRecordingRoom m_room{&m_calls};
  CRecordingBattle m_battleNeighbours{&m_calls};
};

TEST_F(GameFlowHooksTest, TheFightEndReportsCommitsAndPostsTheMultiplayerScore) {
  Mode(CGameSystem::kModeMultiPlayerVS);
  Rules(100, 1006);
  m_pMine->m_Role.m_nPendingExp = 120;
  // Runs when the hook calls ApplyRulesResults and fills the record at that moment. The scores are
  // posted afterwards and can therefore hold these numbers: board 0 gets 6, equal to the coop
  // combo, and board 2 gets 9, equal to the kills 7 + 2.
  m_battle.m_ApplyResults = [](SWebSavePlayerData* record) {
    SFightStat& versus = record->m_Stats.m_aBlocks[SWebSaveStatInfo::kMultiFight];
    SFightStat& coop = record->m_Stats.m_aBlocks[SWebSaveStatInfo::kMultiCoop];
    versus.m_nWins = 2;
    versus.m_nTies = 1;
    versus.m_nKills = 7;
    coop.m_nLosses = 1;
    coop.m_nKills = 2;
    coop.m_nMaxCombo = 6;
  };
  ReportFightEnd();
  // The order matters: the results must be in the record before the server request, the settings
  // and the boards go out.
  EXPECT_EQ(m_calls, (CallList{"battle ApplyRulesResults", "server FightEnd 1", "server SaveSetting",
                               "server UpdateTaskTarget -1", "ui RefreshPlayerBar", "board 1 2", "board 0 6",
                               "board 2 9", "board 3 9"}));
  EXPECT_EQ(m_pMine->m_Role.GetExp(), 120) << "committed";
  EXPECT_EQ(m_pMine->m_Role.GetLevel(), 2);
}

TEST_F(GameFlowHooksTest, TheFightEndRequestFollowsTheModeAndTheRules) {
  struct SCase {
    int mode;
    int32_t rulesType;
    const char* request;  // null: none
  };
  // The number after FightEnd depends on the mode: 0 campaign, 1 cooperation, 2 arena challenge
  // with rules type 11, 3 arena versus with type 10. The last two modes send no such request.
  const SCase cases[] = {
      {CGameSystem::kModeCampaign, 0, "server FightEnd 0"},
      {CGameSystem::kModeMultiPlayerCooperation, 0, "server FightEnd 1"},
      {CGameSystem::kModeArenaChallenge, 11, "server FightEnd 2"},
      {CGameSystem::kModeArenaVS, 10, "server FightEnd 3"},
      {CGameSystem::kModeArenaCooperation, 0, nullptr},
      {CGameSystem::kModeSinglePlayerOffline, 0, nullptr},
  };
  for (const SCase& c : cases) {
    Mode(c.mode);
    Rules(c.rulesType, 1001);
    // Without this the calls of earlier rows would pile up, and the counts of 1 and 4 below would
    // fail from the second row on.
    m_calls.clear();
    ReportFightEnd();
    EXPECT_EQ(CallsStartingWith("server FightEnd"), c.request != nullptr ? CallList{c.request} : CallList{})
        << c.mode;
    // The settings, targets and leaderboards go out whatever the mode.
    EXPECT_EQ(CallsStartingWith("server SaveSetting").size(), 1u) << c.mode;
    EXPECT_EQ(CallsStartingWith("board ").size(), 4u) << c.mode;
  }
  // A level whose fights are not reported, or no rules: nothing at all.
  Rules(0, 1004);
  m_calls.clear();
  ReportFightEnd();
  m_battle.m_bRules = false;
  ReportFightEnd();
  EXPECT_TRUE(m_calls.empty());
}

TEST_F(GameFlowHooksTest, TheFightStartIsReportedByModeAndCompetition) {
  struct SCase {
    int mode;
    int32_t level;
    const char* request;
  };
  // Mode and level decide together. Level 1003 sends a start in arena versus but none in arena
  // challenge.
  const SCase cases[] = {
      {CGameSystem::kModeArenaVS, 1002, nullptr},  // competition mode 5, not 10
      {CGameSystem::kModeArenaVS, 1003, "server FightStart 3 1003"},
      {CGameSystem::kModeCampaign, 1001, "server FightStart 0 1001"},
      {CGameSystem::kModeMultiPlayerVS, 1006, "server FightStart 1 1006"},
      {CGameSystem::kModeArenaChallenge, 1003, nullptr},  // needs competition 11
      {CGameSystem::kModeCampaign, 1004, nullptr},  // not reported
      {CGameSystem::kModeSinglePlayerOffline, 1001, nullptr},
  };
  for (const SCase& c : cases) {
    Mode(c.mode);
    m_calls.clear();
    ReportFightStart(c.level);
    // Compares the whole list, so a row without a request must cause no call whatsoever.
    EXPECT_EQ(m_calls, c.request != nullptr ? CallList{c.request} : CallList{}) << c.mode << " " << c.level;
  }
  // The start notes the experience as it stands, 77, and drops the 9 coins still pending from
  // before.
  m_pMine->m_Role.SetExp(77);
  m_pMine->m_Role.m_PendingCoins.Set(9);
  Mode(CGameSystem::kModeCampaign);
  ReportFightStart(1001);
  EXPECT_EQ(GetFightStartExperience(), 77);
  EXPECT_EQ(m_pMine->m_Role.m_PendingCoins.Get(), 0) << "a new fight starts clean";
}

TEST_F(GameFlowHooksTest, TheBattleReportCode) {
  struct SCase {
    int mode;
    int32_t type;
    int32_t result;
    int32_t winner;
    int code;
  };
  // In the campaign rows the result decides the code: 1 gives 1, 5 gives 2, 2 gives 0. In the
  // versus rows the result stays 0, and arena versus with winner side 2 gives 12.
  const SCase cases[] = {
      {CGameSystem::kModeCampaign, 0, 1, 0, 1},       {CGameSystem::kModeCampaign, 0, 5, 0, 2},
      {CGameSystem::kModeCampaign, 0, 2, 0, 0},       {CGameSystem::kModeMultiPlayerVS, 100, 0, 0, 3},
      {CGameSystem::kModeArenaVS, 10, 0, 2, 12},
  };
  for (const SCase& c : cases) {
    Mode(c.mode);
    Rules(c.type, 1001);
    // Rules leaves these two fields alone, so they are written for each row; otherwise the values
    // of the row before would remain.
    m_battle.m_Rules.m_nResult = c.result;
    m_battle.m_Rules.m_nWinnerSide = c.winner;
    m_calls.clear();
    NotifyUI_ShowBattleReport();
    EXPECT_EQ(m_calls, (CallList{"ui ShowBattleReport " + std::to_string(c.mode) + " " + std::to_string(c.code)}));
  }
}

TEST_F(GameFlowHooksTest, LoadingALevelSpendsItsStaminaFirst) {
  m_room.m_nRoomLevel = 1001;
  m_pMine->m_Role.m_nPower = 100;
  EAI_OnLoadLevel(true);
  // The load stops here: no room call is made until the server has answered the stamina request.
  EXPECT_EQ(m_calls, (CallList{"ui RefreshPlayerBar", "server UseFatigue 101 100"}));
  m_calls.clear();
  // The answer resumes the load. As owner the player first tells the others, then sets the own
  // state and last the room status.
  m_requests.CompleteAll(true);
  EXPECT_EQ(m_calls, (CallList{"room SendLoadLevelToAll", "room SetLocalPlayerState 3", "room SetRoomStatus 2"}));
  EXPECT_EQ(m_console.m_Lines.back(), "本地是主机，同步开始加载场景\n");
  // Its own loading scene follows half a second later.
  EXPECT_FLOAT_EQ(ActiveGameSystem()->GetLevelLoadDelay(), 0.5f);
  // Takes back the countdown of the first load so that it does not carry over into the next
  // attempt.
  ActiveGameSystem()->SetLevelLoadDelay(-1.0f);
  // Refused by the server: nothing loads.
  m_calls.clear();
  EAI_OnLoadLevel(true);
  m_requests.CompleteAll(false);
  EXPECT_TRUE(CallsStartingWith("room ").empty());
  EXPECT_EQ(m_console.m_Lines.back(), "EAI_OnLoadLevel:体力值不足的提示，需要提示体力购买UI\n");
  // Short of stamina: nothing is sent.
  m_pMine->m_Role.m_nPower = 0;
  m_calls.clear();
  EAI_OnLoadLevel(true);
  EXPECT_TRUE(CallsStartingWith("server ").empty());
}

TEST_F(GameFlowHooksTest, APlayerWhoDoesNotOwnTheRoomWaitsForTheOwner) {
  m_room.m_bOwner = false;
  m_room.m_bLocalRoomPlayer = true;
  m_room.m_nRoomLevel = 1006;  // real-time: spent without waiting
  m_pMine->m_Role.m_nPower = 100;
  // In this state the attempt leads to no room call, although the level does not wait for the
  // server.
  m_room.m_nLocalState = 1;  // Prepare
  EAI_OnLoadLevel(true);
  EXPECT_TRUE(CallsStartingWith("room ").empty());
  m_room.m_nLocalState = 2;  // Ready
  m_requests.CompleteAll(true);
  EAI_OnLoadLevel(true);
  // The list has not been cleared since the start, so this one entry covers both attempts and the
  // answer between them. Telling the others and setting the room status belong to the owner's
  // path.
  EXPECT_EQ(CallsStartingWith("room "), (CallList{"room SetLocalPlayerState 3"}));
  EXPECT_FLOAT_EQ(ActiveGameSystem()->GetLevelLoadDelay(), 0.5f) << "the loading scene follows";
  ActiveGameSystem()->SetLevelLoadDelay(-1.0f);
  m_requests.CompleteAll(true);
  EAI_OnLoadLevel(false);
  // Counted over the whole test: exactly one opening in spite of several calls of the hook.
  EXPECT_EQ(CallsStartingWith("ui OpenLevelLoadingScene").size(), 1u);
  // Offline there is no online record: nothing loads.
  m_store.LogOut();
  m_calls.clear();
  EAI_OnLoadLevel(false);
  EXPECT_TRUE(m_calls.empty());
}

TEST_F(GameFlowHooksTest, ForwardersReachTheUserInterface) {
  // Set on purpose: a rules state by itself does not make the battle count as playing.
  m_battleNeighbours.m_nRulesState = 3;
  EXPECT_FALSE(IsBattlePlaying()) << "no battle state";
  NotifyUI_CreateRoomResult(4);
  NotifyUI_RoomUpdate();
  NotifyUI_ChangeTeamError(2);
  NotifyUI_SocketDisconnected(1);
  // A null text is dropped, which is why the list below holds a single ShowFloatText.
  NotifyUI_ShowFloatText(nullptr);
  NotifyUI_ShowFloatText("+10");
  EXPECT_EQ(m_calls, (CallList{"ui OnCreateRoomResult 4", "ui NotifyRoomUpdate", "ui ShowChangeTeamError 2",
                               "ui NotifySocketDisconnected 1", "ui ShowFloatText +10"}));
  EXPECT_EQ(ResolveVideoName(42), 42);
}

}  // namespace
