// The battle scene over a headless director: touches injected into the real
// touch dispatcher, the post-processing node, the per-frame steps and the
// widget slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/config/STestSettings.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "UI/src/scene/CGameUI_Dialog_GamePause.h"
#include "UI/src/scene/FightWidgetSlots.h"
#include "UI/src/scene/GameUI_fightScene.h"
#include "cocos2d/core/CCSet.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/input/CCTouch.h"
#include "cocos2d/input/CCTouchDispatcher.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "cocos2d/textures/CCPostProcessing.h"
#include "screens/framework/base/CCLayerContainer.h"
#include "screens/framework/boxes/CGameUI_PopText.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/bridge/IJoinAgent.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "tests/GameSystem/system/GameNeighbourDoubles.h"
#include "tests/screens/support/ScreensTestBed.h"

namespace {

using cocos2d::CCDirector;
using screens_test::ScreensTest;

// Drives the battle scene frame by frame and checks what each step leaves in its nodes, in the
// static scene state and in the recorded HUD calls. Push makes the scene, pushes it and runs one
// frame, so settings and factories that matter at creation are set before it, and later changes
// are seen by running more frames. The settings, factories, neighbours and pending round result
// are shared by the whole process, so the fixtures put them back after each test.
// FightSceneAgentTest adds a battle, a join agent and a chosen network status for the steps that
// depend on a match.
constexpr unsigned char kRed[3] = {255, 0, 0};

// A 3D frame that is all red.
void ClearRed(float, int) {
  // Full red without green or blue, which the centre pixel test later recognises by its bounds of
  // 200 and 40.
  glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// A bare node is enough for the slot tests, which look only at parent, z order and visibility.
cocos2d::CCNode* MakeWidget() { return cocos2d::CCNode::create(); }

class FightSceneTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // The pictures for the be-hit flash and the lost round are written before any scene is made.
    WriteSolid("FightUI_icon_be_hit_effect_01.png", kRed);
    WriteSolid("GameUI_ani_battle_result_lost.png", kRed);
    g_GameNeighbours.hud = &m_hud;
    g_TestSettings.b_HideAllUI = 0;
    // Kept because some tests switch the frame-rate display; TearDown writes it back.
    m_fps = g_GameSettings.n_fps;
  }
  void TearDown() override {
    ClearFightWidgetFactories();
    // The pending result is static: one left over would be consumed by the first frame of the next
    // test's scene.
    GameUI_fightScene::SetPendingRoundResult(0);
    g_TestSettings.b_HideAllUI = 0;
    g_GameSettings.n_fps = m_fps;
    CCDirector::sharedDirector()->setRender3DHook(nullptr);
    ScreensTest::TearDown();
    g_GameNeighbours.hud = nullptr;
  }

  // The battle scene pushed and shown for a frame.
  GameUI_fightScene* Push() {
    cocos2d::CCScene* scene = GameUI_fightScene::scene();
    EXPECT_NE(scene, nullptr);
    CCDirector::sharedDirector()->pushScene(scene);
    Frame(1.0 / 60);
    // The battle layer is the scene's first child; the cast is unchecked and relies on that order.
    return static_cast<GameUI_fightScene*>(scene->getChildren()->objectAtIndex(0));
  }

  // Declared before the HUD that writes to it; the battle double of the derived fixture writes to
  // the same list.
  CallList m_calls;
  CRecordingHud m_hud{&m_calls};
  int32_t m_fps = 1;
};

// Keeps the touch calls in their recorded order and drops the rest; rfind with position 0 matches
// only at the start of a call.
std::vector<std::string> Touches(const CallList& calls) {
  std::vector<std::string> out;
  for (const std::string& call : calls) {
    if (call.rfind("hud Touch", 0) == 0) out.push_back(call);
  }
  return out;
}

