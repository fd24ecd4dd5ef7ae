// The campaign lobby headless on the real director: its frame and tabs by
// window and controller, the tabs, back and the short left-trigger press
// opening their screens through the builders, the jump mark, and the
// controller walking the icons and the shop column.
#include <algorithm>
#include <string>
#include <vector>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/LevelEntryChecks.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/base/IMenuNeighbours.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/lobby/LobbyScreens.h"
#include "screens/lobby/campaign/CGameUI_Scene_Lobby_Campaign.h"
#include "screens/lobby/campaign/CLevelIcon.h"
#include "screens/lobby/campaign/CLevelInfoPanel.h"
#include "screens/lobby/menu/CGameUI_Scene_Mainmenu_Chart.h"
#include "tests/screens/lobby/CampaignPageFixture.h"
#include "tests/screens/support/MenuSceneDoubles.h"
#include "tests/screens/support/OptionalGamepad.h"
#include "tests/support/DemoTables.h"

namespace campaign_lobby_test {

using cocos2d::CCDirector;
using cocos2d::CCScene;

// Names of the screens whose noting builders ran, oldest first. It sits outside the fixture
// because the builders are plain functions with no test object to write to. SetUp empties it, and
// a test that shows several lobbies empties it again between them.
std::vector<std::string> g_LobbyOpened;

// The name is a template argument, so each screen gets its own plain function that already knows
// what to note. The empty scene gives the director something to change to without building the
// real screen.
template <const char* const* Name>
CCScene* BuildLobbyNoted(const SScreenArgs&) {
  g_LobbyOpened.push_back(*Name);
  return CCScene::create();
}

int LobbyNetworkStatus() { return 1; }

// A copy of the arguments last passed to the loading screen. SetUp does not clear it, so read it
// only after g_LobbyOpened shows kScreenLoading.
SScreenArgs g_LoadingArgs;
CCScene* BuildLoadingNoted(const SScreenArgs& args) {
  g_LobbyOpened.push_back(kScreenLoading);
  g_LoadingArgs = args;
  return CCScene::create();
}

// The last message box among the node's children, or null.
CGameUI_messagebox* LastBoxIn(cocos2d::CCNode* node) {
  CGameUI_messagebox* found = nullptr;
  cocos2d::CCObject* child = nullptr;
  CCARRAY_FOREACH(node->getChildren(), child) {
    if (auto* box = dynamic_cast<CGameUI_messagebox*>(child)) found = box;
  }
  return found;
}

// The promoter's side: what the lobby asks of it, in order.
class CPromotionDouble : public ICampaignPromotion {
 public:
  void OnLobbyEnter(CGameUI_Scene_Lobby_Campaign*) override { calls.push_back("enter"); }
  void OnLobbyExit(CGameUI_Scene_Lobby_Campaign*) override { calls.push_back("exit"); }
  void ShowPromoteSay(CGameUI_Scene_Lobby_Campaign*) override { calls.push_back("say"); }
  void PopPromoteManMer(CGameUI_Scene_Lobby_Campaign*) override { calls.push_back("offer"); }
  // The tag is written before the button, the reverse of the parameter order: button 1 on tag 5 is
  // noted as "box 5 1".
  void OnBoxResult(CGameUI_Scene_Lobby_Campaign*, int button, int tag) override {
    calls.push_back("box " + std::to_string(tag) + " " + std::to_string(button));
  }
  std::vector<std::string> calls;
};

// The level entry's side: what Next, Download and the bag box asked for.
class CLevelEntryDouble : public ICampaignLevelEntry {
 public:
  void OnNext(CGameUI_Scene_Lobby_Campaign*, int levelId) override {
    calls.push_back("next " + std::to_string(levelId));
  }
  void OnDownload(CGameUI_Scene_Lobby_Campaign*, int levelId) override {
    calls.push_back("download " + std::to_string(levelId));
  }
  void OnBagSwitchResult(CGameUI_Scene_Lobby_Campaign*, int button) override {
    calls.push_back("bag " + std::to_string(button));
  }
  std::vector<std::string> calls;
};

// Solid colours of the lobby's own pictures, each its own.
constexpr unsigned char kArenaTabColour[3] = {118, 52, 110};
constexpr unsigned char kCampaignTabColour[3] = {214, 162, 44};

// A lobby over the test's chapter tables, optionally with a virtual controller.
class CampaignLobbyBed : public campaign_test::CampaignPageTest {
 protected:
  CampaignLobbyBed(int wide, int high, bool controller) : m_Gamepad(controller) {
    m_wide = wide;
    m_high = high;
  }
  void SetUp() override {
    m_Gamepad.Attach();
    // A fatal assertion inside Attach leaves only Attach, so the failure is checked here before
    // the rest of the bed is built.
    if (HasFatalFailure()) return;
    CampaignPageTest::SetUp();
    WriteSolid("GameUI_components_arenaBtn_0.png", kArenaTabColour);
    WriteSolid("GameUI_components_adventureBtn_1.png", kCampaignTabColour);
    g_LobbyOpened.clear();
    SetMenuNeighbours(&m_Bar);
    GameUI_normalScene::SetNetworkStatusSource(&LobbyNetworkStatus);
    SetRecordTables(&m_Tables);
    // The lobby keeps its last page, group and icon in statics. Without the reset a test could
    // open on whatever an earlier one had chosen.
    CGameUI_Scene_Lobby_Campaign::ResetProcessState();
    CGameUI_Scene_Lobby_Campaign::SetLevelQueries(&m_Levels);
    // Starts with the guide at its last step, so that it does not lead the ordinary tests; the
    // guide's own test sets step 24 before showing the lobby.
    GameUI_freshGuide::GetSharedInstance()->SetGuideStep(GameUI_freshGuide::kLastStep);
    m_nFirstVisit = g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_Campaign];
    g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_Campaign] = 1;
    // The lobby screens are registered first, so that where a name comes twice the noting builder
    // below is the one in use. The campaign lobby itself gets no noting builder, because the main
    // menu and jump tests need the real one.
    RegisterLobbyScreens();
    RegisterScreenBuilder(kScreenLobbyArena, &BuildLobbyNoted<&kScreenLobbyArena>);
    RegisterScreenBuilder(kScreenLobbyRealTime, &BuildLobbyNoted<&kScreenLobbyRealTime>);
    RegisterScreenBuilder(kScreenMainMenu, &BuildLobbyNoted<&kScreenMainMenu>);
    RegisterScreenBuilder(kScreenGamepadLobby, &BuildLobbyNoted<&kScreenGamepadLobby>);
    RegisterScreenBuilder(kScreenUAVShop, &BuildLobbyNoted<&kScreenUAVShop>);
    RegisterScreenBuilder(kScreenArmoryBar, &BuildLobbyNoted<&kScreenArmoryBar>);
    RegisterScreenBuilder(kScreenLoading, &BuildLoadingNoted);
    // Page 0: three open groups side by side, levels 11 (30 coins, three
    // plays a day), 12 (snipers only) and 13; page 1 one group of levels 31
    // and 32, open once 11 is passed.
    LoadLevels({{11, -1, 1, 30, 0, 0, 3}, {12, -1, 1, 0, 0, 2}, {13, -1}, {31, 11}, {32, 31}});
    // Each row is id, chapter, x, y, type and levels. Chapter 1 is page 0 and chapter 2 is page 1.
    // The rising x of 0.25, 0.5 and 0.75 puts levels 11, 12 and 13 from left to right, which the
    // controller tests rely on.
    LoadGroups({{21, 1, 0.25f, 0.5f, 0, {11}},
                {22, 1, 0.5f, 0.5f, 0, {12}},
                {23, 1, 0.75f, 0.5f, 0, {13}},
                {24, 2, 0.4f, 0.5f, 0, {31, 32}}});
  }
  void TearDown() override {
    // The base goes first because it takes the lobbies off the stage, and a lobby that leaves
    // still calls the promotion double. The static pointers to this fixture's members are cleared
    // only afterwards.
    CampaignPageTest::TearDown();
    ClearScreenBuilders();
    SetMenuNeighbours(nullptr);
    SetRecordTables(nullptr);
    GameUI_normalScene::SetNetworkStatusSource(nullptr);
    CGameUI_Scene_Lobby_Campaign::SetLevelQueries(nullptr);
    CGameUI_Scene_Lobby_Campaign::SetPromotion(nullptr);
    CGameUI_Scene_Lobby_Campaign::SetLevelEntry(nullptr);
    CGameUI_Scene_Lobby_Campaign::ResetProcessState();
    GameUI_freshGuide::GetSharedInstance()->ResetStep();
    g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_Campaign] = m_nFirstVisit;
    m_Gamepad.Detach();
  }

  // The lobby as the running scene, entered.
  CGameUI_Scene_Lobby_Campaign* ShowLobby() { return ShowScreen<CGameUI_Scene_Lobby_Campaign>(kScreenLobbyCampaign); }
  static CGameUI_Scene_Lobby_Campaign* RunningLobby() { return RunningLayer<CGameUI_Scene_Lobby_Campaign>(); }
  // Looks for an exact entry such as "bar key 9021" among all calls since the list was last
  // cleared, so clear m_Bar.calls before the key press under test.
  bool FrameHeardKey(int code) const {
    const std::string key = "bar key " + std::to_string(code);
    return std::find(m_Bar.calls.begin(), m_Bar.calls.end(), key) != m_Bar.calls.end();
  }
  void Press(int code) {
    KeyDown(code);
    KeyUp(code);
    Run(0.05);
  }
  // Above the caption, which sits along the bottom edge.
  SPixel PixelInTopPart(cocos2d::CCNode* node) {
    // The y axis of cocos2d points up, so 0.85 of the height is near the top: a node 100 high is
    // read at y 85 in its own space. Going to world space then takes in the positions and scales
    // of its parents.
    const cocos2d::CCSize size = node->getContentSize();
    const cocos2d::CCPoint at = node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height * 0.85f));
    return Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
  }

  screens_test::OptionalGamepad m_Gamepad;
  // Outlive the lobbies the test bed's tear-down takes off the stage.
  CPromotionDouble m_Promotion;
  CLevelEntryDouble m_Entry;
  screens_test::CTestMenuNeighbours m_Bar;
  int32_t m_nFirstVisit = 0;
};

