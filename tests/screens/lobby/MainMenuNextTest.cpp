// Where the main menu's next button leads, by the window's shape, the
// guide's step and a controller, tapped as a player does; the controller
// notice it shows once instead; and the network row, read once a second.
#include <memory>
#include <string>
#include <vector>

#include "GameSystem/src/saves/CSaveFileSystem.h"
#include "GameSystem/src/saves/CFolderSaveHost.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/SAccountInfo.h"
#include "screens/framework/base/IMenuNeighbours.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/lobby/menu/CGameUI_Scene_Mainmenu_Chart.h"
#include "screens/lobby/LobbyScreens.h"
#include "tests/screens/support/MenuSceneDoubles.h"
#include "tests/screens/support/OptionalGamepad.h"
#include "tests/screens/support/ScreensTestBed.h"

namespace main_menu_next_test {

using cocos2d::CCDirector;
using cocos2d::CCScene;

// Drives the main menu's next button and its network row while the screens behind the button are
// replaced by empty scenes that note their names here. MainMenuBed prepares the window, the
// optional controller and the doubles, and ShowMainMenu sets the guide's step before it builds the
// menu and makes it the running scene. A tap or key then goes through the registered builders into
// this list. The list and the network counters are shared by the tests, so SetUp resets them each
// time.
std::vector<std::string> g_OpenedScreens;

// A builder gets the screen arguments but not the name it was registered under, so the name comes
// in as a template argument: each name makes a function of its own.
template <const char* const* Name>
CCScene* BuildNoted(const SScreenArgs&) {
  g_OpenedScreens.push_back(*Name);
  return CCScene::create();
}

int g_nNetworkStatus = 1;
int g_nNetworkReads = 0;
// Counts its calls, so a test can tell how often the menu asks for the status as well as what it
// shows.
int ReadTestNetwork() {
  ++g_nNetworkReads;
  return g_nNetworkStatus;
}

struct SNextCase {
  int wide;
  int high;
  int32_t step;
  bool controller;
  const char* opened;
};

// A menu bed of its own window size, with a virtual controller when asked.
class MainMenuBed : public screens_test::ScreensTest {
 protected:
  // The window size is set in the constructor, so it is in place before SetUp runs.
  MainMenuBed(int wide, int high, bool controller) : m_Gamepad(controller) {
    m_wide = wide;
    m_high = high;
  }
  void SetUp() override {
    // The controller is attached before the base fixture starts, so it is there when the menu is
    // built.
    m_Gamepad.Attach();
    // A fatal failure inside Attach returns from Attach alone, so SetUp has to stop by itself.
    if (HasFatalFailure()) return;
    ScreensTest::SetUp();
    g_OpenedScreens.clear();
    g_nNetworkStatus = 1;
    g_nNetworkReads = 0;
    SetMenuNeighbours(&m_Bar);
    GameUI_normalScene::SetNetworkStatusSource(&ReadTestNetwork);
    CGameUI_Scene_Mainmenu_Chart::ResetProcessFlags();
    RegisterLobbyScreens();
    // Registered after the real lobby screens, so that the noting builders are the last ones set
    // under these three names.
    RegisterScreenBuilder(kScreenLobbyCampaign, &BuildNoted<&kScreenLobbyCampaign>);
    RegisterScreenBuilder(kScreenGamepadLobby, &BuildNoted<&kScreenGamepadLobby>);
    RegisterScreenBuilder(kScreenGamepadHelp, &BuildNoted<&kScreenGamepadHelp>);
  }
  void TearDown() override {
    // The base goes first, while the neighbours and the network source that the menu uses are
    // still set.
    ScreensTest::TearDown();
    ClearScreenBuilders();
    SetMenuNeighbours(nullptr);
    GameUI_normalScene::SetNetworkStatusSource(nullptr);
    CGameUI_Scene_Mainmenu_Chart::ResetProcessFlags();
    GameUI_freshGuide::GetSharedInstance()->ResetStep();
    g_AccountInfo.m_strZoneName.clear();
    m_Gamepad.Detach();
  }

