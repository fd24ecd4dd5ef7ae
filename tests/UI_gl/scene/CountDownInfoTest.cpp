// The battle scene's count-down text over a headless director of 960 x 640
// (UI scale 1): where its label stands, and the scene's round step driven
// by the rules' state and rounds through the battle's neighbours.
#include <gtest/gtest.h>

#include <string>

#include "UI/src/scene/FightWidgetSlots.h"
#include "UI/src/widgets/GameUI_CountDownInfo.h"
#include "UI/src/scene/GameUI_fightScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "tests/GameSystem/system/GameNeighbourDoubles.h"
#include "tests/screens/support/ScreensTestBed.h"

namespace {

using screens_test::ScreensTest;

// Rules of several rounds.
class CRoundsBattle : public CRecordingBattle {
 public:
  using CRecordingBattle::CRecordingBattle;
  // The scene asks for these through the battle neighbour, so a test changes the round by writing
  // the two fields below and running a frame.
  int32_t GetRulesRound() override { return m_nRound; }
  int32_t GetRulesMaxRounds() override { return m_nMaxRounds; }

  int32_t m_nRound = 0;
  int32_t m_nMaxRounds = 0;
};

class CountDownInfoTest : public ScreensTest {
 protected:
  // Set in the constructor, so that the window size is already in place when ScreensTest::SetUp
  // runs.
  CountDownInfoTest() {
    m_wide = 960;
    m_high = 640;
  }
  void SetUp() override {
    ScreensTest::SetUp();
    // The format takes the round first and the number of rounds second: round 2 of 3 reads "Round
    // 2 / 3".
    m_kit->texts["GAMEUI_FIGHTSCENE_ROUND"] = "Round %d / %d";
    g_GameNeighbours.hud = &m_hud;
  }
  void TearDown() override {
    // The factories outlive the fixture; left in place, they would fill the slots of scenes made
    // by later tests.
    ClearFightWidgetFactories();
    ScreensTest::TearDown();
    // The neighbours stay set through the base TearDown and are dropped here, before the members
    // they point to are destroyed.
    g_GameNeighbours.hud = nullptr;
    g_GameNeighbours.battle = nullptr;
  }

  // Must stay declared ahead of the HUD and the battle, which both keep its address: members are
  // built in this order and destroyed in reverse.
  CallList m_calls;
  CRecordingHud m_hud{&m_calls};
  CRoundsBattle m_battle{&m_calls};
};

TEST_F(CountDownInfoTest, TheLabelCentresOn480By200) {
  GameUI_CountDownInfo* widget = GameUI_CountDownInfo::create();
  ASSERT_NE(widget, nullptr);
  cocos2d::CCLabelTTF* label = widget->GetLabel();
  ASSERT_NE(label, nullptr);
  const cocos2d::CCRect box = label->boundingBox();
  // Averaging the edges gives the centre whatever the size of the rendered text: the width of the
  // string does not matter.
  EXPECT_FLOAT_EQ((box.getMinX() + box.getMaxX()) / 2, 480.0f);
  EXPECT_FLOAT_EQ((box.getMinY() + box.getMaxY()) / 2, 200.0f);
  EXPECT_FLOAT_EQ(widget->getContentSize().width, 960.0f);
  EXPECT_FLOAT_EQ(widget->getContentSize().height, 640.0f);
  // The text the label carries before the first ShowRound.
  EXPECT_STREQ(label->getString(), "CountDownInfoUI");
}

TEST_F(CountDownInfoTest, TheRoundShowsOnlyWhileRulesOfTwoRoundsOrMoreCountDown) {
  GameUI_CountDownInfo* widget = GameUI_CountDownInfo::create();
  ASSERT_NE(widget, nullptr);
  struct SCase {
    int state;
    int32_t round, rounds;
    bool shown;
  };
  // The first row alone meets both conditions, state 2 and at least two rounds; the others each
  // fail one of them.
  const SCase cases[] = {
      {2, 2, 3, true},   // counting down the second of three
      {2, 1, 1, false},  // a single round
      {3, 2, 3, false},  // playing
      {1, 1, 2, false},  // waiting
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE("state " + std::to_string(c.state) + ", rounds " + std::to_string(c.rounds));
    // Starts from the opposite of the expected visibility, so a ShowRound that left the widget
    // alone would fail in each row.
    widget->setVisible(!c.shown);
    widget->ShowRound(c.state, c.round, c.rounds);
    EXPECT_EQ(widget->isVisible(), c.shown);
    if (c.shown) {
      EXPECT_STREQ(widget->GetLabel()->getString(), "Round 2 / 3");
    }
  }
}

TEST_F(CountDownInfoTest, AFormatThatDoesNotTakeTwoNumbersIsShownAsWritten) {
  // Two integers do not fit %s and %n, and formatting with them would be undefined; the text has
  // to come out unformatted.
  m_kit->texts["GAMEUI_FIGHTSCENE_ROUND"] = "Round %s of %n";
  GameUI_CountDownInfo* widget = GameUI_CountDownInfo::create();
  ASSERT_NE(widget, nullptr);
  widget->ShowRound(GameUI_CountDownInfo::kRulesCountDown, 1, 2);
  EXPECT_STREQ(widget->GetLabel()->getString(), "Round %s of %n");
}

TEST_F(CountDownInfoTest, TheBattleSceneRunsTheRoundStepEveryFrame) {
  // The factory is registered before the scene is made, so the slot is filled by the real widget.
  SetFightWidgetFactory(EFightWidget::CountDown, &GameUI_CountDownInfo::CreateForFightScene);
  g_GameNeighbours.battle = &m_battle;
  m_battle.m_nRulesType = 101;
  m_battle.m_nRulesState = GameUI_CountDownInfo::kRulesCountDown;
  m_battle.m_nRound = 1;
  m_battle.m_nMaxRounds = 3;
  cocos2d::CCScene* scene = GameUI_fightScene::scene();
  ASSERT_NE(scene, nullptr);
  cocos2d::CCDirector::sharedDirector()->pushScene(scene);
  Frame(1.0 / 60);
  auto* layer = static_cast<GameUI_fightScene*>(scene->getChildren()->objectAtIndex(0));
  // The dynamic cast also proves that the slot holds this widget type and not just some node.
  auto* widget = dynamic_cast<GameUI_CountDownInfo*>(layer->GetWidget(EFightWidget::CountDown));
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->getZOrder(), 30);
  EXPECT_TRUE(widget->isVisible());
  EXPECT_STREQ(widget->GetLabel()->getString(), "Round 1 / 3");
  // Only the state changes here, so the hiding comes from the scene's per-frame step reading it
  // again.
  m_battle.m_nRulesState = 3;
  Frame(1.0 / 60);
  EXPECT_FALSE(widget->isVisible());
  // Rules gone: nothing to announce.
  m_battle.m_nRulesState = GameUI_CountDownInfo::kRulesCountDown;
  // With the state back at counting down, the missing rules type is the one thing left that can
  // keep the text hidden.
  m_battle.m_nRulesType = -1;
  Frame(1.0 / 60);
  EXPECT_FALSE(widget->isVisible());
}

}  // namespace