TEST_F(FightSceneTest, InjectedTouchesReachTheGameSystemWithIdsAndTruncatedPointsCancelledAsEnded) {
  GameUI_fightScene* layer = Push();
  ASSERT_NE(layer, nullptr);
  // The touches are sent between Resume and Pause, while the game system is running.
  GameSystem()->Resume();
  EXPECT_EQ(CCDirector::sharedDirector()->getRunningScene()->getTag(), 1);
  EXPECT_EQ(GameUI_fightScene::Current(), layer);

  cocos2d::CCTouch* first = new cocos2d::CCTouch();
  cocos2d::CCTouch* second = new cocos2d::CCTouch();
  first->setTouchInfo(3, 10.7f, 20.2f);
  second->setTouchInfo(5, 100.9f, 50.5f);
  cocos2d::CCSet* set = new cocos2d::CCSet();
  // The set takes its own reference to each touch, so the test's references from new are still
  // released one by one at the end.
  set->addObject(first);
  set->addObject(second);
  cocos2d::CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
  dispatcher->touchesBegan(set, nullptr);
  // The same touch objects move on under the same ids. The fractions are cut, not rounded: 12.9
  // and 21.9 are expected as 12 and 21.
  first->setTouchInfo(3, 12.9f, 21.9f);
  second->setTouchInfo(5, 101.1f, 52.0f);
  dispatcher->touchesMoved(set, nullptr);
  // Cancelling sets no new points, so the expected TouchEnded calls repeat the last moved ones,
  // 101 52 and 12 21.
  dispatcher->touchesCancelled(set, nullptr);
  set->release();
  first->release();
  second->release();
  GameSystem()->Pause();

  std::vector<std::string> touches = Touches(m_calls);
  // Two touches in three phases. Being fatal, it also guards the iterator arithmetic below.
  ASSERT_EQ(touches.size(), 6u);
  // The set does not promise the order of its two touches, so each phase's pair is sorted on its
  // own; the order of the phases is still checked.
  std::sort(touches.begin(), touches.begin() + 2);
  std::sort(touches.begin() + 2, touches.begin() + 4);
  std::sort(touches.begin() + 4, touches.end());
  const std::vector<std::string> expected = {
      "hud TouchBegan " + Num(10) + " " + Num(20) + " 3",   "hud TouchBegan " + Num(100) + " " + Num(50) + " 5",
      "hud TouchMoved " + Num(101) + " " + Num(52) + " 5",  "hud TouchMoved " + Num(12) + " " + Num(21) + " 3",
      "hud TouchEnded " + Num(101) + " " + Num(52) + " 5",  "hud TouchEnded " + Num(12) + " " + Num(21) + " 3"};
  // Sorted the same way as the recorded calls, so the comparison does not depend on how Num writes
  // a number.
  std::vector<std::string> sortedExpected = expected;
  std::sort(sortedExpected.begin(), sortedExpected.begin() + 2);
  std::sort(sortedExpected.begin() + 2, sortedExpected.begin() + 4);
  std::sort(sortedExpected.begin() + 4, sortedExpected.end());
  EXPECT_EQ(touches, sortedExpected);
}

TEST_F(FightSceneTest, ThePostProcessingNodeIsReparentedOnceAndItsColoursSetEveryFrame) {
  CCDirector* director = CCDirector::sharedDirector();
  // Created before Push, so that the scene finds the node in its first frame.
  director->createPostProcessing(1.0f);
  GameUI_fightScene* layer = Push();
  cocos2d::CCPostProcessing* post = director->getPostProcessing();
  ASSERT_NE(post, nullptr);
  EXPECT_EQ(post->getParent(), layer);
  EXPECT_EQ(post->getZOrder(), 0);
  // Moved elsewhere behind the scene's back, it stays where it is put only
  // until the next frame; a colour changed by hand is overwritten each frame.
  post->setGrayAlpha(0.7f);
  Frame(1.0 / 60);
  // The 0.7 set by hand must be gone after one frame, replaced by the game system's current level.
  EXPECT_FLOAT_EQ(post->getGrayAlpha(), GameSystem()->GetRageEffectLevel());
  EXPECT_FLOAT_EQ(post->getLuminance(), GameSystem()->GetSceneBloomLuminance());
  post->setGrayAlpha(0.7f);
  Frame(1.0 / 60);
  EXPECT_FLOAT_EQ(post->getGrayAlpha(), GameSystem()->GetRageEffectLevel());
  EXPECT_EQ(post->getParent(), layer);
  director->popScene();
  // popScene only asks for the change of scene; this frame carries it out before post-processing
  // is switched off.
  Frame(1.0 / 60);
  director->setPostProcessingEnabled(false);
}