  // The main menu of the guide's step as the running scene, its entry done.
  CGameUI_Scene_Mainmenu_Chart* ShowMainMenu(int32_t step) {
    // The step is set before the menu is built, as the entry and the next button depend on it.
    GameUI_freshGuide::GetSharedInstance()->SetGuideStep(step);
    CCScene* scene = BuildScreen(kScreenMainMenu, SScreenArgs());
    if (scene == nullptr) return nullptr;
    CCDirector::sharedDirector()->replaceScene(scene);
    Run(0.2);
    return dynamic_cast<CGameUI_Scene_Mainmenu_Chart*>(scene->getChildByTag(CGameUI_Scene_Mainmenu_Chart::kNodeTag));
  }

  screens_test::OptionalGamepad m_Gamepad;
  screens_test::CTestMenuNeighbours m_Bar;
};

class MainMenuNextTest : public MainMenuBed, public ::testing::WithParamInterface<SNextCase> {
 protected:
  // GetParam is static, so it can be called here before the WithParamInterface base has been
  // constructed.
  MainMenuNextTest() : MainMenuBed(GetParam().wide, GetParam().high, GetParam().controller) {}
};

TEST_P(MainMenuNextTest, TheNextButtonOpensTheLobbyOfTheWindowStepAndController) {
  const SNextCase& c = GetParam();
  CGameUI_Scene_Mainmenu_Chart* menu = ShowMainMenu(c.step);
  ASSERT_NE(menu, nullptr);
  // The tap counts only once the entry is done; otherwise a dialog of the entry could be what is
  // tested.
  ASSERT_EQ(menu->GetEntryState(), CGameUI_Scene_Mainmenu_Chart::kEntryDone);
  TapNode(menu->GetColumnButton(CGameUI_Scene_Mainmenu_Chart::kNextTag));
  Run(1.0);
  // Comparing the whole list also catches a second screen opened by the same tap.
  EXPECT_EQ(g_OpenedScreens, (std::vector<std::string>{c.opened}));
  CCScene* running = CCDirector::sharedDirector()->getRunningScene();
  EXPECT_EQ(running != nullptr ? running->getChildByTag(CGameUI_Scene_Mainmenu_Chart::kNodeTag) : nullptr, nullptr)
      << "the lobby replaced the menu";
}

// Step 33 leads to the campaign lobby in every window. At step 34 a controller leads to the
// gamepad lobby in all three windows, while without one only 960x640 does: {960, 640, 34, false}
// opens kScreenGamepadLobby and {1136, 640, 34, false} opens kScreenLobbyCampaign.
const SNextCase kNextCases[] = {
    {1024, 768, 33, false, kScreenLobbyCampaign}, {1024, 768, 34, false, kScreenLobbyCampaign},
    {1024, 768, 33, true, kScreenLobbyCampaign},  {1024, 768, 34, true, kScreenGamepadLobby},
    {1136, 640, 33, false, kScreenLobbyCampaign}, {1136, 640, 34, false, kScreenLobbyCampaign},
    {1136, 640, 33, true, kScreenLobbyCampaign},  {1136, 640, 34, true, kScreenGamepadLobby},
    {960, 640, 33, false, kScreenLobbyCampaign},  {960, 640, 34, false, kScreenGamepadLobby},
    {960, 640, 33, true, kScreenLobbyCampaign},   {960, 640, 34, true, kScreenGamepadLobby},
};

INSTANTIATE_TEST_SUITE_P(WindowsStepsAndControllers, MainMenuNextTest, ::testing::ValuesIn(kNextCases));

class MainMenuControllerNoticeTest : public MainMenuBed {
 protected:
  MainMenuControllerNoticeTest() : MainMenuBed(kWide, kHigh, true) {}
};

TEST_F(MainMenuControllerNoticeTest, PastTheGuideTheNextButtonShowsTheControllerNoticeAndSavesOneFewer) {
  CFolderSaveHost host(m_folder.path());
  // Loads go back into g_GameOption itself, from files in the test's own folder.
  CSaveFileSystem saves(&host, &g_GameOption);
  const int32_t kept = g_GameOption.m_nGamepadHintCount;
  // With 2 notices left, showing one must leave 1 in the file.
  g_GameOption.m_nGamepadHintCount = 2;
  CGameUI_Scene_Mainmenu_Chart* menu = ShowMainMenu(2003);
  ASSERT_NE(menu, nullptr);
  TapNode(menu->GetColumnButton(CGameUI_Scene_Mainmenu_Chart::kNextTag));
  Run(0.5);
  EXPECT_TRUE(g_OpenedScreens.empty()) << "no lobby while the notice shows";
  CGameUI_messagebox* notice = nullptr;
  cocos2d::CCObject* child = nullptr;
  CCARRAY_FOREACH(menu->getChildren(), child) {
    if (auto* box = dynamic_cast<CGameUI_messagebox*>(child)) notice = box;
  }
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->GetTag(), CGameUI_Scene_Mainmenu_Chart::kGamepadNoticeBoxTag);
  // Overwritten with a value that is neither 2 nor 1, so the 1 expected after loading can only
  // have come from the file.
  g_GameOption.m_nGamepadHintCount = 9;
  ASSERT_EQ(saves.Load(CSaveFileSystem::kTypeOption), 1);
  EXPECT_EQ(g_GameOption.m_nGamepadHintCount, 1) << "the option file holds one fewer";

