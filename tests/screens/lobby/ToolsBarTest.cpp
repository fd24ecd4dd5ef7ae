// The menu tool bar: which buttons the version, the guide and the server's
// switches leave and where they stand on three window shapes; the gift
// check's pace and the tab it picks; the quest pulse; taps and controller
// keys opening their screens through the registry (or nothing, logged,
// when a screen is not registered); the key hints under the shoulder.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/event/CGameHttp_Gashapon_Query.h"
#include "screens/framework/base/InterfaceFlags.h"
#include "screens/framework/bridge/INewsGiftTabs.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/lobby/menu/CGameUI_toolsBar.h"
#include "tests/screens/support/GamepadScreensTest.h"
#include "tests/screens/support/MenuSceneDoubles.h"
#include "tests/screens/support/ShellDoubles.h"

namespace tools_bar_test {

using cocos2d::CCPoint;
using cocos2d::CCRect;
using cocos2d::CCScene;
using screens_test::CTestMenuScreen;

// Offline: the capsule machine is not asked (its server is in the other
// test file), the rest of the bar works the same.
int NoNetwork() { return 0; }

// The platform with the bundle version the test sets.
class CVersionPlatform : public shell_test::CShellPlatform {
 public:
  // The pointer holds only until the test assigns version again, so a version is set before the
  // bar that reads it is created.
  const char* GetBundleShortVersion() override { return version.c_str(); }
  // By default new enough for all four buttons; the tests that do not choose a version rely on
  // that.
  std::string version = "1.8.0";
};

using CToolsBarNeighbours = screens_test::CToolsBarMenuNeighbours;

// The news dialog's gift tabs, each waiting as the test says; the game
// times at which the online-time tab was asked.
class CTestGiftTabs : public INewsGiftTabs {
 public:
  // The gift check asks this tab before the others, so one entry is recorded per check and the
  // list gives the check's pace.
  bool IsOnlineGiftWaiting() override {
    asked.push_back(GetGameTime());
    return online;
  }
  bool IsSignInGiftWaiting() override { return signIn; }
  bool IsVipGiftWaiting() override { return vip; }
  bool online = false;
  bool signIn = false;
  bool vip = false;
  std::vector<float> asked;
};

// One opened screen: the name it was registered under and the first of the argument values it was
// given.
struct SOpenedScreen {
  std::string name;
  int value;
};

// Kept outside the fixture because screen builders are plain function pointers and cannot reach
// its members. The list lives on between tests, so SetUp empties it.
std::vector<SOpenedScreen>& OpenedToolScreens() {
  static std::vector<SOpenedScreen> opened;
  return opened;
}

// Returns an empty scene, which is enough for the director to fade into and for the test to pop
// again.
CCScene* RecordToolScreen(const char* name, const SScreenArgs& args) {
  OpenedToolScreens().push_back({name, args.values[0]});
  return CCScene::create();
}
// A builder receives the arguments but not the name it was registered under, so each screen needs
// a function of its own to record which one was opened.
CCScene* RecordQuests(const SScreenArgs& args) { return RecordToolScreen(kScreenQuestMain, args); }
CCScene* RecordNews(const SScreenArgs& args) { return RecordToolScreen(kScreenNews, args); }
CCScene* RecordGashapon(const SScreenArgs& args) { return RecordToolScreen(kScreenGashapon, args); }
CCScene* RecordLuckyHouse(const SScreenArgs& args) { return RecordToolScreen(kScreenLuckyHouse, args); }

// The base is a parameter so that the same set-up serves the plain tests and the controller tests.
// Members of a dependent base are not found by plain lookup, which is why calls such as Frame and
// Tap go through this->.
template <class Base>
class ToolsBarTestOf : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    // Only the platform pointer is replaced, so only it is kept and put back.
    m_pKeptPlatform = g_GameNeighbours.platform;
    g_GameNeighbours.platform = &m_platform;
    GameUI_normalScene::SetNetworkStatusSource(&NoNetwork);
    SetMenuNeighbours(&m_neighbours);
    SetNewsGiftTabs(&m_tabs);
    m_store.Init();
    m_store.AddPlayerData(kUid, true);
    // Points at the live record in m_store: what a test writes through it is what the bar reads.
    // It must not be used once the store is initialised again.
    m_pMine = m_store.GetPlayerDataPtr(kUid);
    // Far enough in the guide for every button to be allowed; version and switches then decide
    // alone.
    SetGuide(2003);
    OpenedToolScreens().clear();
  }
  void TearDown() override {
    // The base goes first, while the tabs, neighbours and platform that the open menu refers to
    // are still installed.
    Base::TearDown();
    ClearScreenBuilders();
    SetNewsGiftTabs(nullptr);
    SetMenuNeighbours(nullptr);
    GameUI_normalScene::SetNetworkStatusSource(nullptr);
    GameUI_freshGuide::GetSharedInstance()->ResetStep();
    g_RecordServerConfig = SRecordServerConfig();
    g_GameNeighbours.platform = m_pKeptPlatform;
    SetUpdatedInstall(false);
  }

  static void SetGuide(int step) { GameUI_freshGuide::GetSharedInstance()->SetGuideStep(step); }
  // Called only by tests that expect a screen to open. Without it the buttons find no builder,
  // which one test below uses on purpose.
  static void RegisterToolScreens() {
    RegisterScreenBuilder(kScreenQuestMain, &RecordQuests);
    RegisterScreenBuilder(kScreenNews, &RecordNews);
    RegisterScreenBuilder(kScreenGashapon, &RecordGashapon);
    RegisterScreenBuilder(kScreenLuckyHouse, &RecordLuckyHouse);
  }

  // A menu screen with the real bar, pushed and entered.
  CGameUI_toolsBar* OpenMenu() {
    CTestMenuScreen* screen = CTestMenuScreen::create(GameUI_normalScene::kFullFrame, false, true);
    EXPECT_NE(screen, nullptr);
    if (screen == nullptr) return nullptr;
    CCScene* scene = CCScene::create();
    scene->addChild(screen);
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    this->Frame(1.0 / 60);
    m_pScreen = screen;
    return dynamic_cast<CGameUI_toolsBar*>(screen->GetToolsBar());
  }
  // The button's box is in the bar's own coordinates, so its middle is converted to the window's
  // before the tap. With a 54 x 42 button ending at x 400 and y 45 the middle is (373, 24). The
  // assertion leaves only this helper, not the calling test.
  void TapButton(CGameUI_toolsBar* bar, int tag) {
    cocos2d::extension::CCControl* button = bar->GetButton(tag);
    ASSERT_NE(button, nullptr) << tag;
    const CCRect box = button->boundingBox();
    const CCPoint at = bar->convertToWorldSpace(CCPoint(box.getMinX() + box.size.width / 2,
                                                        box.getMinY() + box.size.height / 2));
    this->Tap(at.x, at.y);
  }

  // 2^32 + 6: cut to 32 bits it would become 6 and miss the record.
  static constexpr int64_t kUid = 4294967302LL;
  CVersionPlatform m_platform;
  IGamePlatformBridge* m_pKeptPlatform = nullptr;
  CToolsBarNeighbours m_neighbours;
  CTestGiftTabs m_tabs;
  CWebSaveSystem m_store;
  SWebSavePlayerData* m_pMine = nullptr;
  CTestMenuScreen* m_pScreen = nullptr;
};

