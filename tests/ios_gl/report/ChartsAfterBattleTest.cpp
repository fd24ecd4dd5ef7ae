// The versus and co-operative charts and the winner tab over the depot
// battle with bots on both teams, through the real director, taps and keys:
// the team lists in the battle's order with each player's numbers read
// every frame, the cards that open another player's card, the way each
// chart leaves the battle by mode, the revive items of the co-operative
// death layout, and the podium by place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/player/SBattleStatistics.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "UI/src/widgets/CGameUI_PlayerInfo.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "ios_gl/report/CChartBattleTest.h"
#include "net/room/records/SRoomInfo.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/report/CCellContext.h"
#include "screens/report/CGameUI_Scene_BattleReport_ChartCoop.h"
#include "screens/report/CGameUI_Scene_BattleReport_ChartVS.h"
#include "screens/report/CGameUI_Scene_BattleReport_Winner.h"

namespace {

using ChartVS = CGameUI_Scene_BattleReport_ChartVS;
using ChartCoop = CGameUI_Scene_BattleReport_ChartCoop;
using ChartWinner = CGameUI_Scene_BattleReport_Winner;

// Tags of the real lobby and room layers, which RunningLayer looks for after a chart has left the
// battle. They must equal the tags those screens give their first layers.
constexpr int kChartArenaLobbyTag = 104;
constexpr int kChartRealTimeLobbyTag = 105;
constexpr int kChartVersusRoomTag = 525;
constexpr int kChartCoopRoomTag = 526;

// Global because a screen builder is a plain function and cannot reach the fixture. A test clears
// it before each case.
std::vector<int64_t> g_ChartCardsOpened;
// Stands in for the player card screen: it notes the user id it was asked for and returns an empty
// scene, so the push still goes through.
cocos2d::CCScene* RecordChartCard(const SScreenArgs& args) {
  g_ChartCardsOpened.push_back(args.id);
  return cocos2d::CCScene::create();
}

// A null label gives a text no chart is expected to show, so the check fails instead of crashing.
std::string ChartText(cocos2d::CCLabelTTF* label) { return label != nullptr ? label->getString() : "(none)"; }

// Looks only at the node's direct children and returns the first card, or null when there is none.
CGameUI_PlayerInfo* ChartCardIn(cocos2d::CCNode* node) {
  if (node == nullptr || node->getChildren() == nullptr) return nullptr;
  for (unsigned i = 0; i < node->getChildren()->count(); ++i) {
    if (auto* card = dynamic_cast<CGameUI_PlayerInfo*>(node->getChildren()->objectAtIndex(i))) return card;
  }
  return nullptr;
}

class ChartsAfterBattleTest : public CChartBattleTest {
 protected:
  int64_t MyUid() { return kMyUid; }
  int64_t BotUid(int n) { return kFirstBotUid + n; }
  SWebSavePlayerData* MyRecord() { return System().GetWebSaveSystem()->GetMyOnlinePlayerDataPtr(); }
  // The downcast rests on the tag: Open returns only a layer tagged kNodeTag, or null, which the
  // cast passes on.
  ChartVS* OpenVersus(int mode, int result) {
    return static_cast<ChartVS*>(Open(kScreenBattleReportChartVS, mode, result, false, ChartVS::kNodeTag));
  }
  // The result is fixed at 1, so these tests vary only the mode and the death layout.
  ChartCoop* OpenCoop(int mode, bool dead) {
    return static_cast<ChartCoop*>(Open(kScreenBattleReportChartCoop, mode, 1, dead, ChartCoop::kNodeTag));
  }
};

// The rewards are powers of two, so a sum shows exactly which parts went into it. Coins are 1 + 2
// + 4 + 8 = 15, where the team bonus would make 31. Experience is 1 + 2 + 4 + 8 + 16 + 32 = 63,
// where the team bonus would make 127.
TEST_F(ChartsAfterBattleTest, TheVersusListsHoldTheirTeamsInTheBattlesOrderWithEachPlayersNumbers) {
  ASSERT_EQ(AddBots(4), 4);
  SBattleStatistics& mine = Fighter()->GetStatistics();
  mine.m_nKills = 7;
  mine.m_nDeaths = 3;
  // Coins of four parts, experience of six; the team bonuses stay out.
  mine.m_nRewardCoins = 1;
  mine.m_nCoins = 2;
  mine.m_nCoinSkillBonus = 4;
  mine.m_nCoinSkillValue = 8;
  mine.m_nCoinTeamBonus = 16;
  mine.m_nTimeExp = 1;
  mine.m_nKillExp = 2;
  mine.m_nExpSkillBonus = 4;
  mine.m_nExpBalanceBonus = 8;
  mine.m_nExpAimBonus = 16;
  mine.m_nExpSkillValue = 32;
  mine.m_nExpTeamBonus = 64;
  ChartVS* chart = OpenVersus(CGameSystem::kModeMultiPlayerVS, 1);
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(ChartText(chart->GetTitle()), "Victory");
  // The fighter is blue; the bots alternate, the first on his team, each
  // after him in the battle's order.
  EXPECT_EQ(RowUids(chart->GetBlueList()), (std::vector<int64_t>{MyUid(), BotUid(0), BotUid(2)}));
  // Even-numbered bots join the fighter and odd ones oppose him, so four bots give three blue rows
  // and two red ones.
  EXPECT_EQ(RowUids(chart->GetRedList()), (std::vector<int64_t>{BotUid(1), BotUid(3)}));
  GameUI_picker* blue = chart->GetBlueList();
  EXPECT_EQ(Number(blue, 0, CCellContext::kKills), "7");
  EXPECT_EQ(Number(blue, 0, CCellContext::kDeaths), "3");
  EXPECT_EQ(Number(blue, 0, CCellContext::kCoins), "15");
  EXPECT_EQ(Number(blue, 0, CCellContext::kExperience), "63");
  // A bot's card from his room record; my row looks like his.
  CGameUI_PlayerInfo* bot = Row(blue, 1)->GetCard();
  CGameUI_PlayerInfo* me = Row(blue, 0)->GetCard();
  EXPECT_EQ(ChartText(bot->GetNameLabel()), "Bot 0");
  EXPECT_EQ(ChartText(bot->GetTitleLabel()), "Iron Wolves");
  EXPECT_EQ(ChartText(bot->GetLevelLabel()), "10");
  for (CGameUI_PlayerInfo* card : {me, bot}) {
    // Names in the versus rows are plain white for me and for a bot alike, unlike the podium,
    // which uses team colours.
    const cocos2d::ccColor3B colour = card->GetNameLabel()->getColor();
    EXPECT_TRUE(colour.r == 255 && colour.g == 255 && colour.b == 255);
    EXPECT_FALSE(card->GetFriendlyVipMark()->isVisible() || card->GetHostileVipMark()->isVisible());
  }
  // A kill made while the chart shows is in the row on the next frame.
  mine.m_nKills = 8;
  // mine refers to the live statistics, so the new value is already in the battle; the label needs
  // a frame to read it again.
  Frames(1);
  EXPECT_EQ(Number(blue, 0, CCellContext::kKills), "8");
  // The social-network switch is off: no share button, and Y does nothing.
  Key(9021);
  Frames(2);
  // Comparing pointers proves that the same chart is still up, not a new one with the same tag.
  EXPECT_EQ(RunningLayer(ChartVS::kNodeTag), chart);
  EXPECT_TRUE(IsInBattle());
}

// Runs the same steps over both charts, with the card screen replaced by the recording builder.
// BotUid(1) is 2^32 + 8, so an id cut to 32 bits would arrive as 8 and fail the comparison.
TEST_F(ChartsAfterBattleTest, ATapOnMyCardDoesNothingAndOnAnothersOpensHisCardWithHisWholeUserId) {
  ASSERT_EQ(AddBots(2), 2);
  ASSERT_NE(MyRecord(), nullptr);
  RegisterScreenBuilder(kScreenUserInfo, &RecordChartCard);
  struct {
    const char* screen;
    int tag;
  } cases[] = {{kScreenBattleReportChartVS, ChartVS::kNodeTag}, {kScreenBattleReportChartCoop, ChartCoop::kNodeTag}};
  for (const auto& c : cases) {
    g_ChartCardsOpened.clear();
    cocos2d::CCNode* chart = Open(c.screen, CGameSystem::kModeMultiPlayerVS, 1, false, c.tag);
    ASSERT_NE(chart, nullptr) << c.screen;
    GameUI_picker* mineList = c.tag == ChartVS::kNodeTag ? static_cast<ChartVS*>(chart)->GetBlueList()
                                                         : static_cast<ChartCoop*>(chart)->GetList();
    GameUI_picker* otherList = c.tag == ChartVS::kNodeTag ? static_cast<ChartVS*>(chart)->GetRedList() : mineList;
    // Bot 1 is the first row of the versus chart's red list. The co-operative chart has a single
    // list, where he comes third after me and bot 0.
    const int other = c.tag == ChartVS::kNodeTag ? 0 : 2;
    ASSERT_EQ(Row(mineList, 0)->GetCard()->GetUserId(), MyUid());
    Tap(Row(mineList, 0)->GetCard());
    // Tap has already stepped two frames, so a card opened by my own row would have been noted by
    // now.
    EXPECT_TRUE(g_ChartCardsOpened.empty()) << c.screen;
    ASSERT_EQ(Row(otherList, other)->GetCard()->GetUserId(), BotUid(1));
    Tap(Row(otherList, other)->GetCard());
    EXPECT_EQ(g_ChartCardsOpened, std::vector<int64_t>{BotUid(1)}) << c.screen;
    // Back from the card, the chart is built again with its rows.
    ASSERT_TRUE(RunUntil([] { return cocos2d::CCDirector::sharedDirector()->getSceneCount() == 3; }));
    // The three scenes are the battle, the chart and the empty card scene. These frames let the
    // card's scene run for a while before it is popped.
    Frames(20);
    cocos2d::CCDirector::sharedDirector()->popScene();
    ASSERT_TRUE(RunUntil([&] { return RunningLayer(c.tag) != nullptr; }));
    // The lists are fetched from the running layer because the old chart's pointers no longer
    // describe what is shown. otherList is only compared with mineList here, never followed.
    EXPECT_EQ(Row(otherList == mineList ? static_cast<ChartCoop*>(RunningLayer(c.tag))->GetList()
                                        : static_cast<ChartVS*>(RunningLayer(c.tag))->GetRedList(),
                  other)
                  ->GetCard()
                  ->GetUserId(),
              BotUid(1));
    // The next case pushes its chart over the same battle, so the stack must be down to the battle
    // again.
    BackToBattle();
  }
}

// Each case checks the room's level, the logged order of the steps and the screen reached. The
// modes differ only in the scene they build: the arena modes share one lobby, while the two
// multiplayer modes go to their own rooms.
TEST_F(ChartsAfterBattleTest, ClosingTheVersusChartLeavesTheBattleThenGoesBackByMode) {
  const struct {
    int mode;
    int tag;
    const char* scene;
  } cases[] = {
      {CGameSystem::kModeMultiPlayerVS, kChartVersusRoomTag, "CGameUI_Scene_Room_VS::scene()"},
      {CGameSystem::kModeArenaChallenge, kChartArenaLobbyTag, "CGameUI_Scene_Lobby_AsyncMultiPlayer::scene()"},
      {CGameSystem::kModeArenaVS, kChartArenaLobbyTag, "CGameUI_Scene_Lobby_AsyncMultiPlayer::scene()"},
      {CGameSystem::kModeArenaCooperation, kChartArenaLobbyTag, "CGameUI_Scene_Lobby_AsyncMultiPlayer::scene()"},
      // A co-operative battle's versus chart goes to its room.
      {CGameSystem::kModeMultiPlayerCooperation, kChartCoopRoomTag, "CGameUI_Scene_Room_CP::scene()"},
  };
  for (const auto& c : cases) {
    // The case before has left its battle, so each one needs a new battle. The room levels must
    // come after this call, because they go into the new battle's tables.
    StartBattle(c.mode);
    ASSERT_EQ(AddBots(2), 2);
    UseRotatingRoomLevels();
    ASSERT_NE(OpenVersus(c.mode, 2), nullptr) << c.mode;
    // Output is captured around the key alone. The chart does all its leaving inside the key
    // handler, so the whole log is there without stepping a frame.
    testing::internal::CaptureStdout();
    Key(CChartSceneBase::kConfirmKey);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(IsInBattle()) << c.mode;
    // This device owns the room and rotation is on, so leaving moves the level from 9301 to 9302.
    EXPECT_EQ(g_RoomInfo.m_nLevelId, kRoomLevelB) << c.mode;
    // Every step in order, each between its two lines.
    const std::string steps[] = {
        "GameSystem()->ExitBattle()", "GameUI_netInterface::sharedNetInterface()->resetLevelID()", c.scene,
        "CCDirector::sharedDirector()->popToRootScene()", "CCDirector::sharedDirector()->replaceScene()"};
    // Each search starts where the last match ended, so lines in the wrong order fail as well as
    // missing ones. Five steps with two lines each make ten matches.
    size_t at = 0;
    for (const std::string& step : steps) {
      for (const char* when : {"Before ", "After "}) {
        const std::string line = when + step + " at CGameUI_Scene_BattleReport_ChartVS::onBtnNext()!!!";
        const size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << c.mode << ": " << line << "\n" << log;
        at = found + line.size();
      }
    }
    EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getSceneCount(), 1u) << c.mode;
    // The stack is already down to one scene, but the new screen's layer counts as running only
    // after its transition.
    EXPECT_TRUE(RunUntil([&] { return RunningLayer(c.tag) != nullptr; })) << c.mode;
    // The room info is global; clearing it keeps one case's level and owner out of the next.
    g_RoomInfo.Reset();
  }
}

