/*
 * Checks small helpers that the screens share: the log line, the comparison of the server's rank
 * and experience with the player's record, the shop filter, and two builders of sprite actions.
 * The log and rank tests install a recording console, and the rank test also an event log, then
 * compare what arrived there with the expected lines. The action tests step a scene through chosen
 * frame times and read the node's scale or its tagged action. The console and the reporting hook
 * are global pointers to objects of the tests, so they are reset before those objects end.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "cocos2d/actions/CCAnimate.h"
#include "cocos2d/actions/CCAnimation.h"
#include "cocos2d/actions/CCRepeatForever.h"
#include "cocos2d/sprites/CCSprite.h"
#include "screens/framework/util/items/ShopFilter.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/labels/RankUtilities.h"
#include "tests/screens/support/ScreensTestBed.h"
#include "tests/support/Quietly.h"

using namespace cocos2d;

namespace {

using screens_test::LineConsole;

class EventLog : public IGameReporting {
 public:
  int LogAnalyticsEvent(const char* name, const char* label) override {
    // Name and label are joined by a space, the form in which the expected events are written.
    events.push_back(std::string(name) + " " + label);
    return 0;
  }
  void ReportLeaderboardScore(int, int32_t) override {}
  std::vector<std::string> events;
};

TEST(GameLogLine, PercentSignsAndLoggedTextsPassUnchanged) {
  LineConsole console;
  IDebugConsole::Install(&console);
  // Only the format itself is expanded, so its double percent sign becomes one. A text passed as
  // an argument keeps its %s and %n.
  EXPECT_NE(Quietly([] { GameLog("x%%y"); }).find("Cocos2d: x%y\n"), std::string::npos);
  const std::string printed = Quietly([] { GameLog("%s", "a %s and a %n from outside"); });
  EXPECT_NE(printed.find("Cocos2d: a %s and a %n from outside\n"), std::string::npos);
  IDebugConsole::Install(nullptr);
  // The console receives the line without the "Cocos2d: " prefix that the printed output carries.
  EXPECT_EQ(console.lines, (std::vector<std::string>{"x%y\n", "a %s and a %n from outside\n"}));
}

class ServerRankCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    g_GameNeighbours.reporting = &m_events;
    m_store.Init();
    m_store.AddPlayerData(77, true);
    m_pMine = m_store.GetMyOnlinePlayerDataPtr();
    ASSERT_NE(m_pMine, nullptr);
    // The player's own experience, which each case compares with the server's number.
    m_pMine->m_Role.SetExp(500);
    IDebugConsole::Install(&m_console);
  }
  void TearDown() override {
    IDebugConsole::Install(nullptr);
    g_GameNeighbours.reporting = nullptr;
  }
  EventLog m_events;
  LineConsole m_console;
  CWebSaveSystem m_store;
  SWebSavePlayerData* m_pMine = nullptr;
};

TEST_F(ServerRankCheck, ReportsAndStoresWhatTheServerSays) {
  const int rank = m_pMine->m_Role.GetLevel();
  // 4294967796, whose lower 32 bits are again 500: a comparison in 32 bits would take it for
  // equal.
  const int64_t high = (int64_t{1} << 32) + 500;
  struct Case {
    const char* what;
    int64_t exp;
    int rank;
    std::vector<std::string> events;
    int64_t stored;
  };
  const Case cases[] = {
      {"equal and equal", 500, rank, {}, 500},
      {"another rank", 500, rank + 3, {"error_svrRank svr=" + std::to_string(rank + 3) + ",clr=" + std::to_string(rank)},
       500},
      {"another experience", 700, rank + 3, {"error_svrExp svr=700,clr=500"}, 700},
      {"upper 32 bits", high, rank, {"error_svrExp svr=500,clr=500"}, high},
  };
  for (const Case& c : cases) {
    // The call stores the server's experience in the record, so each case has to start from 500
    // again.
    m_pMine->m_Role.SetExp(500);
    m_events.events.clear();
    m_console.lines.clear();
    int answer = 0;
    Quietly([&] { answer = CheckServerRankExp(c.exp, c.rank); });
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(m_events.events, c.events) << c.what;
    EXPECT_EQ(m_console.lines.size(), c.events.size()) << c.what;
    EXPECT_EQ(m_pMine->m_Role.GetExp(), c.stored) << c.what;
  }
  // The last case leaves its line in the console, where the number appears in full, unlike in the
  // event.
  EXPECT_NE(m_console.lines.back().find("SvrExp(4294967796)!=ClrExp(500)"), std::string::npos)
      << "64-bit experiences print whole";
}

class UIUtilitiesTest : public screens_test::ScreensTest {};

TEST_F(UIUtilitiesTest, TheShopFilterCyclesAllOwnedNotOwnedWithItsCaptions) {
  m_kit->texts["GAME_UI_SHOP_FILTER_ALL"] = "All %s";
  m_kit->texts["GAME_UI_SHOP_FILTER_HAVE"] = "Owned";
  m_kit->texts["GAME_UI_SHOP_FILTER_NO"] = "Not owned";
  const struct {
    // Values outside 0 to 2 behave like 0: they show the caption for all and move on to 1.
    int filter;
    int next;
    const char* title;
  } cases[] = {{0, 1, "All %s"}, {1, 2, "Owned"}, {2, 0, "Not owned"}, {-3, 1, "All %s"}, {7, 1, "All %s"}};
  for (const auto& c : cases) {
    EXPECT_EQ(NextShopFilter(c.filter), c.next) << c.filter;
    // A caption with a percent sign shows as written.
    EXPECT_STREQ(GetShopFilterTitle(c.filter)->getCString(), c.title) << c.filter;
  }
}

TEST_F(UIUtilitiesTest, PulseWithPauseCyclesInItsFourParts) {
  CCActionInterval* pulse =
      static_cast<CCRepeatForever*>(PulseActionWithPause(0.2f, 1.1f, 0.4f, 0.9f, 1.0f))->getInnerAction();
  // The parts add up as 0.2 + 0.4 + 0.3 + 1.0 = 1.9: up, down, back to normal size, pause.
  EXPECT_FLOAT_EQ(pulse->getDuration(), 1.9f);
  CCSprite* node = CCSprite::create("GameUI_bg_shell.png");
  m_scene->addChild(node);
  node->runAction(PulseActionWithPause(0.2f, 1.1f, 0.4f, 0.9f, 1.0f));
  Frame(0.0);
  Frame(0.2);
  EXPECT_NEAR(node->getScale(), 1.1f, 1e-3);
  Frame(0.4);
  EXPECT_NEAR(node->getScale(), 0.9f, 1e-3);
  Frame(0.3);
  EXPECT_NEAR(node->getScale(), 1.0f, 1e-3);
  // Brings the time to 1.8, still 0.1 short of the next cycle.
  Frame(0.9);
  EXPECT_NEAR(node->getScale(), 1.0f, 1e-3) << "still during the pause";
}

TEST_F(UIUtilitiesTest, FrameAnimationWithLastBelowFirstPlaysOneFrame) {
  for (int n = 3; n <= 5; ++n) WriteSolid("GameUI_anim_" + std::to_string(n) + ".png", screens_test::kPanelGreen);
  struct Case {
    int loop, first, last;
    unsigned frames;
  };
  // From 5 down to 3 only one frame is made; from 3 to 5 both ends count, which makes three.
  for (const Case& c : {Case{0, 5, 3, 1}, Case{0, 3, 5, 3}}) {
    CCSprite* sprite = CreateFrameAnimationSprite(c.loop, "GameUI_anim_%d.png", c.first, c.last, 0.1f, "icon", 77);
    ASSERT_NE(sprite, nullptr);
    auto* animate = dynamic_cast<CCAnimate*>(sprite->getActionByTag(77));
    ASSERT_NE(animate, nullptr);
    EXPECT_EQ(animate->getAnimation()->getFrames()->count(), c.frames);
  }
  CCSprite* looped = CreateFrameAnimationSprite(1, "GameUI_anim_%d.png", 3, 5, 0.1f, "icon", 77);
  // Without a tag, the looped action cannot be found or stopped through 77.
  EXPECT_EQ(looped->getActionByTag(77), nullptr) << "a looped sequence carries no tag";
  EXPECT_TRUE(m_kit->missing.empty());
}

}  // namespace