struct SFrameCase {
  int wide;
  int high;
  bool controller;
  bool tabs;
  const char* back;
};

class CampaignLobbyFrameTest : public CampaignLobbyBed, public ::testing::WithParamInterface<SFrameCase> {
 protected:
  CampaignLobbyFrameTest() : CampaignLobbyBed(GetParam().wide, GetParam().high, GetParam().controller) {}
};

TEST_P(CampaignLobbyFrameTest, TabsShowOnlyWithoutControllerOffNear3To2AndBackLeadsByController) {
  DrawWholeFrames();
  const SFrameCase& c = GetParam();
  CGameUI_Scene_Lobby_Campaign* lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(GLI_GetGameMode(), CGameUI_Scene_Lobby_Campaign::kGameMode);
  // A tab that should not show is not built at all, so the getter gives null; a tab that was
  // merely hidden would fail this check.
  EXPECT_EQ(lobby->GetArenaTabButton() != nullptr, c.tabs);
  EXPECT_EQ(lobby->GetMultiPlayerTabButton() != nullptr, c.tabs);
  EXPECT_EQ(lobby->GetTopBarCursor() != nullptr, c.controller);
  // Three marks are expected although the test's groups fill only two chapters. The lobby opens on
  // page 0, so mark 0 is visible and mark 1 is not.
  ASSERT_EQ(lobby->GetChapterMarks().size(), 3u);
  EXPECT_TRUE(lobby->GetChapterMarks()[0]->isVisible());
  EXPECT_FALSE(lobby->GetChapterMarks()[1]->isVisible());
  if (c.tabs) {
    const SPixel arena = PixelInTopPart(lobby->GetArenaTabButton());
    EXPECT_EQ((std::vector<int>{arena.r, arena.g, arena.b}),
              (std::vector<int>{kArenaTabColour[0], kArenaTabColour[1], kArenaTabColour[2]}));
  }
  lobby->OnBack();
  Run(1.0);
  EXPECT_EQ(g_LobbyOpened, (std::vector<std::string>{c.back}));
}