using ToolsBarTest = ToolsBarTestOf<screens_test::ScreensTest>;
using ToolsBarGamepadTest = ToolsBarTestOf<screens_test::GamepadScreensTest>;

// The tags of the bar's buttons from the right, and their right edges.
std::string ButtonTags(CGameUI_toolsBar* bar) {
  // Tags are joined by single spaces without one in front, so a bar with buttons 1, 4 and 8 gives
  // "1 4 8" and an empty bar gives "".
  std::string tags;
  for (int tag : {1, 2, 4, 8}) {
    if (bar->GetButton(tag) != nullptr) tags += (tags.empty() ? "" : " ") + std::to_string(tag);
  }
  return tags;
}

TEST_F(ToolsBarTest, VersionGuideAndSwitchesChooseTheButtonsWhichCloseUpToTheRight) {
  struct SCase {
    const char* version;
    int guide;
    int open;  // both server switches
    const char* tags;
  };
  // Read by button: 1 needs 1.7.0 and guide 1008; 2 needs 1.8.2 whatever the guide; 4 needs the
  // switch and guide 2003; 8 needs the switch and guide 1008. Neither 4 nor 8 depends on the
  // version. These are the values tried here, not the exact limits.
  const SCase cases[] = {
      {"1.6.3", 33, 1, ""},        {"1.6.3", 33, 0, ""},        {"1.6.3", 1008, 1, "8"},
      {"1.6.3", 1008, 0, ""},      {"1.6.3", 2003, 1, "4 8"},   {"1.6.3", 2003, 0, ""},
      {"1.7.0", 33, 1, ""},        {"1.7.0", 33, 0, ""},        {"1.7.0", 1008, 1, "1 8"},
      {"1.7.0", 1008, 0, "1"},     {"1.7.0", 2003, 1, "1 4 8"}, {"1.7.0", 2003, 0, "1"},
      {"1.8.2", 33, 1, "2"},       {"1.8.2", 33, 0, "2"},       {"1.8.2", 1008, 1, "1 2 8"},
      {"1.8.2", 1008, 0, "1 2"},   {"1.8.2", 2003, 1, "1 2 4 8"}, {"1.8.2", 2003, 0, "1 2"},
  };
  // 480 x 320: aspect 1.5, S = 0.5: buttons 54 x 42, 52 apart, 2.5 above
  // the bar's top.
  const float s = GetUIScale();
  // The pixel numbers above hold only at this scale, so a different one stops the test before it
  // misreports positions.
  ASSERT_FLOAT_EQ(s, 0.5f);
  const cocos2d::CCSize barSize(400, 42.5f);
  for (const SCase& c : cases) {
    m_platform.version = c.version;
    SetGuide(c.guide);
    g_RecordServerConfig.m_nLuckyHouseOpen = c.open;
    g_RecordServerConfig.m_nCapsuleToyOpen = c.open;
    // -1 has every bit set, so the caller asks for all the buttons and whatever is missing was
    // left out by version, guide or switch.
    CGameUI_toolsBar* bar = CGameUI_toolsBar::create(barSize, -1);
    ASSERT_NE(bar, nullptr);
    const std::string where = std::string(c.version) + " guide " + std::to_string(c.guide) + " open " +
                              std::to_string(c.open);
    EXPECT_EQ(ButtonTags(bar), c.tags) << where;
    EXPECT_TRUE(bar->getContentSize().equals(barSize)) << where;
    // Built quests first, standing right to left.
    float right = barSize.width;
    // A missing button is skipped without moving the expected edge, which is how closing up is
    // checked. For tags "1 4 8" the right edges are 400, 348 and 296.
    for (int tag : {1, 2, 4, 8}) {
      cocos2d::extension::CCControl* button = bar->GetButton(tag);
      if (button == nullptr) continue;
      const CCRect box = button->boundingBox();
      EXPECT_NEAR(box.getMaxX(), right, 0.01f) << where << " tag " << tag;
      EXPECT_NEAR(box.getMaxY(), barSize.height + 5 * s, 0.01f) << where << " tag " << tag;
      EXPECT_NEAR(box.size.width, 108 * s, 0.01f) << where;
      EXPECT_NEAR(box.size.height, 84 * s, 0.01f) << where;
      EXPECT_EQ(button->getZOrder(), CGameUI_toolsBar::kButtonZOrder);
      // A step is the button's width less a small overlap: 54 - 2 = 52.
      right -= 108 * s - 4 * s;
    }
  }
}

