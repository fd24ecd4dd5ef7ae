// The death-match and team scores over the depot battle: the rules of the
// mode made by the offline room, kills fed through the room's life
// services, bots of the local record for the other players, and the
// widgets drawn by a headless director from the built content.
#include <gtest/gtest.h>

#include <string>

#include "Actor/src/damage/SDamagePara.h"
#include "UI/src/widgets/CGameUI_ScoreBar.h"
#include "UI/src/widgets/GameUI_BossReduceBloodInfo.h"
#include "UI/src/widgets/GameUI_DeadMatchInfo.h"
#include "UI/src/widgets/GameUI_PlayerInfo.h"
#include "UI/src/scene/GameUI_fightScene.h"
#include "UI_gl/scene/ScoreBattleTest.h"
#include "ai/room/CPlayerLifeServices.h"
#include "ai/rules/CCompetitionRulesBase.h"
#include "ai/rules/CompetitionTypes.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_progress.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/report/CGameUI_Dialog_InBattle_Chart.h"
#include "screens/report/ReportScreens.h"

namespace {

// Checks the death-match and team score widgets by changing a running battle and reading back
// their labels, bars and visibility. A test makes the rules of one mode first, because the widgets
// and the battle scene take what they show from the room's current rules. It then feeds kills,
// deaths or team changes into the battle and draws a director frame, and only after that frame do
// the widgets hold the new values. Kills go through the life services on the same room as the
// rules, so no shot has to be fired.
std::string Text(cocos2d::CCLabelTTF* label) { return label != nullptr ? label->getString() : "(none)"; }

class ScoreWidgetsOnDepotTest : public ScoreBattleTest {
 protected:
  // The victim dies by the killer's hand as the fighter's death reports it.
  void Kill(CActorPlayer* killer, CActorPlayer* victim) {
    // Both ids name the killer, so the record leaves no doubt about who gets the kill.
    SDamagePara record;
    record.m_AttackerCRID = killer->GetObjectId();
    record.m_OwnerCRID = record.m_AttackerCRID;
    EXPECT_TRUE(m_life.OnPlayerKilled(victim, record));
  }
  // The same victim is reported again and again with no revival between. The scores expected below
  // rest on each report counting as one kill.
  void Kills(CActorPlayer* killer, CActorPlayer* victim, int n) {
    for (int i = 0; i < n; ++i) Kill(killer, victim);
  }
  // The widget from create() is autoreleased, so adding it to the scene is what keeps the returned
  // pointer valid over later frames. A failed creation is recorded but still returns null, which
  // is why callers assert on the result.
  template <typename TWidget>
  TWidget* AddWidget() {
    TWidget* widget = TWidget::create();
    EXPECT_NE(widget, nullptr);
    if (widget != nullptr) m_scene->addChild(widget, 1);
    return widget;
  }

