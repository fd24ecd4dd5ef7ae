// The score chart during the depot battle with bots on both teams, opened
// through the bridge as the HUD opens it and closed by its keys: paused in a
// campaign battle and not in a real-time one, one list or two by the rules,
// and lists that follow the battle frame by frame.
#include <gtest/gtest.h>

#include <vector>

#include "GameSystem/src/player/CPlayerManager.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "UI/src/widgets/CGameUI_PlayerInfo.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "ios_gl/report/CChartBattleTest.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/report/CCellContext.h"
#include "screens/report/CGameUI_Dialog_InBattle_Chart.h"

namespace {

using InBattleChart = CGameUI_Dialog_InBattle_Chart;

constexpr int kChartTeamRules = 103;
constexpr int kChartPlainRules = 5;

class InBattleChartTest : public CChartBattleTest {
 protected:
  // The chart as the HUD opens it, its fade run; null when it did not open.
  InBattleChart* OpenChart(int mode, int rulesType, int closeOnBack = 1) {
    System().SetGameMode(mode);
    OpenInBattleChart(mode, rulesType, closeOnBack);
    RunUntil([] { return Running() != nullptr; });
    // The first frame after the fade fills the lists.
    Frames(1);
    return Running();
  }
  static InBattleChart* Running() {
    cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    if (scene == nullptr || scene->getTag() != InBattleChart::kSceneTag || scene->getChildrenCount() == 0)
      return nullptr;
    return dynamic_cast<InBattleChart*>(scene->getChildren()->objectAtIndex(0));
  }
  bool Paused() { return System().IsPaused() != 0; }
};

TEST_F(InBattleChartTest, InACampaignBattleItPausesTheGameUntilItClosesAndListsEveryoneOnce) {
  ASSERT_EQ(AddBots(2), 2);
  InBattleChart* chart = OpenChart(CGameSystem::kModeCampaign, kChartPlainRules);
  ASSERT_NE(chart, nullptr);
  EXPECT_TRUE(BattleUIState().chartOpen);
  EXPECT_TRUE(Paused());
  EXPECT_EQ(chart->GetRedList(), nullptr);
  EXPECT_EQ(chart->GetBlueList(), nullptr);
  EXPECT_EQ(RowUids(chart->GetSingleList()), (std::vector<int64_t>{kMyUid, kFirstBotUid, kFirstBotUid + 1}));
  // While it shows, the bridge opens no second one.
  const unsigned scenes = cocos2d::CCDirector::sharedDirector()->getSceneCount();
  OpenInBattleChart(CGameSystem::kModeCampaign, kChartPlainRules, 1);
  Frames(10);
  EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getSceneCount(), scenes);
  EXPECT_EQ(Running(), chart);
  Key(9010);
  ASSERT_TRUE(RunUntil([] { return Running() == nullptr; }));
  EXPECT_FALSE(Paused());
  EXPECT_FALSE(BattleUIState().chartOpen);
}

TEST_F(InBattleChartTest, InARealTimeBattleTheMatchGoesOnAndTeamRulesListRedAndBlueApart) {
  ASSERT_EQ(AddBots(4), 4);
  InBattleChart* chart = OpenChart(CGameSystem::kModeMultiPlayerVS, kChartTeamRules);
  ASSERT_NE(chart, nullptr);
  EXPECT_FALSE(Paused());
  EXPECT_EQ(chart->GetSingleList(), nullptr);
  // The fighter and every other bot are blue (team 2).
  EXPECT_EQ(RowUids(chart->GetRedList()), (std::vector<int64_t>{kFirstBotUid + 1, kFirstBotUid + 3}));
  EXPECT_EQ(RowUids(chart->GetBlueList()), (std::vector<int64_t>{kMyUid, kFirstBotUid, kFirstBotUid + 2}));
  // Each of the closing keys.
  for (int key : {9011, 9020, 9021, 9060}) {
    Key(key);
    ASSERT_TRUE(RunUntil([] { return Running() == nullptr; })) << key;
    EXPECT_FALSE(BattleUIState().chartOpen) << key;
    ASSERT_NE(OpenChart(CGameSystem::kModeMultiPlayerVS, kChartTeamRules), nullptr) << key;
  }
  EXPECT_FALSE(Paused());
}