TEST_F(FightSceneTest, ALostRoundShowsItsPictureOnTheRunningSceneForTwoSecondsAndAResultOutsideIsConsumed) {
  Push();
  cocos2d::CCScene* running = CCDirector::sharedDirector()->getRunningScene();
  // The picture is added to the running scene and not to the layer, so the scene's own child count
  // shows it coming and going.
  const unsigned int before = running->getChildrenCount();
  GameUI_fightScene::SetPendingRoundResult(2);
  Frame(1.0 / 60);
  // Already back to 0 after one frame, so the same result is not shown a second time.
  EXPECT_EQ(GameUI_fightScene::GetPendingRoundResult(), 0);
  ASSERT_EQ(running->getChildrenCount(), before + 1);
  auto* container = dynamic_cast<CCLayerContainer*>(running->getChildren()->lastObject());
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->getZOrder(), 100);
  // Just past the two seconds, by when the container must have removed itself from the count.
  Run(2.1);
  EXPECT_EQ(running->getChildrenCount(), before);

  // 7 has no picture. It must still be cleared, or it would stay pending, and nothing may be added
  // to the scene.
  GameUI_fightScene::SetPendingRoundResult(7);
  Frame(1.0 / 60);
  EXPECT_EQ(GameUI_fightScene::GetPendingRoundResult(), 0);
  EXPECT_EQ(running->getChildrenCount(), before);
}

TEST_F(FightSceneTest, WithoutFrameRateDisplayTheLabelKeepsItsBlank) {
  g_GameSettings.n_fps = 0;
  GameUI_fightScene* layer = Push();
  Run(1.0);
  ASSERT_NE(layer->GetFpsLabel(), nullptr);
  EXPECT_STREQ(layer->GetFpsLabel()->getString(), " ");
  // Switched on with the scene already running: the setting is read during the frames, not only at
  // creation.
  g_GameSettings.n_fps = 1;
  Run(0.5);
  // Any text but the blank will do, since the measured rate differs from run to run.
  EXPECT_STRNE(layer->GetFpsLabel()->getString(), " ");
}

TEST_F(FightSceneTest, ASecondBeHitWithinTheFlashDoesNotRestartIt) {
  GameUI_fightScene* layer = Push();
  cocos2d::CCSprite* flash = layer->GetBeHitFlash();
  ASSERT_NE(flash, nullptr);
  auto* centre = cocos2d::extension::CCNotificationCenter::sharedNotificationCenter();
  centre->postNotification("GAME_EVENT_UI_FIGHT_LOCAL_PLAYER_BE_HIT_SCRREN_EFFECT_OPEN", nullptr);
  Run(0.25);
  // The first flash is still running at 0.25 s, so the second notice does arrive within it.
  EXPECT_EQ(flash->numberOfRunningActions(), 1u);
  centre->postNotification("GAME_EVENT_UI_FIGHT_LOCAL_PLAYER_BE_HIT_SCRREN_EFFECT_OPEN", nullptr);
  Run(0.2);
  // 0.45 s after the first: a restarted flash would still run.
  EXPECT_EQ(flash->numberOfRunningActions(), 0u);
  // The flash has to end fully transparent, or a red tint would stay over the battle.
  EXPECT_EQ(flash->getOpacity(), 0);
}