template <int W, int H>
class SizedToolsBarTest : public ToolsBarTest {
 protected:
  // Set in the constructor because the test framework runs it before SetUp, where the base
  // prepares the screen.
  SizedToolsBarTest() {
    m_wide = W;
    m_high = H;
  }
  // The first two buttons' right edges, tops and size.
  void ExpectRow(float width, float step, float height, float top) {
    const cocos2d::CCSize barSize(600, 90);
    // Only two of the four bits are asked for, so the gap between tags 1 and 4 must close up as
    // well.
    CGameUI_toolsBar* bar = CGameUI_toolsBar::create(barSize, CGameUI_toolsBar::kQuestButton |
                                                                  CGameUI_toolsBar::kGashaponButton);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(ButtonTags(bar), "1 4");
    const CCRect quest = bar->GetButton(1)->boundingBox();
    const CCRect gashapon = bar->GetButton(4)->boundingBox();
    EXPECT_NEAR(quest.size.width, width, 0.01f);
    EXPECT_NEAR(quest.size.height, height, 0.01f);
    EXPECT_NEAR(quest.getMaxX(), 600, 0.01f);
    EXPECT_NEAR(gashapon.getMaxX(), 600 - step, 0.01f);
    EXPECT_NEAR(quest.getMaxY(), top, 0.01f);
    EXPECT_NEAR(gashapon.getMaxY(), top, 0.01f);
  }
};
using ToolsBar1024Test = SizedToolsBarTest<1024, 768>;
using ToolsBar1136Test = SizedToolsBarTest<1136, 640>;