  // Confirmed with the controller's A.
  KeyDown(9010);
  KeyUp(9010);
  Run(1.0);
  EXPECT_EQ(g_OpenedScreens, (std::vector<std::string>{kScreenGamepadHelp}));
  g_GameOption.m_nGamepadHintCount = kept;
}

class MainMenuNetworkRowTest : public MainMenuBed {
 protected:
  MainMenuNetworkRowTest() : MainMenuBed(kWide, kHigh, false) {}
};

// The network row follows the status, read once a second and not every frame.
TEST_F(MainMenuNetworkRowTest, TheNetworkRowShowsTheStatusReadOnceASecond) {
  DrawWholeFrames();
  const unsigned char wifi[3] = {37, 181, 93};
  // The icon's picture is written before the menu is built, so the exact colour read back below
  // identifies it.
  WriteSolid("GameUI_icon_netState_1.png", wifi);
  g_AccountInfo.m_strZoneName = "Zone Nine";
  CGameUI_Scene_Mainmenu_Chart* menu = ShowMainMenu(33);
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->GetNetStateIcon(), nullptr);
  EXPECT_TRUE(menu->GetNetStateIcon()->isVisible());
  EXPECT_STREQ(menu->GetNetStateLabel()->getString(), "GAME_UI_GLOBAL_LAB_WIFI");
  EXPECT_EQ(menu->GetNetStateLabel()->getColor().g, 255);
  EXPECT_STREQ(menu->GetZoneNameLabel()->getString(), "Zone Nine");
  const cocos2d::CCPoint middle = MiddleOf(menu->GetNetStateIcon());
  const SPixel pixel = Pixel(static_cast<int>(middle.x), static_cast<int>(middle.y));
  EXPECT_EQ(pixel.r, wifi[0]);
  EXPECT_EQ(pixel.g, wifi[1]);
  EXPECT_EQ(pixel.b, wifi[2]);

  // Status and counter change together, so the reads counted are those made after the change.
  g_nNetworkStatus = 0;
  g_nNetworkReads = 0;
  Run(0.5);
  EXPECT_TRUE(menu->GetNetStateIcon()->isVisible()) << "not read again within the second";
  // Now 1.1 seconds have passed since the change, more than one whole interval, so a read must
  // have seen status 0.
  Run(0.6);
  EXPECT_FALSE(menu->GetNetStateIcon()->isVisible());
  EXPECT_STREQ(menu->GetNetStateLabel()->getString(), "");
  EXPECT_STREQ(menu->GetZoneNameLabel()->getString(), "");
  // Depending on where the interval stood, one or two reads fall within 1.1 seconds; a read every
  // frame would give about 66.
  EXPECT_LE(g_nNetworkReads, 2) << "about 66 frames, one read a second";
}

}  // namespace main_menu_next_test