// The width to height ratios are 1.33, 1.78, 1.5 and 1.33 again. The exact 3 to 2 window has no
// tabs even without a controller. The last row repeats the first window to show that a controller
// alone removes the tabs and changes where Back leads.
const SFrameCase kFrameCases[] = {
    {1024, 768, false, true, kScreenMainMenu},
    {1136, 640, false, true, kScreenMainMenu},
    {960, 640, false, false, kScreenMainMenu},
    {1024, 768, true, false, kScreenGamepadLobby},
};

INSTANTIATE_TEST_SUITE_P(WindowsAndControllers, CampaignLobbyFrameTest, ::testing::ValuesIn(kFrameCases));

class CampaignLobbyTest : public CampaignLobbyBed {
 protected:
  CampaignLobbyTest() : CampaignLobbyBed(1024, 768, false) {}
};

TEST_F(CampaignLobbyTest, TheTabsOpenTheArenaAndRealTimeLobbiesAndAnUnregisteredOneOpensNothing) {
  CGameUI_Scene_Lobby_Campaign* lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  TapNode(lobby->GetArenaTabButton());
  Run(1.0);
  EXPECT_EQ(g_LobbyOpened, (std::vector<std::string>{kScreenLobbyArena}));

  g_LobbyOpened.clear();
  lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  TapNode(lobby->GetMultiPlayerTabButton());
  Run(1.0);
  EXPECT_EQ(g_LobbyOpened, (std::vector<std::string>{kScreenLobbyRealTime}));

  // A null builder takes the name out of use. The tap must then leave the same lobby running,
  // which is checked by comparing the layer's pointer and not just its type.
  RegisterScreenBuilder(kScreenLobbyArena, nullptr);
  g_LobbyOpened.clear();
  lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  TapNode(lobby->GetArenaTabButton());
  Run(1.0);
  EXPECT_TRUE(g_LobbyOpened.empty());
  EXPECT_EQ(RunningLobby(), lobby) << "nothing replaced the lobby";
  EXPECT_TRUE(lobby->GetArenaTabButton()->isEnabled()) << "the tab stays usable";
}