TEST_F(ToolsBar1024Test, FourToThreeShrinksTheButtonsAndOverlapsThemMore) {
  const float s = GetUIScale();
  // The step is 62 * s for buttons 72 * s wide, an overlap of 10 * s; the tops lie level with the
  // bar's own instead of rising above it.
  ExpectRow(72 * s, 72 * s - 10 * s, 56 * s, 90);
}

TEST_F(ToolsBar1136Test, WideScreensKeepTheBaseSizeSideBySide) {
  // Width and step are equal, so the second button ends at 510, exactly where the first one
  // begins.
  ExpectRow(90, 90, 70, 90);
}

TEST_F(ToolsBarTest, EachButtonShowsItsOwnPicture) {
  DrawWholeFrames();
  const struct {
    int tag;
    const char* picture;
    unsigned char rgb[3];
  } faces[] = {
      {1, "GameUI_components_massion_0.png", {212, 96, 24}},
      {2, "GameUI_components_online_gift_0.png", {228, 40, 150}},
      {4, "GameUI_components_gashapon_0.png", {60, 200, 170}},
      {8, "GameUI_components_luck_0.png", {235, 200, 40}},
  };
  // Written before the menu is opened, so the buttons load these pictures. Each has a colour of
  // its own, so two swapped buttons would fail.
  for (const auto& face : faces) WriteSolid(face.picture, face.rgb);
  CGameHttp_Gashapon_Query::GetSharedInstance()->ClearFlags();
  CGameUI_toolsBar* bar = OpenMenu();
  ASSERT_NE(bar, nullptr);
  Frame(1.0 / 60);
  for (const auto& face : faces) {
    const CCRect box = bar->GetButton(face.tag)->boundingBox();
    const CCPoint middle = bar->convertToWorldSpace(CCPoint(box.getMinX() + box.size.width / 2,
                                                            box.getMinY() + box.size.height / 2));
    // The middle is sampled because neighbouring buttons overlap a little at their edges.
    const SPixel seen = Pixel(static_cast<int>(middle.x), static_cast<int>(middle.y));
    EXPECT_NEAR(seen.r, face.rgb[0], 2) << face.picture << " " << seen;
    EXPECT_NEAR(seen.g, face.rgb[1], 2) << face.picture << " " << seen;
    EXPECT_NEAR(seen.b, face.rgb[2], 2) << face.picture << " " << seen;
  }
}

TEST_F(ToolsBarTest, TheGiftCheckRunsOncePerGameSecondAndPicksTheWaitingTab) {
  CGameUI_toolsBar* bar = OpenMenu();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->GetButton(CGameUI_toolsBar::kOnlineGiftButton), nullptr);
  // Drops what was asked while the menu was opening, so the gaps are measured only within the run
  // below.
  m_tabs.asked.clear();
  Run(3.5);
  // A run of 3.5 seconds holds three or four checks, depending on how much of a second had already
  // passed when it began.
  ASSERT_GE(m_tabs.asked.size(), 3u);
  ASSERT_LE(m_tabs.asked.size(), 4u);
  for (size_t i = 1; i < m_tabs.asked.size(); ++i) {
    EXPECT_GE(m_tabs.asked[i] - m_tabs.asked[i - 1], 1.0f) << i;
    // A check can fall only on a frame, so a gap may overrun the second slightly but never
    // undercut it.
    EXPECT_LT(m_tabs.asked[i] - m_tabs.asked[i - 1], 1.05f) << i;
  }

  struct SCase {
    bool online, signIn, vip, updated;
    int downloadGiftState;
    int tab;
    bool pulse;
  };
  // The rows give the order of preference: online gift 6, sign-in 2, VIP 5, then the download gift
  // 1. An updated install or a download state of 1 rules out the last. Tab 5 is also the fallback
  // when nothing waits, so only the pulse tells rows 2 and 4 apart.
  const SCase cases[] = {
      {true, true, true, false, 0, 6, true},      {false, true, true, false, 0, 2, true},
      {false, false, true, false, 0, 5, true},    {false, false, false, false, 0, 1, true},
      {false, false, false, true, 0, 5, false},   {false, false, false, false, 1, 5, false},
      {true, false, false, false, 1, 6, true},
  };
  for (const SCase& c : cases) {
    m_tabs.online = c.online;
    m_tabs.signIn = c.signIn;
    m_tabs.vip = c.vip;
    SetUpdatedInstall(c.updated);
    m_pMine->m_Role.m_anDaily[SWebSaveRoleInfo::kLevelDownGiftState] = c.downloadGiftState;
    // Longer than the pace of the check, so at least one check sees the new values.
    Run(1.1);
    // The row number comes from the element's address, which works only because c is a reference
    // into cases and not a copy.
    const int row = static_cast<int>(&c - cases);
    EXPECT_EQ(bar->GetNewsTab(), c.tab) << row;
    EXPECT_EQ(bar->IsButtonPulsing(CGameUI_toolsBar::kOnlineGiftButton), c.pulse) << row;
  }
  // Without my record and with no tab waiting nothing waits.
  m_tabs.online = false;
  // Empties the store, so m_pMine is stale from here on. The install does not count as updated,
  // yet tab 1 is not chosen: without a record there is no download gift to offer.
  m_store.Init();
  Run(1.1);
  EXPECT_EQ(bar->GetNewsTab(), 5);
  EXPECT_FALSE(bar->IsButtonPulsing(CGameUI_toolsBar::kOnlineGiftButton));
}