// The same way out as the versus chart's, tried with the main key: the level rotates, the battle
// ends and one scene is left.
TEST_F(ChartsAfterBattleTest, ClosingTheCoopChartLeavesTheBattleThenGoesToItsRoomOrTheArenaLobby) {
  for (const auto& c : {std::pair<int, int>{CGameSystem::kModeMultiPlayerCooperation, kChartCoopRoomTag},
                        std::pair<int, int>{CGameSystem::kModeArenaVS, kChartArenaLobbyTag}}) {
    // Leaving ends the battle, so the second pair cannot reuse the first one's.
    StartBattle(c.first);
    ASSERT_EQ(AddBots(2), 2);
    UseRotatingRoomLevels();
    ChartCoop* chart = OpenCoop(c.first, false);
    ASSERT_NE(chart, nullptr);
    // Every player of the battle, both teams and bots, in its order.
    EXPECT_EQ(RowUids(chart->GetList()), (std::vector<int64_t>{kMyUid, BotUid(0), BotUid(1)}));
    EXPECT_EQ(ChartText(chart->GetTitle()), "Scores");
    Key(CChartSceneBase::kMainKey);
    EXPECT_FALSE(IsInBattle());
    EXPECT_EQ(g_RoomInfo.m_nLevelId, kRoomLevelB);
    EXPECT_TRUE(RunUntil([&] { return RunningLayer(c.second) != nullptr; })) << c.first;
    // Nothing of the left battle stays under it to go back to.
    EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getSceneCount(), 1u) << c.first;
    g_RoomInfo.Reset();
  }
}