struct STriggerCase {
  double hold;
  bool opensArena;
};

class CampaignLobbyTriggerTest : public CampaignLobbyBed, public ::testing::WithParamInterface<STriggerCase> {
 protected:
  CampaignLobbyTriggerTest() : CampaignLobbyBed(1024, 768, false) {}
};

TEST_P(CampaignLobbyTriggerTest, OnlyAShortLeftTriggerPressOpensTheArenaLobby) {
  ASSERT_NE(ShowLobby(), nullptr);
  // The hold is the time run between key down and key up. 0.1 seconds opens the arena and 0.5 does
  // not, so the limit lies between the two and the test does not fix its exact value.
  KeyDown(9052);
  Run(GetParam().hold);
  KeyUp(9052);
  Run(1.0);
  const std::vector<std::string> arena = {kScreenLobbyArena};
  EXPECT_EQ(g_LobbyOpened, GetParam().opensArena ? arena : std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(Holds, CampaignLobbyTriggerTest,
                         ::testing::Values(STriggerCase{0.1, true}, STriggerCase{0.5, false}));

TEST_F(CampaignLobbyTest, ATapChoosesALevelAndASecondTapOrNextHandsItToTheLevelEntry) {
  CGameUI_Scene_Lobby_Campaign::SetLevelEntry(&m_Entry);
  CGameUI_Scene_Lobby_Campaign* lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  CLevelIcon* middle = nullptr;
  // The lobby opens with level 13 chosen, so level 12 is used: its first tap has to be a new
  // choice and not the second tap on a chosen icon.
  for (CLevelIcon* icon : lobby->GetPageIcons(0)) {
    if (icon->m_nLevelId == 12) middle = icon;
  }
  ASSERT_NE(middle, nullptr);
  m_kit->sounds.clear();
  TapNode(middle);
  Run(0.1);
  EXPECT_EQ(lobby->GetSelectedLevelId(), 12);
  // The group is kept as an index from 0 and not as its table id: group 22 stands second on page 0
  // and gives 1.
  EXPECT_EQ(CGameUI_Scene_Lobby_Campaign::s_nLastGroup, 1);
  EXPECT_EQ(m_kit->sounds, (std::vector<std::string>{"ui_click.ogg"}));
  EXPECT_TRUE(m_Entry.calls.empty());
  TapNode(middle);
  Run(0.1);
  EXPECT_EQ(m_Entry.calls, (std::vector<std::string>{"next 12"}));
  TapNode(lobby->GetNextButton());
  Run(0.1);
  EXPECT_EQ(m_Entry.calls, (std::vector<std::string>{"next 12", "next 12"}));
}

TEST_F(CampaignLobbyTest, TheChosenLevelsPanelShowsItsAwardTodaysPlaysAndAWeaponLimitNoBagMeets) {
  m_kit->texts["GAME_UI_LOBBY_CAMPAIGN_LAB_LIMIT_FMT"] = "Today %d of %d";
  // Level 11 gets grade 0 and one play today, before the lobby is shown. With the level row's
  // limit of 3 and the format set above, the panel must read "Today 1 of 3".
  m_Store.GetMyOnlinePlayerDataPtr()->SetLevelRecord(0, 11, 0, 1);
  CGameUI_Scene_Lobby_Campaign* lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  // Taps the icon once and fetches the panel by its tag. ASSERT needs a void function, so the
  // lambda uses EXPECT and each caller asserts the result. Ask only for a level that is not chosen
  // yet, since a second tap hands it to the level entry.
  auto panelOf = [&](int32_t levelId) -> CLevelInfoPanel* {
    for (CLevelIcon* icon : lobby->GetPageIcons(0)) {
      if (icon->m_nLevelId == levelId) TapNode(icon);
    }
    Run(0.1);
    EXPECT_EQ(lobby->GetSelectedLevelId(), levelId);
    return dynamic_cast<CLevelInfoPanel*>(lobby->GetRightPanel()->getChildByTag(
        CGameUI_Scene_Lobby_Campaign::kLevelPanelTag));
  };
  // The cast is not checked, so the node passed in must be a label. The channels are widened to
  // int to be compared and printed as numbers.
  auto colour = [](cocos2d::CCNode* node) {
    const cocos2d::ccColor3B c = dynamic_cast<cocos2d::CCLabelTTF*>(node)->getColor();
    return std::vector<int>{c.r, c.g, c.b};
  };
  CLevelInfoPanel* panel = panelOf(11);
  ASSERT_NE(panel, nullptr);
  auto* value = dynamic_cast<cocos2d::CCLabelTTF*>(panel->getChildByTag(CLevelInfoPanel::kAwardValueTag));
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(std::string(value->getString()), "30");
  EXPECT_EQ(colour(value), (std::vector<int>{95, 200, 0}));
  EXPECT_NE(panel->getChildByTag(CLevelInfoPanel::kAwardPictureTag), nullptr);
  auto* plays = dynamic_cast<cocos2d::CCLabelTTF*>(panel->getChildByTag(CLevelInfoPanel::kDailyLimitTag));
  ASSERT_NE(plays, nullptr);
  EXPECT_EQ(std::string(plays->getString()), "Today 1 of 3");
  EXPECT_EQ(colour(plays), (std::vector<int>{255, 255, 0}));
  EXPECT_EQ(panel->getChildByTag(CLevelInfoPanel::kWeaponLimitTag), nullptr);
  // The panel sits above the Next button, which is the only other thing on the side.
  EXPECT_NE(lobby->GetNextButton(), nullptr);
  EXPECT_GT(plays->getPositionY(), 70.0f);

  panel = panelOf(12);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(lobby->GetRightPanel()->getChildrenCount(), 3u) << "the old panel went with the old choice";
  // Level 12 has no coins and no daily limit in its row, so both labels are missing, not shown as
  // 0. Its weapon limit of 2 brings the limit label instead.
  EXPECT_EQ(panel->getChildByTag(CLevelInfoPanel::kAwardValueTag), nullptr);
  EXPECT_EQ(panel->getChildByTag(CLevelInfoPanel::kDailyLimitTag), nullptr);
  cocos2d::CCNode* limit = panel->getChildByTag(CLevelInfoPanel::kWeaponLimitTag);
  ASSERT_NE(limit, nullptr);
  EXPECT_EQ(std::string(dynamic_cast<cocos2d::CCLabelTTF*>(limit)->getString()),
            GetUITextByKey("GAME_UI_WEAPON_LIMIT_SNIPERRIFLE"));
  EXPECT_EQ(colour(limit), (std::vector<int>{255, 0, 0})) << "my record has no bag for snipers";
}

TEST_F(CampaignLobbyTest, BackFromAShopATapStillGoesToTheIconAloneNotToTheChapterList) {
  CGameUI_Scene_Lobby_Campaign* lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  TapNode(lobby->GetShopButton(GameUI_normalScene::kUAVShopTag));
  Run(1.0);
  CCDirector::sharedDirector()->popScene();
  Run(1.0);
  ASSERT_EQ(RunningLobby(), lobby);
  CLevelIcon* first = lobby->GetPageIcons(0).front();
  ASSERT_EQ(first->m_nLevelId, 11);
  m_kit->sounds.clear();
  TapNode(first);
  Run(0.1);
  EXPECT_EQ(m_kit->sounds, (std::vector<std::string>{"ui_click.ogg"})) << "no page rebuilt under the tap";
  EXPECT_EQ(lobby->GetSelectedLevelId(), 11);
  EXPECT_EQ(CGameUI_Scene_Lobby_Campaign::s_pLastSelectedIcon, first);
}

TEST_F(CampaignLobbyTest, TheMainMenusNextButtonOpensTheCampaignLobby) {
  CGameUI_Scene_Mainmenu_Chart::ResetProcessFlags();
  // The main menu's registered builder only notes its name here, so the real menu scene is made
  // directly.
  CCScene* menuScene = CGameUI_Scene_Mainmenu_Chart::scene();
  ASSERT_NE(menuScene, nullptr);
  CCDirector::sharedDirector()->replaceScene(menuScene);
  Run(0.5);
  auto* menu = dynamic_cast<CGameUI_Scene_Mainmenu_Chart*>(
      menuScene->getChildByTag(CGameUI_Scene_Mainmenu_Chart::kNodeTag));
  ASSERT_NE(menu, nullptr);
  TapNode(menu->GetColumnButton(CGameUI_Scene_Mainmenu_Chart::kNextTag));
  Run(1.5);
  CGameUI_Scene_Lobby_Campaign* lobby = RunningLobby();
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(lobby->GetSelectedLevelId(), 13);
  CGameUI_Scene_Mainmenu_Chart::ResetProcessFlags();
}

TEST_F(CampaignLobbyTest, JumpMark103OpensTheLobbyOnTheRootScene) {
  // Puts a second scene on the stack. The later count of 1 then proves that the jump removed it
  // and did not push the lobby on top.
  CCDirector::sharedDirector()->pushScene(CCScene::create());
  Run(0.1);
  ASSERT_TRUE(Com_JumpToUI(103, 0));
  Run(1.0);
  EXPECT_EQ(CCDirector::sharedDirector()->getSceneCount(), 1u);
  EXPECT_NE(RunningLobby(), nullptr);
}

TEST_F(CampaignLobbyTest, TheGuideLeadsFromItsBoxToNextWhichStartsTheChosenLevelWithoutEntryChecks) {
  GameUI_freshGuide* guide = GameUI_freshGuide::GetSharedInstance();
  guide->SetGuideStep(24);
  CGameUI_Scene_Lobby_Campaign* lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  ASSERT_NE(LastBoxIn(lobby), nullptr);
  // A closes the guide's box.
  Run(0.1);
  KeyDown(9010);
  KeyUp(9010);
  Run(0.2);
  EXPECT_EQ(guide->GetGuideStep(), 25);
  ASSERT_NE(lobby->GetNextButton(), nullptr);
  TapNode(lobby->GetNextButton());
  Run(1.0);
  EXPECT_EQ(g_LobbyOpened, (std::vector<std::string>{kScreenLoading}));
  // The first value is the level chosen on entry. No level entry is set in this test and Next
  // still reaches the loading screen, so the guide's path does not depend on one.
  EXPECT_EQ(g_LoadingArgs.values[0], 13);
  EXPECT_EQ(g_LoadingArgs.values[1], 0);
  EXPECT_EQ(guide->GetGuideStep(), 26);
}

TEST_F(CampaignLobbyTest, ItOpensOnTheHighestOpenPageKeepsTheChoiceOverAShopAndANewLobbyOpensOnIt) {
  // Passing 11 meets the prerequisite of level 31 and opens page 1. Level 32 still waits for 31,
  // so 31 is the one chosen.
  Pass({11});
  CGameUI_Scene_Lobby_Campaign* lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(lobby->GetChapterPicker()->GetChosenIndex(), 1);
  EXPECT_TRUE(lobby->GetChapterMarks()[1]->isVisible());
  EXPECT_FALSE(lobby->GetChapterMarks()[0]->isVisible());
  EXPECT_EQ(lobby->GetSelectedLevelId(), 31);
  EXPECT_EQ(CGameUI_Scene_Lobby_Campaign::s_nLastPage, 1);

  TapNode(lobby->GetShopButton(GameUI_normalScene::kUAVShopTag));
  Run(1.0);
  ASSERT_EQ(g_LobbyOpened, (std::vector<std::string>{kScreenUAVShop}));
  CCDirector::sharedDirector()->popScene();
  Run(1.0);
  ASSERT_EQ(RunningLobby(), lobby);
  EXPECT_EQ(lobby->GetSelectedLevelId(), 31);
  EXPECT_EQ(lobby->GetSelectedPage(), 1);

  // A new lobby (after a battle) has no icon object to restore: the page and group bring it back.
  CGameUI_Scene_Lobby_Campaign* next = ShowLobby();
  ASSERT_NE(next, nullptr);
  ASSERT_NE(next, lobby);
  EXPECT_EQ(next->GetChapterPicker()->GetChosenIndex(), 1);
  EXPECT_EQ(next->GetSelectedLevelId(), 31);
  ASSERT_NE(next->GetSelectedIcon(), nullptr);
  EXPECT_EQ(next->GetSelectedIcon()->m_nPage, 1);
}

TEST_F(CampaignLobbyTest, ThePromoterComesOnEntryAndHisOfferKeepsKeysFromTheFrameForThreeSeconds) {
  CPromotionDouble& promotion = m_Promotion;
  CGameUI_Scene_Lobby_Campaign::SetPromotion(&promotion);
  CGameUI_Scene_Lobby_Campaign* lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(promotion.calls, (std::vector<std::string>{"enter", "say"}));

  // The promoter's box closed with a deal found: the offer opens on the next frame.
  promotion.calls.clear();
  lobby->SetPromoteMerchFound(true);
  lobby->SetPromoteSayResult(101);
  Run(0.05);
  EXPECT_EQ(promotion.calls, (std::vector<std::string>{"offer"}));
  m_Bar.calls.clear();
  // The offer opened within the 0.05 seconds before. After 2.5 more the first press falls at about
  // 2.55 seconds and is kept from the frame. With that press's own 0.05 and another 0.6 the second
  // falls at about 3.2, past the three seconds, and is heard.
  Run(2.5);
  Press(9021);
  EXPECT_FALSE(FrameHeardKey(9021));
  Run(0.6);
  Press(9021);
  EXPECT_TRUE(FrameHeardKey(9021));

  // While the offer is open nothing reaches the lobby's own keys or the frame's, and the next lobby reopens it.
  CGameUI_Scene_Lobby_Campaign::s_bPromoteOfferShown = true;
  m_Bar.calls.clear();
  const int selected = lobby->GetSelectedLevelId();
  Press(9004);
  Press(9021);
  EXPECT_EQ(lobby->GetSelectedLevelId(), selected);
  EXPECT_FALSE(FrameHeardKey(9021));
  promotion.calls.clear();
  ASSERT_NE(ShowLobby(), nullptr);
  // The old lobby leaves before the new one enters, and the new one asks for the offer where the
  // first lobby of this test asked for "say".
  EXPECT_EQ(promotion.calls, (std::vector<std::string>{"exit", "enter", "offer"}));
}

// The game's own tables: a new player's first chapter offers the depot level, which ends the road in the demo battle.
class CampaignLobbyContentTest : public CampaignLobbyTest {
 protected:
  static void SetUpTestSuite() { CDemoTables::Load(); }
  static void TearDownTestSuite() { CDemoTables::Unload(); }
};

TEST_F(CampaignLobbyContentTest, ANewPlayersFirstChapterOffersTheDepotLevel) {
  // Replaces the test's own tables, which SetUp has set, and has to come before the lobby is
  // shown. TearDown sets the pointer to null again.
  SetRecordTables(CDemoTables::Get());
  // The installed level data goes down from the fixture's 3 to 1, and the level must still offer
  // Next and not Download.
  m_Levels.version = 1;
  CGameUI_Scene_Lobby_Campaign* lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(lobby->GetChapterPicker()->GetChosenIndex(), 0);
  EXPECT_EQ(lobby->GetSelectedLevelId(), 1007);
  ASSERT_NE(lobby->GetNextButton(), nullptr);
  EXPECT_TRUE(lobby->GetNextButton()->isVisible());
  EXPECT_FALSE(lobby->GetDownloadButton()->isVisible());
}

class CampaignLobbyPadTest : public CampaignLobbyBed {
 protected:
  CampaignLobbyPadTest() : CampaignLobbyBed(1024, 768, true) {}
};

TEST_F(CampaignLobbyPadTest, TheDpadWalksTheIconsOntoTheShopColumnAndConfirmOpensTheFocusedShop) {
  CGameUI_Scene_Lobby_Campaign* lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  // The last type-0 group's icon is chosen on entry.
  ASSERT_EQ(lobby->GetSelectedLevelId(), 13);
  Press(9004);
  EXPECT_EQ(lobby->GetSelectedLevelId(), 12);
  Press(9004);
  EXPECT_EQ(lobby->GetSelectedLevelId(), 11);
  EXPECT_EQ(lobby->GetFocusArea(), CGameUI_Scene_Lobby_Campaign::kFocusIcons);
  // No icon further left on page 0: the shop column takes the focus.
  Press(9004);
  EXPECT_EQ(lobby->GetFocusArea(), CGameUI_Scene_Lobby_Campaign::kFocusTopBar);
  EXPECT_EQ(lobby->GetFocusTopButton(), GameUI_normalScene::kUAVShopTag);
  ASSERT_NE(lobby->GetTopBarCursor(), nullptr);
  EXPECT_TRUE(lobby->GetTopBarCursor()->isVisible());
  // Each step starts from the focus the one before left, so the order matters. The walk goes from
  // the UAV shop to 1003, 1000, 1001, back to 1000 and ends on 1003, the armory bar, which the
  // confirm key 9010 then opens.
  const struct {
    int key;
    int focus;
  } walk[] = {{9002, 1003}, {9004, 1000}, {9006, 1001}, {9002, 1000}, {9002, 1003}};
  for (const auto& step : walk) {
    Press(step.key);
    EXPECT_EQ(lobby->GetFocusTopButton(), step.focus) << "key " << step.key;
  }
  Press(9010);
  Run(1.0);
  EXPECT_EQ(g_LobbyOpened, (std::vector<std::string>{kScreenArmoryBar}));
}

TEST_F(CampaignLobbyPadTest, UnderTheLeftTriggerTheConfirmHintHidesAndTheFaceKeysAreTheShops) {
  CGameUI_Scene_Lobby_Campaign* lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  ASSERT_NE(lobby->GetNextKeyIcon(), nullptr);
  EXPECT_TRUE(lobby->GetNextKeyIcon()->isVisible());
  // The axis is only a value on the virtual pad until Poll reads it into the shared input, and the
  // lobby then needs a frame to hide the hint. Without both steps the old state would be checked.
  m_Gamepad.Pad().SetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1.0f);
  platform::CGameControllerInput::Shared().Poll();
  Frame(1.0 / 60);
  EXPECT_FALSE(lobby->GetNextKeyIcon()->isVisible());
  Press(9004);
  EXPECT_EQ(lobby->GetSelectedLevelId(), 13) << "the d-pad leaves the icons alone";
  Press(9021);
  Run(1.0);
  EXPECT_EQ(g_LobbyOpened, (std::vector<std::string>{kScreenUAVShop}));
  // The input object is shared, so the trigger is let go and polled once more to keep it from
  // staying held in the next test.
  m_Gamepad.Pad().SetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.0f);
  platform::CGameControllerInput::Shared().Poll();
}

TEST_F(CampaignLobbyPadTest, RightFromTheShopColumnBringsTheFocusBackToTheIcons) {
  CGameUI_Scene_Lobby_Campaign* lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  for (int i = 0; i < 3; ++i) Press(9004);
  ASSERT_EQ(lobby->GetFocusArea(), CGameUI_Scene_Lobby_Campaign::kFocusTopBar);
  // The first press only moves the focus back and keeps level 11 chosen. The second one moves the
  // choice, to 12.
  Press(9000);
  EXPECT_EQ(lobby->GetFocusArea(), CGameUI_Scene_Lobby_Campaign::kFocusIcons);
  EXPECT_FALSE(lobby->GetTopBarCursor()->isVisible());
  Press(9000);
  EXPECT_EQ(lobby->GetSelectedLevelId(), 12);
}

}  // namespace campaign_lobby_test