TEST_F(ToolsBarTest, AFinishedQuestPulsesTheQuestsButton) {
  CGameUI_toolsBar* bar = OpenMenu();
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->IsButtonPulsing(CGameUI_toolsBar::kQuestButton));
  SWebSaveQuestInfo finished;
  finished.m_nQuestId = 4001;
  finished.m_Desc.m_Target.m_eType = 0;  // nothing to do: finished
  // Put straight into the record with no notice to the bar; the pulse one frame later shows that
  // the bar looks at the quests by itself.
  m_pMine->m_Quests.m_Daily[4001] = finished;
  Frame(1.0 / 60);
  EXPECT_TRUE(bar->IsButtonPulsing(CGameUI_toolsBar::kQuestButton));
  // Exactly one action: the pulse is a single running action, not several stacked on the button.
  EXPECT_EQ(bar->GetButton(CGameUI_toolsBar::kQuestButton)->numberOfRunningActions(), 1u);
  m_pMine->m_Quests.m_Daily.clear();
  Frame(1.0 / 60);
  EXPECT_FALSE(bar->IsButtonPulsing(CGameUI_toolsBar::kQuestButton));
}

TEST_F(ToolsBarTest, TapsOpenTheirScreensAndTellTheScreen) {
  RegisterToolScreens();
  // With only the sign-in gift waiting the check picks tab 2, and that number must arrive as the
  // news screen's argument further down.
  m_tabs.signIn = true;
  CGameUI_toolsBar* bar = OpenMenu();
  ASSERT_NE(bar, nullptr);
  Run(1.1);  // a gift check picks the sign-in tab
  // The guide is past every step the buttons hand over to.
  SetGuide(5000);
  // The order of the taps is the order of the entries checked below: news, capsules, lucky house,
  // quests.
  for (int tag : {2, 4, 8, 1}) {
    TapButton(bar, tag);
    Run(0.7);  // the fade into the screen
    // The menu stayed beneath on the director's stack, so bar is still valid for the next tap.
    cocos2d::CCDirector::sharedDirector()->popScene();
    Run(0.1);
  }
  ASSERT_EQ(OpenedToolScreens().size(), 4u);
  EXPECT_EQ(OpenedToolScreens()[0].name, kScreenNews);
  EXPECT_EQ(OpenedToolScreens()[0].value, 2);
  EXPECT_EQ(OpenedToolScreens()[1].name, kScreenGashapon);
  EXPECT_EQ(OpenedToolScreens()[2].name, kScreenLuckyHouse);
  EXPECT_EQ(OpenedToolScreens()[3].name, kScreenQuestMain);
  // The quest screen is opened with -1 rather than a tab number.
  EXPECT_EQ(OpenedToolScreens()[3].value, -1);
}

TEST_F(ToolsBarTest, TheGuidesStepsTakeOverTheButtons) {
  RegisterToolScreens();
  CGameUI_toolsBar* bar = OpenMenu();
  ASSERT_NE(bar, nullptr);
  // Step 2003: the capsule machine's guide (3001) is still ahead.
  TapButton(bar, CGameUI_toolsBar::kGashaponButton);
  // The step changes with the tap itself, before the fade: from 2003, short of 3001, it goes to
  // 4000.
  EXPECT_EQ(GameUI_freshGuide::GetSharedInstance()->GetGuideStep(), 4000);
  Run(0.7);
  ASSERT_EQ(OpenedToolScreens().size(), 1u);
  EXPECT_EQ(OpenedToolScreens()[0].name, kScreenGashapon);
  cocos2d::CCDirector::sharedDirector()->popScene();
  Run(0.1);
  // The lucky house's guide (2001) is behind: the screen opens plainly.
  TapButton(bar, CGameUI_toolsBar::kLuckyHouseButton);
  // 4000 is already past 2001, so this tap leaves the step as it was.
  EXPECT_EQ(GameUI_freshGuide::GetSharedInstance()->GetGuideStep(), 4000);
  Run(0.7);
  ASSERT_EQ(OpenedToolScreens().size(), 2u);
  EXPECT_EQ(OpenedToolScreens()[1].name, kScreenLuckyHouse);
}