  // Holds the address of the base fixture's room, which is constructed before this member and
  // destroyed after it.
  CPlayerLifeServices m_life{&m_room};
};

// Walks the lead through a tie, a loss and a second tie: 7 to 7 shows the local player, 8 to 7
// shows the bot, and 8 to 8 shows the local player again. The tie goes to the local player even
// when the bot was leading just before.
TEST_F(ScoreWidgetsOnDepotTest, DeathMatchShowsTheLeaderAgainstTheLimitAndSwitchesOnlyForStrictlyMoreKills) {
  StartRules(kModeDM, -1, 30);
  CAIActorPlayer* bot = Bot(40, 1);
  ASSERT_NE(bot, nullptr);
  GameUI_DeadMatchInfo* widget = AddWidget<GameUI_DeadMatchInfo>();
  ASSERT_NE(widget, nullptr);
  Kills(m_pFighter, bot, 7);
  Kills(bot, m_pFighter, 7);
  DirectorFrame();
  // Equal kills: the local player leads.
  const int32_t local = m_pFighter->GetObjectId();
  EXPECT_EQ(widget->GetShownLeaderId(), local);
  EXPECT_EQ(Text(widget->GetLeaderRow().m_pKills), "7/30");
  EXPECT_EQ(Text(widget->GetLeaderRow().m_pPlace), "Top:1");
  EXPECT_EQ(Text(widget->GetOwnRow().m_pKills), "7");
  const std::string name = std::string(m_pFighter->GetPlayerInfo().m_szTitle) + " " +
                           m_pFighter->GetPlayerInfo().m_szNickname;
  EXPECT_EQ(Text(widget->GetLeaderRow().m_pName), name);

  // One kill more puts the bot ahead with 8 of 30. The own row stays at 7 and drops to second
  // place, so the two rows now describe different players.
  Kill(bot, m_pFighter);
  DirectorFrame();
  EXPECT_EQ(widget->GetShownLeaderId(), bot->GetObjectId());
  EXPECT_EQ(Text(widget->GetLeaderRow().m_pKills), "8/30");
  EXPECT_EQ(Text(widget->GetOwnRow().m_pKills), "7");
  EXPECT_EQ(Text(widget->GetOwnRow().m_pPlace), "Top:2");
  // Level with him again, the local player takes the lead back.
  Kill(m_pFighter, bot);
  DirectorFrame();
  EXPECT_EQ(widget->GetShownLeaderId(), local);
  EXPECT_EQ(Text(widget->GetLeaderRow().m_pKills), "8/30");
}

TEST_F(ScoreWidgetsOnDepotTest, ATapOnTheDeathMatchScoreOpensTheChartOnce) {
  StartRules(kModeDM, -1, 30);
  RegisterReportScreens();
  // The bridge reads the process's game system's mode.
  GameSystem()->SetGameMode(CGameSystem::kModeCampaign);
  GameUI_DeadMatchInfo* widget = AddWidget<GameUI_DeadMatchInfo>();
  ASSERT_NE(widget, nullptr);
  DirectorFrame();
  cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
  // Taken before the tap, so the checks below count only the scenes that the tap adds.
  const unsigned scenes = director->getSceneCount();
  // The transparent area's middle: 300 x 60 from the top centre, 55 below.
  const cocos2d::CCRect area = widget->GetChartButton()->boundingBox();
  // The box is in the space of the button's parent and is passed on as GL points. The two agree
  // while that parent sits unscaled at the origin. Tap itself turns y over for the view, whose
  // origin is at the top.
  Tap((area.getMinX() + area.getMaxX()) / 2, (area.getMinY() + area.getMaxY()) / 2);
  EXPECT_EQ(director->getSceneCount(), scenes + 1);
  EXPECT_TRUE(BattleUIState().chartOpen);
  EXPECT_EQ(ActiveGameSystem()->IsPaused(), 1);
  // Asks a second time through the handler itself while the chart is open. The scene count must
  // stay the same, or closing the chart once would leave another beneath it.
  widget->OnScoreChart(nullptr, 0);
  EXPECT_EQ(director->getSceneCount(), scenes + 1);
  // The score chart of the rules, past its fade.
  for (int i = 0; i < 10; ++i) DirectorFrame();
  // The ten frames cover a third of a second. During a transition the director's running scene is
  // the transition itself, so the tag and the first child can only be checked once it has ended.
  cocos2d::CCScene* running = director->getRunningScene();
  ASSERT_NE(running, nullptr);
  EXPECT_EQ(running->getTag(), CGameUI_Dialog_InBattle_Chart::kSceneTag);
  auto* chart = dynamic_cast<CGameUI_Dialog_InBattle_Chart*>(running->getChildren()->objectAtIndex(0));
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->GetRulesType(), kModeDM);
  // Closed, it resumes the campaign battle it paused.
  director->popScene();
  // popScene only chooses the next scene. The change takes place in the next frame, so the closed
  // flag and the resumed battle are read after it.
  DirectorFrame();
  EXPECT_FALSE(BattleUIState().chartOpen);
  EXPECT_EQ(ActiveGameSystem()->IsPaused(), 0);
  // The screen builders and the game mode belong to the process and outlive this fixture, so they
  // are put back for the tests that follow.
  for (const char* screen : {kScreenInBattleChart, kScreenBattleReportWinner, kScreenBattleReportChartVS,
                             kScreenBattleReportChartCoop}) {
    RegisterScreenBuilder(screen, nullptr);
  }
  GameSystem()->SetGameMode(CGameSystem::kModeInvalid);
}

// The fighter counts as a member of his team. Red is he and four bots with two dead, so 3 of 5
// live and the bar stands at 60 percent; blue is four bots with three dead, so 1 of 4 and 25
// percent. After he changes sides, blue has 2 of 5 and red 2 of 4. Label A always holds his own
// team here, on either bar.
TEST_F(ScoreWidgetsOnDepotTest, TeamKillShowsTheLivingOfEachTeamAgainstItsSize) {
  StartRules(kModeTeamKill, -1, 0);
  m_pFighter->SetTeam(kTeamRed);
  CAIActorPlayer* red[4] = {Bot(40, kTeamRed), Bot(41, kTeamRed), Bot(42, kTeamRed), Bot(43, kTeamRed)};
  CAIActorPlayer* blue[4] = {Bot(44, kTeamBlue), Bot(45, kTeamBlue), Bot(46, kTeamBlue), Bot(47, kTeamBlue)};
  for (CAIActorPlayer* bot : {red[0], red[1], blue[0], blue[1], blue[2]}) {
    ASSERT_NE(bot, nullptr);
    bot->ForceDead();
  }
  GameUI_PlayerInfo* widget = AddWidget<GameUI_PlayerInfo>();
  ASSERT_NE(widget, nullptr);
  DirectorFrame();
  CGameUI_ScoreBar* bar = widget->GetRedBar();
  EXPECT_TRUE(bar->isVisible());
  EXPECT_FALSE(widget->GetBlueBar()->isVisible());
  EXPECT_TRUE(widget->GetChartButton()->isEnabled());
  EXPECT_EQ(Text(bar->GetLabelA()), "3 / 5");
  EXPECT_EQ(Text(bar->GetLabelB()), "1 / 4");
  EXPECT_FLOAT_EQ(bar->GetProgressA()->getValue(), 60.0f);
  EXPECT_FLOAT_EQ(bar->GetProgressB()->getValue(), 25.0f);
  // A blue player sees his own side first on the blue bar.
  m_pFighter->SetTeam(kTeamBlue);
  DirectorFrame();
  EXPECT_FALSE(widget->GetRedBar()->isVisible());
  EXPECT_TRUE(widget->GetBlueBar()->isVisible());
  EXPECT_EQ(Text(widget->GetBlueBar()->GetLabelA()), "2 / 5");
  EXPECT_EQ(Text(widget->GetBlueBar()->GetLabelB()), "2 / 4");
}