// Opens the chart three times over one battle: without the death layout, with it in an arena mode,
// and with it in a co-operative mode. Only the last exit leaves the battle, so that case has to
// come last.
TEST_F(ChartsAfterBattleTest, TheCoopDeathLayoutCountsTheConfiguredReviveItemAndLeavesOnlyACoopRoom) {
  SWebSavePlayerData* mine = MyRecord();
  ASSERT_NE(mine, nullptr);
  // The setting is global, so its value is kept here and put back at the end.
  const int32_t configured = g_GameSettings.n_FAD_MerchID;
  g_GameSettings.n_FAD_MerchID = 21003;
  // The chart counts the item whose id the setting names, so the three added here must show as "x
  // 3".
  mine->AddMerchandise(21003, 0, 3);
  ASSERT_EQ(mine->GetItemCount(21003), 3);
  // As the report opens it: no exit, no revive items, and the exit keys
  // do nothing.
  ChartCoop* chart = OpenCoop(CGameSystem::kModeMultiPlayerCooperation, false);
  ASSERT_NE(chart, nullptr);
  // Without the death layout the button and the label are not created at all, so both getters
  // return null.
  EXPECT_EQ(chart->GetExitButton(), nullptr);
  EXPECT_EQ(chart->GetReviveCountLabel(), nullptr);
  Key(ChartCoop::kExitKey);
  Key(ChartCoop::kExitKey2);
  Frames(2);
  EXPECT_EQ(RunningLayer(ChartCoop::kNodeTag), chart);
  BackToBattle();
  // The death layout outside a co-operative battle: the exit does nothing.
  chart = OpenCoop(CGameSystem::kModeArenaVS, true);
  ASSERT_NE(chart, nullptr);
  // The button is there in every death layout shown here; whether it does something depends on the
  // mode.
  ASSERT_NE(chart->GetExitButton(), nullptr);
  EXPECT_EQ(ChartText(chart->GetReviveCountLabel()), "x 3");
  Key(ChartCoop::kExitKey);
  Frames(2);
  EXPECT_TRUE(IsInBattle());
  EXPECT_EQ(RunningLayer(ChartCoop::kNodeTag), chart);
  BackToBattle();
  // After a co-operative battle it leaves for the real-time lobby.
  chart = OpenCoop(CGameSystem::kModeMultiPlayerCooperation, true);
  ASSERT_NE(chart, nullptr);
  // Tap works out its point before the first step, so the button may go away together with its
  // chart.
  Tap(chart->GetExitButton());
  EXPECT_FALSE(IsInBattle());
  // Leaving from the death layout leads to the real-time lobby, whereas the main key on the normal
  // layout leads to the co-operative room.
  EXPECT_TRUE(RunUntil([] { return RunningLayer(kChartRealTimeLobbyTag) != nullptr; }));
  EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getSceneCount(), 1u);
  g_GameSettings.n_FAD_MerchID = configured;
}