TEST_F(FightSceneTest, AnEmptySlotAddsNothingAndAFilledOneFollowsTheBattleAndTheHiddenHud) {
  // The three factories are set before Push; WeaponInfo is left without one and its slot must stay
  // null.
  SetFightWidgetFactory(EFightWidget::Stance, MakeWidget);
  SetFightWidgetFactory(EFightWidget::QuestInfo, MakeWidget);
  SetFightWidgetFactory(EFightWidget::CountDown, MakeWidget);
  g_TestSettings.b_HideAllUI = 1;
  GameUI_fightScene* layer = Push();
  EXPECT_EQ(layer->GetWidget(EFightWidget::WeaponInfo), nullptr);
  EXPECT_EQ(layer->GetClockLabel(), nullptr);
  cocos2d::CCNode* stance = layer->GetWidget(EFightWidget::Stance);
  ASSERT_NE(stance, nullptr);
  EXPECT_EQ(stance->getParent(), layer);
  EXPECT_EQ(stance->getZOrder(), 2);
  ASSERT_NE(layer->GetWidget(EFightWidget::CountDown), nullptr);
  EXPECT_FALSE(layer->GetWidget(EFightWidget::CountDown)->isVisible());
  // Outside the quest modes the quest widget is not made.
  EXPECT_EQ(layer->GetWidget(EFightWidget::QuestInfo), nullptr);
  // The rule is asked directly here, without a scene. For the quest widget 101 against 0 in the
  // first number decides; for the dead match widget it is 100 against 1 in the second.
  EXPECT_TRUE(IsFightWidgetShown(EFightWidget::QuestInfo, 101, 0, true));
  EXPECT_FALSE(IsFightWidgetShown(EFightWidget::QuestInfo, 0, 0, true));
  EXPECT_FALSE(IsFightWidgetShown(EFightWidget::VXCoinInfo, 101, 0, true));
  EXPECT_TRUE(IsFightWidgetShown(EFightWidget::DeadMatchInfo, 0, 100, false));
  EXPECT_FALSE(IsFightWidgetShown(EFightWidget::DeadMatchInfo, 0, 1, false));
}

TEST_F(FightSceneTest, AHintPoppingEverySecondRunsItsUnchangedTextWithoutRenderingItAgain) {
  // The frame-rate label follows the wall clock's frame rate: off here.
  g_GameSettings.n_fps = 0;
  GameUI_fightScene* layer = Push();
  // The fourth argument is the flag that keeps hint 2 popping; the end of the test sets it to 0.
  SetRageAnchor(0, 300, 200, 1, 1, 1);
  Frame(1.0 / 60);
  CGameUI_PopText* text = layer->GetHintPopText(2);
  ASSERT_NE(text, nullptr);
  ASSERT_NE(text->GetTextLabel(), nullptr);
  // A copy, so that the later comparison does not read the label's own buffer on both sides.
  const std::string shown = text->GetTextLabel()->getString();
  // The count is static and covers every label, which is why the frame-rate label is off and the
  // clock's minute is allowed for below.
  const unsigned long renders = cocos2d::CCLabelTTF::getRenderCount();
  // The clock label shows hours and minutes: a new minute renders it once.
  const std::time_t minute = std::time(nullptr) / 60;
  // Over three and a half blink periods: a new run each second, each one
  // hidden for its first frames and then shown.
  int runs = 0;
  // Starting at false keeps the first appearance from counting; only a change from visible to
  // hidden marks a new run.
  bool wasVisible = false;
  // 210 frames at 1/60 s are 3.5 s, so restarts near 1, 2 and 3 s give the three runs expected.
  for (int frame = 0; frame < 210; ++frame) {
    Frame(1.0 / 60);
    // The pointer must stay the same: a new run reuses the pop text instead of making another.
    ASSERT_EQ(layer->GetHintPopText(2), text) << "frame " << frame;
    ASSERT_EQ(text->getParent(), layer);
    if (wasVisible && !text->isVisible()) ++runs;
    wasVisible = text->isVisible();
  }
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(text->GetTextLabel()->getString(), shown);
  // Exactly one more render is expected if the wall clock has passed into another minute since the
  // loop began, otherwise none.
  EXPECT_EQ(cocos2d::CCLabelTTF::getRenderCount(), renders + (std::time(nullptr) / 60 != minute ? 1 : 0));
  // The flag off: the running text ends and no other follows.
  SetRageAnchor(0, 300, 200, 0, 1, 1);
  // Longer than the one-second period, so the run in progress can finish and a following one would
  // have shown itself.
  Run(1.2);
  EXPECT_EQ(layer->GetHintPopText(2), nullptr);
  EXPECT_EQ(text->getParent(), nullptr);
}

