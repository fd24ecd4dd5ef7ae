/*
 * Exercises the functions through which the game logic reaches the screens: reward texts, centre
 * messages, error and rank-up boxes, and the pause, report and support dialogs. Most tests set the
 * game mode first, because it decides whether something is shown or the battle is paused. Dialogs
 * are pushed through registered screen builders, and their open state is kept in BattleUIState.
 * The last two tests enter through CGameUIBridge and record which neighbour each call arrives at.
 * All of this is global, so the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/saves/CSaveFileSystem.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "VoEngine/src/core/VoHashName.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/boxes/CGameUI_PopText.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/boxes/CPopTextFIFO.h"
#include "screens/framework/bridge/CGameUIBridge.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/bridge/IUIBridgeNeighbours.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/labels/RankUtilities.h"
#include "tests/screens/support/MenuSceneDoubles.h"
#include "tests/screens/support/ScreensTestBed.h"
#include "tests/support/Quietly.h"
#include "tests/support/TempFolder.h"

using namespace cocos2d;

namespace {

using screens_test::LineConsole;

// Stands for the military-support dialog: open once it entered the stage.
class SupportScene : public CCScene {
 public:
  static CCScene* Build(const SScreenArgs&) {
    auto* scene = new SupportScene();
    scene->init();
    scene->autorelease();
    return scene;
  }
  // The open flag is set on entering, not on building, which leaves a stretch between the request
  // and the open dialog that the toggle test relies on.
  void onEnter() override {
    CCScene::onEnter();
    BattleUIState().supportDialogOpen = true;
  }
};

// A screen with no behaviour: it never touches BattleUIState, so tests that use it clear the flags
// themselves.
CCScene* PlainScene(const SScreenArgs&) { return CCScene::create(); }

class GameUIBridgeTest : public screens_test::ScreensTest {
 protected:
  // Remembers the game mode, which tests change freely, so that TearDown can put it back.
  void SetUp() override {
    ScreensTest::SetUp();
    ResetBattleUIState();
    IDebugConsole::Install(&m_console);
    m_mode = GameSystem()->GetGameMode();
  }
  // Undoes the global settings while the base fixture's game system is still there; the console is
  // uninstalled because it is a member of this fixture.
  void TearDown() override {
    GameSystem()->SetGameMode(m_mode);
    IDebugConsole::Install(nullptr);
    ClearScreenBuilders();
    ResetBattleUIState();
    ScreensTest::TearDown();
  }
  // The texts of the floating texts on the running scene.
  std::vector<std::string> PopTexts() {
    std::vector<std::string> texts;
    CCArray* children = CCDirector::sharedDirector()->getRunningScene()->getChildren();
    // The child array may be null for a scene that never had a child.
    for (unsigned i = 0; children != nullptr && i < children->count(); ++i) {
      if (auto* text = dynamic_cast<CGameUI_PopText*>(children->objectAtIndex(i))) {
        texts.push_back(text->GetTextLabel()->getString());
      }
    }
    return texts;
  }
  LineConsole m_console;
  int m_mode = 0;
};

TEST_F(GameUIBridgeTest, CoinTextsShowOnlyInRewardModes) {
  GameSystem()->SetGameMode(0);
  ShowCoinPopText(100, 100, 50, true, 0);
  EXPECT_TRUE(PopTexts().empty());
  GameSystem()->SetGameMode(101);
  ShowCoinPopText(100, 100, 50, true, 0);
  ShowExpPopText(100, 100, 7, false, 0);
  // The true flag adds the "x2" ending to the coins, while the experience text, called with false,
  // shows the bare number. Nothing from the call in mode 0 is left over.
  EXPECT_EQ(PopTexts(), (std::vector<std::string>{"50       x2", "7"}));
}

// Reward texts and centre messages last the configured kill-text time and
// rise at the configured speed while they fade.
TEST_F(GameUIBridgeTest, FloatingTextsTakeTheConfiguredTimeAndRise) {
  // The constants are global, so the whole structure is kept and written back at the end.
  const SFormulaConstants saved = g_FormulaConstants;
  g_FormulaConstants.f_KillShowTime = 1.0f;
  // Points a second before the UI scale: five heights of a reward's 16-point
  // text, four of a centre message's 20-point one.
  g_FormulaConstants.f_KillShowMoveSpeed = 80.0f;
  GameSystem()->SetGameMode(101);
  const float s = GetUIScale();
  struct SShown {
    CGameUI_PopText* text;
    float y;
  };
  // Stores each text's height by value at the time of the call, so a later call can be compared
  // with an earlier one although both point at the same nodes.
  const auto shown = [&] {
    std::vector<SShown> texts;
    CCArray* children = CCDirector::sharedDirector()->getRunningScene()->getChildren();
    for (unsigned i = 0; children != nullptr && i < children->count(); ++i) {
      if (auto* text = dynamic_cast<CGameUI_PopText*>(children->objectAtIndex(i))) {
        texts.push_back({text, text->getPositionY()});
      }
    }
    return texts;
  };
  ShowCoinPopText(100, 100, 5, false, 0);
  PushCentreMessage("Wave 2");
  // With nothing showing yet, an update of 0 s is enough to bring up the first message.
  GetCentreMessageQueue().Update(0.0f);
  const std::vector<SShown> start = shown();
  ASSERT_EQ(start.size(), 2u);
  // The centre message stands centred over the window's middle.
  EXPECT_EQ(start[1].text->GetTextLabel()->getString(), std::string("Wave 2"));
  // The coin text was added first, so index 1 is the centre message.
  EXPECT_FLOAT_EQ(start[1].text->GetTextLabel()->getAnchorPoint().x, 0.5f);
  // 0.05 s of delay and 0.5 s of rising, so each text should have climbed 40 points times the UI
  // scale.
  Run(0.55);
  const std::vector<SShown> half = shown();
  ASSERT_EQ(half.size(), 2u) << "both still show half way";
  // Half the time after their 0.05 s delay: half of 80 points a second.
  for (size_t i = 0; i < 2; ++i) EXPECT_NEAR(half[i].y - start[i].y, 0.5f * 80.0f * s, 3.0f * s) << i;
  // This brings the clock to 1.15 s, past the end at 1.05 s.
  Run(0.6);
  EXPECT_TRUE(shown().empty()) << "both ended after their second";
  g_FormulaConstants = saved;
  // The queue is shared by the whole program, so its remaining wait must not reach another test.
  GetCentreMessageQueue().Clear();
}

TEST_F(GameUIBridgeTest, RoomErrorKeysByStageAndCode) {
  struct Case {
    int stage, code;
    const char* box;
    const char* toast;
  };
  // The stage picks the set of codes and the flag picks box or toast wording. Code 0 is no error
  // and gives null, which EXPECT_STREQ accepts as equal to null. Code 9 has two different keys,
  // code 3 the same key twice, and the unlisted 55 falls back to the unknown-error key.
  const Case cases[] = {
      {1, 0, nullptr, nullptr},
      {1, 9, "GAME_UI_ENTERROOM_ERROR_CONTENT_DATA", "GAME_UI_ENTERROOM_ERROR_NO_ENOUGH_STAMINA"},
      {1, 3, "GAME_UI_ENTERROOM_ERROR_CONTENT_NET", "GAME_UI_ENTERROOM_ERROR_CONTENT_NET"},
      {1, 55, "MSG_CONTENT_RTMP_UNKNOWN", "MSG_CONTENT_RTMP_UNKNOWN"},
      {2, 8, "MSG_CONTENT_RTMP_ERR_SESSION_EMPTY", "MSG_CONTENT_RTMP_ERR_MISC"},
      {2, 10, "MSG_CONTENT_RTMP_ERR_SESSION_PASSWORD", "MSG_CONTENT_RTMP_ERR_SESSION_PASSWORD"},
  };
  for (const Case& c : cases) {
    const char* box = EnterRoomErrorKey(c.stage, c.code, false);
    const char* toast = EnterRoomErrorKey(c.stage, c.code, true);
    EXPECT_STREQ(box, c.box) << c.stage << " " << c.code;
    EXPECT_STREQ(toast, c.toast) << c.stage << " " << c.code;
  }
  m_kit->texts["GAME_UI_MSG_ERROR_TITLE_FMT"] = "Error %d %s";  // a damaged text takes no liberties
  // The %s asks for an argument that the title does not have, so the text is returned as it stands
  // instead of being formatted.
  EXPECT_EQ(EnterRoomErrorTitle(9), "Error %d %s");
  m_kit->texts["GAME_UI_MSG_ERROR_TITLE_FMT"] = "Error %d";
  EXPECT_EQ(EnterRoomErrorTitle(9), "Error 9");
  ShowEnterRoomError(1, 9, nullptr);
  Frame(1.0 / 60);
  EXPECT_TRUE(IsMessageBoxOpen());
}

TEST_F(GameUIBridgeTest, RankIconsClampWithWarnings) {
  g_GameSettings.n_PlayerMaxRankLevel = 40;
  std::string name;
  Quietly([&] { name = MakeRankIconFilename(0); });
  EXPECT_EQ(name, "GameUI_icon_rank_1.png");
  // 45 is above the maximum of 40 set here and becomes 40, as 0 became 1. Rank 7 lies in range and
  // adds no line to the console, which is why exactly two warnings are expected.
  Quietly([&] { name = MakeRankIconFilename(45); });
  EXPECT_EQ(name, "GameUI_icon_rank_40.png");
  EXPECT_EQ(MakeRankIconFilename(7), "GameUI_icon_rank_7.png");
  EXPECT_EQ(m_console.lines, (std::vector<std::string>{
                                 "Waring: MakeRankIconFilename() nRank=0, it must >= 1\n",
                                 "Waring: MakeRankIconFilename() nRank=45, it must <= MaxRank(40)\n"}));
  // Writes the default settings back, because the changed maximum is global.
  g_GameSettings = SGameSettings();
}

TEST_F(GameUIBridgeTest, RankUpShowsItsPicturesAndAToastWhoseTitleIsCheckedAsAFormat) {
  struct Case {
    const char* title;
    std::string ending;
  };
  // Only a title with one %s followed by one %d is formatted; the other two come out unchanged.
  // The test compares endings alone, since what replaces the %s is not fixed here.
  const Case cases[] = {{"Now %s, rank %d", ", rank 7"}, {"%s %d %n", "%s %d %n"}, {"%d%d%d%s", "%d%d%d%s"}};
  for (const Case& c : cases) {
    m_kit->texts["GAME_UI_MP_REPORT_MSG_RANK_LEVEL_TITLE"] = c.title;
    Quietly([] { ShowLevelUpPopup(7, nullptr); });
    CGameUI_popMessage* toast = nullptr;
    CCArray* children = m_scene->getChildren();
    for (unsigned i = 0; i < children->count(); ++i) {
      // Keeps the last match, which is safe because each round removes its toast before the next
      // begins.
      if (auto* found = dynamic_cast<CGameUI_popMessage*>(children->objectAtIndex(i))) toast = found;
    }
    ASSERT_NE(toast, nullptr);
    const std::string text = toast->GetTextLabel()->getString();
    ASSERT_GE(text.size(), c.ending.size()) << text;
    EXPECT_EQ(text.substr(text.size() - c.ending.size()), c.ending) << c.title;
    toast->removeFromParentAndCleanup(true);
  }
  int pictures = 0;
  CCArray* children = m_scene->getChildren();
  for (unsigned i = 0; i < children->count(); ++i) {
    auto* node = static_cast<CCNode*>(children->objectAtIndex(i));
    // The z-order of 100 tells the rank-up pictures from other sprites on the scene; three titles
    // were tried, so three remain.
    if (dynamic_cast<CCSprite*>(node) != nullptr && node->getZOrder() == 100) ++pictures;
  }
  EXPECT_EQ(pictures, 3) << "each rank-up leaves its last frame on the parent";
}

TEST_F(GameUIBridgeTest, PauseDialogPausesOnlyOutsideRealTimeModesAndNeedsItsScreen) {
  CCDirector* director = CCDirector::sharedDirector();
  // No builder is registered yet, so no scene is pushed, the flag stays down and the console names
  // the screen.
  Quietly([] { OpenPauseDialog(0); });
  EXPECT_EQ(director->getSceneCount(), 1u);
  EXPECT_FALSE(BattleUIState().pauseDialogOpen);
  EXPECT_NE(m_console.lines.back().find("\"GamePause\" is not available yet"), std::string::npos);

  RegisterScreenBuilder(kScreenGamePause, &PlainScene);
  // Starts from a running game, so that the next check shows whether the dialog paused it.
  GameSystem()->Resume();
  OpenPauseDialog(301);
  EXPECT_FALSE(GameSystem()->IsPaused());
  EXPECT_TRUE(BattleUIState().pauseDialogOpen);
  EXPECT_EQ(director->getSceneCount(), 2u);
  // One click for two calls: the failed attempt made no sound.
  EXPECT_EQ(m_kit->sounds, (std::vector<std::string>{"ui_click.ogg"}));
  director->popScene();
  Frame(1.0 / 60);

  // The plain scene does not lower the flag when it is popped, so the test does it before opening
  // the dialog again.
  BattleUIState().pauseDialogOpen = false;
  OpenPauseDialog(101);
  EXPECT_TRUE(GameSystem()->IsPaused());
  GameSystem()->Resume();
}

// A won offline battle's report sets the rating prompt's counter to 0 in
// the option file, unless the game system says to leave it; the report
// then opens over the paused battle.
TEST_F(GameUIBridgeTest, AWonOfflineBattlesReportResetsTheRatingCounterInTheOptionFile) {
  // Declared before the game system, so the folder is removed only after the system is gone.
  TempFolder save{"save"};
  CGameSystem system;
  Quietly([&] { system.Init(Engine::HashName("iPhone4"), 1, -1, 0, 0, kWide - 1, kHigh - 1, 0, save.path().c_str()); });
  RegisterScreenBuilder(kScreenBattleReport, &PlainScene);
  const int32_t kept = g_GameOption.GetHintCounter(SGameOption::kHintRateGame);
  const struct {
    int mode;
    int code;
    bool skipped;
    // Only mode 0 with code 1 and no skip sets the counter to 0. Each other row changes one of
    // these three conditions and expects the 3 to stay.
    int32_t counter;
  } cases[] = {{0, 1, false, 0}, {0, 2, false, 3}, {101, 1, false, 3}, {0, 1, true, 3}};
  for (const auto& c : cases) {
    g_GameOption.SetHintCounter(SGameOption::kHintRateGame, 3);
    // Puts the 3 into the file as well, so a report that leaves the counter alone is seen to leave
    // the file alone too.
    ASSERT_EQ(g_GameOption.SaveOptionFile(), 1);
    system.SetReportCounterResetSkipped(c.skipped);
    // The previous round ended paused; without this the pause check below would pass by itself.
    system.Resume();
    OpenBattleReport(c.mode, c.code);
    EXPECT_EQ(g_GameOption.GetHintCounter(SGameOption::kHintRateGame), c.counter) << c.mode << " " << c.code;
    EXPECT_TRUE(system.IsPaused());
    // What the file holds.
    g_GameOption.SetHintCounter(SGameOption::kHintRateGame, 9);
    // The 9 just put in memory is neither 0 nor 3, so the check that follows passes only if the
    // load brought the counter from the file.
    ASSERT_EQ(CSaveFileSystem::GetSingleton()->Load(CSaveFileSystem::kTypeOption), 1);
    EXPECT_EQ(g_GameOption.GetHintCounter(SGameOption::kHintRateGame), c.counter) << c.mode << " " << c.code;
    // Takes the report off again, so that each round opens over the battle's scene.
    CCDirector::sharedDirector()->popScene();
    Frame(1.0 / 60);
  }
  g_GameOption.SetHintCounter(SGameOption::kHintRateGame, kept);
  Quietly([&] { system.Exit(); });
}

TEST_F(GameUIBridgeTest, ToggleSupportDialogPushesThenPopsAndResumes) {
  RegisterScreenBuilder(kScreenMilitarySupport, &SupportScene::Build);
  CCDirector* director = CCDirector::sharedDirector();
  ToggleSupportDialog(101);
  // The first call has pushed the scene, but it enters only with the next frame. Acting on the
  // request alone would push a second dialog or pop one that has not opened.
  ToggleSupportDialog(101);  // requested, not yet open: nothing
  EXPECT_EQ(director->getSceneCount(), 2u);
  Frame(1.0 / 60);
  EXPECT_TRUE(BattleUIState().supportDialogOpen);
  // Paused by hand, so that the resume done by closing can be observed.
  GameSystem()->Pause();
  ToggleSupportDialog(101);
  EXPECT_FALSE(GameSystem()->IsPaused());
  EXPECT_FALSE(BattleUIState().supportDialogRequested);
  EXPECT_EQ(director->getSceneCount(), 1u);
}

}  // namespace

namespace {

// Writes each call down as a line of text in the order of arrival, so one comparison checks
// target, argument and order together.
class RecordingNeighbours : public IUIBridgeNeighbours {
 public:
  void RefreshPlayerBar() override { calls.push_back("player bar"); }
  void OnCreateRoomResult(int result) override { calls.push_back("room " + std::to_string(result)); }
  void ForwardRoomState(int value) override { calls.push_back("state " + std::to_string(value)); }
  void SetGameMode(int mode) override { calls.push_back("mode " + std::to_string(mode)); }
  const char* GetSnsAvatarUrl(int) override { return avatar; }
  void SendAvatar(const char* url) override { calls.push_back(std::string("avatar ") + url); }
  std::vector<std::string> calls;
  const char* avatar = "";
};

TEST_F(GameUIBridgeTest, TheGameSystemsBridgeReachesTheFlatFunctionsAndTheNeighbours) {
  RecordingNeighbours neighbours;
  SetUIBridgeNeighbours(&neighbours);
  CGameUIBridge bridge;
  GameSystem()->SetGameMode(201);
  bridge.ShowPopText(200, 100, 30, 40, true, false);
  // The single call makes two texts: 30 with the doubled ending from the first flag, 40 without it
  // from the second.
  EXPECT_EQ(PopTexts(), (std::vector<std::string>{"30       x2", "40"}));
  // The queue is shared, so the test compares with the count found here and not with a fixed
  // number.
  const size_t queued = GetCentreMessageQueue().GetCount();
  bridge.ShowFloatText("Wave 2");
  EXPECT_EQ(GetCentreMessageQueue().GetCount(), queued + 1);
  GetCentreMessageQueue().Clear();
  bridge.RefreshPlayerBar();
  bridge.OnCreateRoomResult(3);
  OnSnsBindingResult(1);
  neighbours.avatar = "https://example.org/a.png";
  OnSnsBindingResult(1);
  // Two binding results were reported but there is one avatar line: only the call made after the
  // URL was set sends it.
  EXPECT_EQ(neighbours.calls, (std::vector<std::string>{"player bar", "room 3",
                                                        "avatar https://example.org/a.png"}));
  EXPECT_FALSE(bridge.PopNonBattleScene()) << "outside a battle nothing is popped";
  // The recorder is a local object, so the global pointer must be cleared before the test ends.
  SetUIBridgeNeighbours(nullptr);
}

TEST_F(GameUIBridgeTest, WithoutItsNeighboursARecordRefreshReachesTheMenusPlayerBar) {
  screens_test::CTestMenuNeighbours menus;
  SetMenuNeighbours(&menus);
  CGameUIBridge bridge;
  // No bridge neighbours are set here, so the refresh goes on to the menus' neighbours instead of
  // being lost.
  bridge.RefreshPlayerBar();
  SetMenuNeighbours(nullptr);
  EXPECT_EQ(menus.calls, std::vector<std::string>{"bar refreshed"});
}

}  // namespace