// CollectPlayersByPlace gives one player for each place, in rising order. The podium must show the
// same players in the same order.
TEST_F(ChartsAfterBattleTest, ThePodiumStandsByPlaceAndOfTwoOnOnePlaceKeepsTheLater) {
  ASSERT_EQ(AddBots(3), 3);
  std::vector<CLivingObj*> all;
  GetAllPlayers(&all);
  ASSERT_EQ(all.size(), 4u);
  // The battle's order: me, then the bots.
  const int places[] = {2, 3, 2, 1};
  for (size_t i = 0; i < all.size(); ++i) static_cast<CActorPlayer*>(all[i])->GetStatistics().m_nPlacing = places[i];
  std::vector<CLivingObj*> byPlace;
  CollectPlayersByPlace(&byPlace);
  EXPECT_EQ(byPlace, (std::vector<CLivingObj*>{all[3], all[2], all[1]}));
  // Powers of two again, but the podium's sum differs from the versus chart's. It takes the team
  // bonus and leaves out m_nCoinSkillValue: 1 + 2 + 4 + 8 = 15, not 31.
  SBattleStatistics& first = static_cast<CActorPlayer*>(all[3])->GetStatistics();
  first.m_nCoins = 1;
  first.m_nRewardCoins = 2;
  first.m_nCoinSkillBonus = 4;
  first.m_nCoinTeamBonus = 8;
  first.m_nCoinSkillValue = 16;
  auto* winner = static_cast<ChartWinner*>(
      Open(kScreenBattleReportWinner, CGameSystem::kModeArenaVS, 1, false, ChartWinner::kNodeTag));
  ASSERT_NE(winner, nullptr);
  for (int place = 0; place < ChartWinner::kPodiumPlaces; ++place) {
    CGameUI_PlayerInfo* card = ChartCardIn(winner->GetPodiumCell(place));
    ASSERT_NE(card, nullptr) << place;
    EXPECT_EQ(card->GetUserId(),
              static_cast<int64_t>(static_cast<CActorPlayer*>(byPlace[place])->GetPlayerInfo().m_uUserId));
  }
  // Names in their teams' colours: the first a blue bot, the second a red one.
  const cocos2d::ccColor3B blue = ChartCardIn(winner->GetPodiumCell(0))->GetNameLabel()->getColor();
  EXPECT_TRUE(blue.r == 0 && blue.g == 165 && blue.b == 240);
  const cocos2d::ccColor3B red = ChartCardIn(winner->GetPodiumCell(1))->GetNameLabel()->getColor();
  EXPECT_TRUE(red.r == 240 && red.g == 0 && red.b == 0);
  std::vector<std::string> texts;
  // Only labels directly in the cell are gathered, in child order. The name and level belong to
  // the card, a child of its own, and so do not appear.
  cocos2d::CCArray* children = winner->GetPodiumCell(0)->getChildren();
  for (unsigned i = 0; i < children->count(); ++i) {
    if (auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(children->objectAtIndex(i))) texts.push_back(ChartText(label));
  }
  // The place and the coins.
  EXPECT_EQ(texts, (std::vector<std::string>{"1", "15"}));
}