TEST_F(ScoreWidgetsOnDepotTest, AScoreLimitOfZeroFillsTheBarAndDeathMatchHidesBoth) {
  StartRules(kModeTDM, -1, 0);
  m_pFighter->SetTeam(kTeamRed);
  GameUI_PlayerInfo* widget = AddWidget<GameUI_PlayerInfo>();
  ASSERT_NE(widget, nullptr);
  DirectorFrame();
  CGameUI_ScoreBar* bar = widget->GetRedBar();
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(Text(bar->GetLabelA()), "0 / 0");
  // A limit of zero gives no ratio to draw, and the expected result is a full bar of 100 for both
  // teams, although neither has scored.
  EXPECT_FLOAT_EQ(bar->GetProgressA()->getValue(), 100.0f);
  EXPECT_FLOAT_EQ(bar->GetProgressB()->getValue(), 100.0f);
  // A player of neither team sees no bar.
  m_pFighter->SetTeam(3);
  DirectorFrame();
  EXPECT_FALSE(widget->GetRedBar()->isVisible() || widget->GetBlueBar()->isVisible());
  EXPECT_FALSE(widget->GetChartButton()->isEnabled());

  // The team goes back to red before the mode changes, so the bars hidden below are due to death
  // match and not to the team of the step before. The widget stays the same one, which shows that
  // it follows the rules as they change.
  m_pFighter->SetTeam(kTeamRed);
  StartRules(kModeDM, -1, 30);
  DirectorFrame();
  EXPECT_FALSE(widget->GetRedBar()->isVisible());
  EXPECT_FALSE(widget->GetBlueBar()->isVisible());
  EXPECT_FALSE(widget->GetChartButton()->isEnabled());
}

TEST_F(ScoreWidgetsOnDepotTest, TheBattleSceneAddsTheScoresWhereTheRulesApply) {
  // The scene gets its widgets from these factories, so they have to be set before it is created.
  SetFightWidgetFactory(EFightWidget::DeadMatchInfo, &GameUI_DeadMatchInfo::CreateForFightScene);
  SetFightWidgetFactory(EFightWidget::PlayerInfo, &GameUI_PlayerInfo::CreateForFightScene);
  SetFightWidgetFactory(EFightWidget::BossReduceBlood, &GameUI_BossReduceBloodInfo::CreateForFightScene);
  StartRules(kModeDM, -1, 30);
  GameUI_fightScene* scene = GameUI_fightScene::create();
  ASSERT_NE(scene, nullptr);
  // The scene is never handed to the director, so this reference keeps it alive while its widgets
  // are read; the matching release gives it up.
  scene->retain();
  EXPECT_NE(dynamic_cast<GameUI_DeadMatchInfo*>(scene->GetWidget(EFightWidget::DeadMatchInfo)), nullptr);
  EXPECT_NE(dynamic_cast<GameUI_PlayerInfo*>(scene->GetWidget(EFightWidget::PlayerInfo)), nullptr);
  EXPECT_NE(dynamic_cast<GameUI_BossReduceBloodInfo*>(scene->GetWidget(EFightWidget::BossReduceBlood)), nullptr);
  scene->release();
  StartRules(kModeTeamKill, -1, 0);
  scene = GameUI_fightScene::create();
  ASSERT_NE(scene, nullptr);
  scene->retain();
  // The factory is still set, so the missing widget comes from the rules of team kill. The player
  // info widget is made under both modes.
  EXPECT_EQ(scene->GetWidget(EFightWidget::DeadMatchInfo), nullptr);
  EXPECT_NE(scene->GetWidget(EFightWidget::PlayerInfo), nullptr);
  scene->release();
}

}  // namespace