TEST_F(InBattleChartTest, APlayerWhoJoinsIsARowOnTheNextFrameAndNumbersFollowTheBattle) {
  ASSERT_EQ(AddBots(1), 1);
  InBattleChart* chart = OpenChart(CGameSystem::kModeMultiPlayerVS, kChartPlainRules);
  ASSERT_NE(chart, nullptr);
  ASSERT_EQ(RowUids(chart->GetSingleList()).size(), 2u);
  // A row's record lives with its cell: the rebuild lets go of it.
  CCellContext* before = Row(chart->GetSingleList(), 0);
  ASSERT_NE(before, nullptr);
  before->retain();
  ASSERT_EQ(AddBots(1), 1);
  Frames(1);
  EXPECT_EQ(before->retainCount(), 1u);
  EXPECT_NE(Row(chart->GetSingleList(), 0), before);
  before->release();
  EXPECT_EQ(RowUids(chart->GetSingleList()), (std::vector<int64_t>{kMyUid, kFirstBotUid, kFirstBotUid + 1}));
  Fighter()->GetStatistics().m_nDeaths = 4;
  Frames(1);
  EXPECT_EQ(Number(chart->GetSingleList(), 0, CCellContext::kDeaths), "4");
}

TEST_F(InBattleChartTest, APlayerWhoLeavesAsAnotherJoinsInTheSameFrameGivesTheNewPlayersRow) {
  ASSERT_EQ(AddBots(2), 2);
  InBattleChart* chart = OpenChart(CGameSystem::kModeMultiPlayerVS, kChartPlainRules);
  ASSERT_NE(chart, nullptr);
  ASSERT_EQ(RowUids(chart->GetSingleList()), (std::vector<int64_t>{kMyUid, kFirstBotUid, kFirstBotUid + 1}));
  // The first bot leaves; the next one joins in his seat: as many players.
  CPlayerManager* players = CPlayerManager::GetSingleton();
  std::vector<CActorPlayer*> bots;
  players->GetAIPlayers(&bots);
  ASSERT_EQ(bots.size(), 2u);
  ASSERT_EQ(players->DeleteAIPlayer(bots[0]), 0);
  ASSERT_EQ(AddBots(1, kFirstSpreadBotNetId), 1);
  CActorPlayer* joined = nullptr;
  bots.clear();
  players->GetAIPlayers(&bots);
  for (CActorPlayer* bot : bots) {
    if (static_cast<int64_t>(bot->GetPlayerInfo().m_uUserId) == kFirstBotUid + 2) joined = bot;
  }
  ASSERT_NE(joined, nullptr);
  joined->GetStatistics().m_nKills = 5;
  Frames(1);
  EXPECT_EQ(RowUids(chart->GetSingleList()), (std::vector<int64_t>{kMyUid, kFirstBotUid + 2, kFirstBotUid + 1}));
  EXPECT_STREQ(Row(chart->GetSingleList(), 1)->GetCard()->GetNameLabel()->getString(), "Bot 2");
  EXPECT_EQ(Number(chart->GetSingleList(), 1, CCellContext::kKills), "5");
}

TEST_F(InBattleChartTest, WithoutTheCloseOnBackFlagItsKeysLeaveItOpen) {
  InBattleChart* chart = OpenChart(CGameSystem::kModeCampaign, kChartPlainRules, 0);
  ASSERT_NE(chart, nullptr);
  EXPECT_FALSE(chart->ClosesOnBack());
  Key(9010);
  Key(9060);
  Frames(20);
  EXPECT_EQ(Running(), chart);
  BackToBattle();
  EXPECT_FALSE(Paused());
  EXPECT_FALSE(BattleUIState().chartOpen);
}

}  // namespace