// The mode and result reach the podium as screen arguments, so one battle serves all the cases. A
// result outside 1 to 3 still gets a label, with an error text.
TEST_F(ChartsAfterBattleTest, OnlyARealTimeVersusBattleShowsTheResultOnThePodium) {
  const struct {
    int mode;
    int result;
    const char* text;
  } cases[] = {{CGameSystem::kModeMultiPlayerVS, 1, "Victory"},
               {CGameSystem::kModeMultiPlayerVS, 2, "Defeat"},
               {CGameSystem::kModeMultiPlayerVS, 3, "Draw"},
               {CGameSystem::kModeMultiPlayerVS, 0, "Error! Unknown BattleResultForMe!!!"},
               {CGameSystem::kModeArenaChallenge, 1, nullptr},
               {CGameSystem::kModeArenaVS, 2, nullptr}};
  for (const auto& c : cases) {
    auto* winner =
        static_cast<ChartWinner*>(Open(kScreenBattleReportWinner, c.mode, c.result, false, ChartWinner::kNodeTag));
    ASSERT_NE(winner, nullptr);
    // A null text stands for a label that was never created, not for an empty one.
    if (c.text == nullptr) {
      EXPECT_EQ(winner->GetResultLabel(), nullptr) << c.mode;
    } else {
      EXPECT_EQ(ChartText(winner->GetResultLabel()), c.text) << c.result;
    }
    BackToBattle();
  }
}