TEST_F(FightSceneTest, AnOlderSceneGoingDoesNotClearTheNewerOne) {
  GameUI_fightScene* older = GameUI_fightScene::create();
  older->retain();
  GameUI_fightScene* newer = GameUI_fightScene::create();
  newer->retain();
  // The scene created last is the current one, even while the older one is alive.
  EXPECT_EQ(GameUI_fightScene::Current(), newer);
  older->release();
  EXPECT_EQ(GameUI_fightScene::Current(), newer);
  newer->release();
  // create() leaves a reference in the autorelease pool, so the layers go only when the pool is
  // drained, after which no current scene may remain.
  DrainPool();
  EXPECT_EQ(GameUI_fightScene::Current(), nullptr);
}

TEST_F(FightSceneTest, LowHealthOpacityStepsSaturateInsteadOfWrapping) {
  struct SCase {
    uint8_t opacity;
    float step;
    uint8_t start;
    uint8_t target;
    uint8_t expected;
  };
  // The expected values fit the step times the way from start to target: 0.1 of 255 is 25.5, cut
  // to 25. From 200 a full step reaches 455, which would wrap to 199 in eight bits, and must stop
  // at 255.
  const SCase cases[] = {
      {0, 0.1f, 0, 255, 25},      // a normal step
      {200, 1.0f, 0, 255, 255},   // a long step would pass 255
      {100, 2.0f, 255, 0, 0},     // and below 0 going down
      {127, 0.001f, 0, 127, 127}, // too small to move
  };
  for (const SCase& c : cases) {
    // The cast makes the message print a number; a uint8_t would be written as a character.
    EXPECT_EQ(GameUI_fightScene::StepOpacity(c.opacity, c.step, c.start, c.target), c.expected)
        << int(c.opacity) << " step " << c.step;
  }
}

TEST_F(FightSceneTest, WithTheHudHiddenTheRedThreeDFrameShowsThroughAtTheCentre) {
  DrawWholeFrames();
  CCDirector* director = CCDirector::sharedDirector();
  director->createPostProcessing(1.0f);
  director->setRender3DHook(&ClearRed);
  g_TestSettings.b_HideAllUI = 1;
  Push();
  Frame(1.0 / 60);
  const SPixel centre = Pixel(kWide / 2, kHigh / 2);
  // Bounds instead of pure red leave room for what post-processing does to the colour.
  EXPECT_GT(centre.r, 200) << int(centre.g) << " " << int(centre.b) << " " << int(centre.a);
  EXPECT_LT(centre.g, 40);
  EXPECT_LT(centre.b, 40);
  director->popScene();
  Frame(1.0 / 60);
  director->setRender3DHook(nullptr);
  director->setPostProcessingEnabled(false);
}

}  // namespace

namespace {

// The matchmaking agent's seam: its host mode, and where it was asked to
// draw its prompt.
class CPromptAgent : public IJoinAgent {
 public:
  void TryStartJoinAgent() override {}
  int GetAgentMode() override { return mode; }
  void UpdatePrompt(cocos2d::CCNode* dialog, const cocos2d::CCPoint& corner) override {
    // Counts the calls and keeps the last arguments, so a test can tell both whether and where the
    // prompt was asked for.
    ++prompts;
    lastDialog = dialog;
    lastCorner = corner;
  }
  int AcceptJoinPopup() override { return 0; }