TEST_F(ToolsBarTest, AnUnregisteredScreenOpensNothing) {
  CGameUI_toolsBar* bar = OpenMenu();
  ASSERT_NE(bar, nullptr);
  SetGuide(5000);
  CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
  TapButton(bar, CGameUI_toolsBar::kGashaponButton);
  Run(0.7);
  EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), running);
  // The base's scene and the menu; a tap that pushed even an empty scene would make it three.
  EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getSceneCount(), 2u);
}

TEST_F(ToolsBarGamepadTest, ControllerKeysPressTheButtonsAndTheirHintsYieldToTheShoulder) {
  RegisterToolScreens();
  m_neighbours.barTakesKeys = false;
  CGameUI_toolsBar* bar = OpenMenu();
  ASSERT_NE(bar, nullptr);
  SetGuide(5000);
  // Pairs of button tag and hint tag; a hint's tag is its button's plus 100.
  const int hints[4][2] = {{1, 101}, {2, 102}, {4, 104}, {8, 108}};
  Frame(1.0 / 60);
  for (const auto& hint : hints) {
    cocos2d::CCNode* icon = bar->GetButton(hint[0])->getChildByTag(hint[1]);
    ASSERT_NE(icon, nullptr) << hint[1];
    EXPECT_TRUE(icon->isVisible()) << hint[1];
    EXPECT_EQ(icon->numberOfRunningActions(), 1u) << "pulsing " << hint[1];
  }
  m_pad.SetButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
  // The pad's new state is seen only when it is polled, and the bar reacts to it in the frame that
  // follows.
  platform::CGameControllerInput::Shared().Poll();
  Frame(1.0 / 60);
  for (const auto& hint : hints) {
    cocos2d::CCNode* icon = bar->GetButton(hint[0])->getChildByTag(hint[1]);
    EXPECT_FALSE(icon->isVisible()) << hint[1];
    // A hidden hint must also stop its action, not merely turn invisible.
    EXPECT_EQ(icon->numberOfRunningActions(), 0u) << hint[1];
  }
  m_pad.SetButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false);
  platform::CGameControllerInput::Shared().Poll();
  Frame(1.0 / 60);
  EXPECT_TRUE(bar->GetButton(8)->getChildByTag(108)->isVisible());

  // Y: the capsule machine, with the click first.
  m_kit->sounds.clear();
  KeyDown(9021);
  KeyUp(9021);
  Run(0.7);
  ASSERT_EQ(OpenedToolScreens().size(), 1u);
  EXPECT_EQ(OpenedToolScreens()[0].name, kScreenGashapon);
  EXPECT_EQ(m_kit->sounds, (std::vector<std::string>{"ui_click.ogg"}));
  cocos2d::CCDirector::sharedDirector()->popScene();
  Run(2.5);  // past the key cool-down
  // Held back while a promotion offer is pending, and for a disabled bar.
  SetPromoteOfferShown(true);
  // Even a null event is refused, so the pending offer has to be checked before the event is
  // looked at.
  EXPECT_FALSE(bar->OnKeyDown(nullptr));
  CUIKeyEvent x(9020);
  EXPECT_FALSE(bar->OnKeyDown(&x));
  SetPromoteOfferShown(false);
  bar->SetEnabled(false);
  // The same event is given directly to the bar three times: refused under the offer, refused
  // while disabled, taken once enabled. The return value says whether the key was taken.
  EXPECT_FALSE(bar->OnKeyDown(&x));
  bar->SetEnabled(true);
  EXPECT_TRUE(bar->OnKeyDown(&x));
  Run(0.7);
  // Two in all, the capsule machine and this one: the refused presses opened nothing.
  ASSERT_EQ(OpenedToolScreens().size(), 2u);
  EXPECT_EQ(OpenedToolScreens()[1].name, kScreenLuckyHouse);
}

}  // namespace tools_bar_test