// The result 3 and the dead flag are passed in so that the chart's values can be traced back to
// the podium's own arguments.
TEST_F(ChartsAfterBattleTest, AnyKeyButYLeadsFromThePodiumToTheVersusChart) {
  auto* winner = static_cast<ChartWinner*>(
      Open(kScreenBattleReportWinner, CGameSystem::kModeMultiPlayerVS, 3, true, ChartWinner::kNodeTag));
  ASSERT_NE(winner, nullptr);
  Key(ChartWinner::kShareKey);
  // A screen change would need frames to show, so some are run before checking that the same
  // podium is still up.
  Frames(20);
  EXPECT_EQ(RunningLayer(ChartWinner::kNodeTag), winner);
  Key(9011);
  ASSERT_TRUE(RunUntil([] { return RunningLayer(ChartVS::kNodeTag) != nullptr; }));
  auto* chart = static_cast<ChartVS*>(RunningLayer(ChartVS::kNodeTag));
  // The podium hands on its mode, result and dead flag unchanged, and the chart's title follows
  // from the result.
  EXPECT_EQ(chart->GetMode(), CGameSystem::kModeMultiPlayerVS);
  EXPECT_EQ(chart->GetResult(), 3);
  EXPECT_TRUE(chart->IsDead());
  EXPECT_EQ(ChartText(chart->GetTitle()), "Draw");
  // Moving on to the chart keeps the battle alive; it ends only when the chart itself is closed.
  EXPECT_TRUE(IsInBattle());
}

}  // namespace