  int mode = 0;
  int prompts = 0;
  cocos2d::CCNode* lastDialog = nullptr;
  cocos2d::CCPoint lastCorner;
};

// The network source is a plain function pointer that cannot carry a fixture, so the status it
// returns has to be a global.
int g_nNetworkStatus = 1;
int FixedNetworkStatus() { return g_nNetworkStatus; }

// Sets up a match in which the join prompt does run: status 1, rules state 3 and campaign mode.
// Tests then change one of these at a time. The agent, battle, network source and game mode are
// undone before the base TearDown.
class FightSceneAgentTest : public FightSceneTest {
 protected:
  void SetUp() override {
    FightSceneTest::SetUp();
    WriteSolid("GameUI_icon_hostAgent.png", kRed);
    SetJoinAgent(&m_agent);
    g_GameNeighbours.battle = &m_battle;
    m_battle.m_nRulesState = 3;
    g_nNetworkStatus = 1;
    CGameUI_Dialog_GamePause::SetNetworkStatusSource(&FixedNetworkStatus);
    m_mode = ActiveGameSystem()->GetGameMode();
    ActiveGameSystem()->SetGameMode(CGameSystem::kModeCampaign);
  }
  void TearDown() override {
    ActiveGameSystem()->SetGameMode(m_mode);
    CGameUI_Dialog_GamePause::SetNetworkStatusSource(nullptr);
    g_GameNeighbours.battle = nullptr;
    SetJoinAgent(nullptr);
    FightSceneTest::TearDown();
  }

  CPromptAgent m_agent;
  CRecordingBattle m_battle{&m_calls};
  int m_mode = -1;
};

// Both go on while the HUD is hidden.
TEST_F(FightSceneAgentTest, TheHostMarkerFollowsTheAgentsHostModeUnderTheHiddenHud) {
  g_TestSettings.b_HideAllUI = 1;
  GameUI_fightScene* layer = Push();
  cocos2d::CCSprite* marker = layer->GetHostIcon();
  ASSERT_NE(marker, nullptr);
  EXPECT_FALSE(marker->isVisible());
  m_agent.mode = 1;
  Frame(1.0 / 60);
  EXPECT_TRUE(marker->isVisible());
  m_agent.mode = 2;
  Frame(1.0 / 60);
  EXPECT_FALSE(marker->isVisible());
  // Without an agent there is no host.
  m_agent.mode = 1;
  // This frame shows the marker again with mode 1, so its hiding after the next one can only come
  // from the agent being gone.
  Frame(1.0 / 60);
  SetJoinAgent(nullptr);
  Frame(1.0 / 60);
  EXPECT_FALSE(marker->isVisible());
}

TEST_F(FightSceneAgentTest, TheJoinPromptRunsOverWifiInAPlayingMatchThatIsNotRealTime) {
  g_TestSettings.b_HideAllUI = 1;
  GameUI_fightScene* layer = Push();
  // Push has already run a frame; clearing the count makes the next check cover exactly one frame,
  // with one prompt.
  m_agent.prompts = 0;
  Frame(1.0 / 60);
  EXPECT_EQ(m_agent.prompts, 1);
  EXPECT_EQ(m_agent.lastDialog, layer);
  const cocos2d::CCSize win = GetLandscapeWinSize();
  EXPECT_EQ(m_agent.lastCorner.x, win.width);
  EXPECT_EQ(m_agent.lastCorner.y, win.height);

  // Each row differs from the prompting setup in a single value, so a failure names the condition
  // that was not respected.
  const struct {
    const char* why;
    int gameMode;
    int network;
    int rulesState;
    bool rules;
  } kQuiet[] = {
      {"real-time", 301, 1, 3, true},
      {"real-time team", 302, 1, 3, true},
      {"mobile network", CGameSystem::kModeCampaign, 2, 3, true},
      {"no network", CGameSystem::kModeCampaign, 0, 3, true},
      {"match ended", CGameSystem::kModeCampaign, 1, 4, true},
      {"no rules", CGameSystem::kModeCampaign, 1, 0, true},
      {"no battle", CGameSystem::kModeCampaign, 1, 3, false},
  };
  for (const auto& c : kQuiet) {
    // All the inputs are written for each row, so nothing carries over from the row before.
    ActiveGameSystem()->SetGameMode(c.gameMode);
    g_nNetworkStatus = c.network;
    m_battle.m_nRulesState = c.rulesState;
    g_GameNeighbours.battle = c.rules ? &m_battle : nullptr;
    m_agent.prompts = 0;
    Frame(1.0 / 60);
    EXPECT_EQ(m_agent.prompts, 0) << c.why;
  }
}

}  // namespace
