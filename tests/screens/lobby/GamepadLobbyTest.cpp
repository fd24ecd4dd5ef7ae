// The controller lobby headless on the real director with a virtual
// controller: the first opening on the campaign page, the list walk with
// its ends, the back keys from every page, the shoulder hints of the
// assistant page, and the pages' keys reaching them once through the dialog
// (one click, one screen), the shop's keys and the mode pages' START.
#include <ostream>
#include <string>
#include <vector>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/room/functions/RoomFunctions.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/lobby/LobbyScreens.h"
#include "screens/lobby/gamepad/CGameUI_Dialog_Gamepad_Lobby.h"
#include "screens/lobby/gamepad/CLobbyMenuBaseLayer.h"
#include "screens/lobby/gamepad/CLobbyModeLayer.h"
#include "screens/lobby/gamepad/CLobbyShopLayer.h"
#include "screens/lobby/gamepad/LobbyAssistantPage.h"
#include "tests/screens/support/CHostedVersusRoom.h"
#include "tests/screens/support/GamepadScreensTest.h"

namespace pad_lobby_test {

using cocos2d::CCDirector;
using cocos2d::CCScene;
using PadLobby = CGameUI_Dialog_Gamepad_Lobby;

// One screen opening as a builder saw it: the screen's name and the first two argument values. The
// name is a std::string, so the comparison goes by text and not by pointer, and EXPECT_EQ can
// compare whole vectors of openings. An extra, missing or misplaced opening then fails the test.
struct SPadOpened {
  std::string name;
  int32_t a;
  int32_t b;
  bool operator==(const SPadOpened& other) const { return name == other.name && a == other.a && b == other.b; }
};
// A global because the builders are plain functions with no object to write to. SetUp clears it
// once per test, so a test that opens the lobby several times has to clear it itself between
// rounds.
std::vector<SPadOpened> g_PadOpened;

// The parameter is the address of a screen name constant, since a string literal cannot be a
// template argument. Each name gives a separate function of the same plain signature, which is how
// one body can note which screen was asked for.
template <const char* const* Name>
CCScene* BuildPadNoted(const SScreenArgs& args) {
  g_PadOpened.push_back({*Name, args.values[0], args.values[1]});
  return CCScene::create();
}

// Stands in for the assistant page, which another room builds: it counts
// the keys the dialog hands it.
class CPadAssistantDouble : public CLobbyMenuBaseLayer {
 public:
  // The reference from new is handed to the autorelease pool, so the page lives on only if the
  // dialog retains it, for instance by adding it as a child.
  static CLobbyMenuBaseLayer* Make(const cocos2d::CCSize& size) {
    auto* page = new CPadAssistantDouble();
    page->setContentSize(size);
    page->autorelease();
    return page;
  }
  void ShowMenu() override { setVisible(true); }
  void HideMenu() override { setVisible(false); }
  bool OnKeyDown(CUIKeyEvent* event) override {
    s_keys.push_back(event->GetKeyCode());
    return true;
  }
  // Static because the dialog makes the page through the factory and the test holds no pointer to
  // it. The list outlives the page, so SetUp has to empty it between tests.
  static std::vector<int> s_keys;
};
std::vector<int> CPadAssistantDouble::s_keys;

class GamepadLobbyTest : public screens_test::GamepadScreensTest {
 protected:
  void SetUp() override {
    GamepadScreensTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the setup would go on with a half-made kit.
    if (HasFatalFailure()) return;
    g_PadOpened.clear();
    CPadAssistantDouble::s_keys.clear();
    RegisterLobbyScreens();
    // The recording builders go in after the lobby's own registrations, so a page's key ends in
    // g_PadOpened, while kScreenGamepadLobby keeps the real builder that Show needs.
    RegisterScreenBuilder(kScreenMainMenu, &BuildPadNoted<&kScreenMainMenu>);
    RegisterScreenBuilder(kScreenLobbyCampaign, &BuildPadNoted<&kScreenLobbyCampaign>);
    RegisterScreenBuilder(kScreenLobbyArena, &BuildPadNoted<&kScreenLobbyArena>);
    RegisterScreenBuilder(kScreenLobbyRealTime, &BuildPadNoted<&kScreenLobbyRealTime>);
    RegisterScreenBuilder(kScreenUAVShop, &BuildPadNoted<&kScreenUAVShop>);
    RegisterScreenBuilder(kScreenItemShop, &BuildPadNoted<&kScreenItemShop>);
    RegisterScreenBuilder(kScreenArmoryShop, &BuildPadNoted<&kScreenArmoryShop>);
    RegisterScreenBuilder(kScreenArmoryBar, &BuildPadNoted<&kScreenArmoryBar>);
    SetLobbyAssistantPageFactory(&CPadAssistantDouble::Make);
  }
  void TearDown() override {
    // The factory is global state, and left in place it would hand the double to whatever test
    // runs next.
    SetLobbyAssistantPageFactory(nullptr);
    GamepadScreensTest::TearDown();
    ClearScreenBuilders();
  }

  // Builds the lobby scene through its registered builder, makes it the running scene and returns
  // the dialog found among its children. The result is null when the builder gives no scene or no
  // child is the dialog, so callers assert on it before use.
  PadLobby* Show() {
    // Lets a fade the last test key started finish first.
    Run(0.7);
    CCScene* scene = BuildScreen(kScreenGamepadLobby, SScreenArgs());
    if (scene == nullptr) return nullptr;
    CCDirector::sharedDirector()->replaceScene(scene);
    // replaceScene only names the next scene, and frames have to run before the lobby is entered.
    // Sounds made by the opening are dropped afterwards, so Clicks starts from zero.
    Run(0.2);
    m_kit->sounds.clear();
    cocos2d::CCObject* child = nullptr;
    PadLobby* found = nullptr;
    CCARRAY_FOREACH(scene->getChildren(), child) {
      if (auto* dialog = dynamic_cast<PadLobby*>(child)) found = dialog;
    }
    return found;
  }
  // A key pressed and released with a frame between.
  void Press(int code) {
    KeyDown(code);
    KeyUp(code);
    // The frame at the end keeps successive presses apart, which WalkTo relies on when it reads
    // the current page after each one.
    Run(1.0 / 60);
  }
  // Counts click sounds since the last clearing by Show or WalkTo. Each comparison adds 0 or 1,
  // and other sounds do not count.
  int Clicks() const {
    int count = 0;
    for (const std::string& sound : m_kit->sounds) count += sound == "ui_click.ogg";
    return count;
  }
  // Walks the list to the page with DOWN and UP, forgetting the clicks.
  void WalkTo(PadLobby* lobby, int type) {
    while (lobby->GetCurPageType() < type) Press(9006);
    while (lobby->GetCurPageType() > type) Press(9002);
    // From the opening page 2 to page 4 the loops press 9006 twice. They end only because each
    // press moves one page, so a key that stopped moving the list would hang the test here.
    m_kit->sounds.clear();
  }
};

TEST_F(GamepadLobbyTest, FirstOpeningShowsTheCampaignPageAlone) {
  PadLobby* lobby = Show();
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(lobby->GetCurPageType(), ENUM_LOBBY_MENU_CAMPAIGN);
  EXPECT_EQ(lobby->GetPicker()->GetChosenIndex(), 2);
  EXPECT_EQ(std::string(lobby->GetTitleLabel()->getString()), GetUITextByKey("GAME_UI_LOBBY_CAMPAIGN"));
  // Exactly one page may be visible. The null check is fatal because the next line dereferences
  // the page.
  for (int type = 0; type < ENUM_LOBBY_MENU_COUNT; ++type) {
    ASSERT_NE(lobby->GetPage(type), nullptr) << type;
    EXPECT_EQ(lobby->GetPage(type)->isVisible(), type == ENUM_LOBBY_MENU_CAMPAIGN) << type;
  }
  auto* campaign = dynamic_cast<CLobbyModeLayer*>(lobby->GetPage(ENUM_LOBBY_MENU_CAMPAIGN));
  ASSERT_NE(campaign, nullptr);
  EXPECT_TRUE(campaign->GetNextButton()->isEnabled());
}

TEST_F(GamepadLobbyTest, ListEndsHoldButClickAndShowThePageAgain) {
  PadLobby* lobby = Show();
  ASSERT_NE(lobby, nullptr);
  WalkTo(lobby, 0);
  // The list already stands on entry 0, so this press has nowhere to go: the index must stay, the
  // page must stay visible, and the press must still click once.
  Press(9002);
  EXPECT_EQ(lobby->GetPicker()->GetChosenIndex(), 0);
  EXPECT_EQ(lobby->GetCurPageType(), ENUM_LOBBY_MENU_ASSISTANT);
  EXPECT_TRUE(lobby->GetPage(0)->isVisible());
  EXPECT_EQ(Clicks(), 1);
  WalkTo(lobby, ENUM_LOBBY_MENU_MULTIPLAYER);
  Press(9006);
  EXPECT_EQ(lobby->GetPicker()->GetChosenIndex(), 4);
  EXPECT_TRUE(lobby->GetPage(ENUM_LOBBY_MENU_MULTIPLAYER)->isVisible());
  // The neighbour above the last entry is checked too, since a press past the end must not bring
  // back the page the walk has just left.
  EXPECT_FALSE(lobby->GetPage(ENUM_LOBBY_MENU_ARENA)->isVisible());
  EXPECT_EQ(Clicks(), 1);
}

TEST_F(GamepadLobbyTest, ShoulderHintsShowOnlyWithTheAssistantPage) {
  PadLobby* lobby = Show();
  ASSERT_NE(lobby, nullptr);
  ASSERT_NE(lobby->GetUpButtonHint(), nullptr);
  ASSERT_NE(lobby->GetDownButtonHint(), nullptr);
  // The order passes page 0 in the middle, so the hints have to appear on arrival and go away
  // again on leaving, both to page 1 and on the longer walk to page 4.
  for (int type : {2, 1, 0, 1, 4}) {
    WalkTo(lobby, type);
    EXPECT_EQ(lobby->GetUpButtonHint()->isVisible(), type == 0) << type;
    EXPECT_EQ(lobby->GetDownButtonHint()->isVisible(), type == 0) << type;
  }
}

// A back key leaves the lobby, so each pair of key and page gets a fresh one from Show. One
// opening and one click are expected per round, which would catch a key handled by both the dialog
// and its page.
TEST_F(GamepadLobbyTest, EveryBackKeyLeavesForTheMainMenuFromEveryPage) {
  for (int key = 9061; key <= 9065; ++key) {
    for (int type = 0; type < ENUM_LOBBY_MENU_COUNT; ++type) {
      g_PadOpened.clear();
      PadLobby* lobby = Show();
      ASSERT_NE(lobby, nullptr);
      WalkTo(lobby, type);
      Press(key);
      EXPECT_EQ(g_PadOpened, (std::vector<SPadOpened>{{kScreenMainMenu, 0, 0}})) << key << " page " << type;
      EXPECT_EQ(Clicks(), 1) << key << " page " << type;
    }
  }
}

// Keys that reach a page: what each page of the list opens, with one click.
struct SPadPageKey {
  int type;
  int key;
  const char* opens;  // null: nothing
  // The expected argument values, not looked at when opens is null.
  int32_t a;
  int32_t b;
  int clicks;
};

// GoogleTest finds this by argument lookup and uses it for the parameter in its output. Without it
// the row would be printed as raw bytes.
void PrintTo(const SPadPageKey& row, std::ostream* out) { *out << "page " << row.type << " key " << row.key; }

// Adds the parameter interface to the existing fixture. TestWithParam would bring in a second
// testing::Test base.
class GamepadLobbyPageKeys : public GamepadLobbyTest, public ::testing::WithParamInterface<SPadPageKey> {};

TEST_P(GamepadLobbyPageKeys, KeyActsOnceWithOneClick) {
  const SPadPageKey& row = GetParam();
  PadLobby* lobby = Show();
  ASSERT_NE(lobby, nullptr);
  WalkTo(lobby, row.type);
  Press(row.key);
  // Stays empty for a row that opens nothing, so the same comparison also proves that no screen
  // was built.
  std::vector<SPadOpened> expected;
  if (row.opens != nullptr) expected.push_back({row.opens, row.a, row.b});
  EXPECT_EQ(g_PadOpened, expected);
  EXPECT_EQ(Clicks(), row.clicks);
}

// Page 1 gives four keys a shop each: key 9021 there must record kScreenUAVShop with -1 and 1 and
// click once. The same key on page 2 must do nothing and stay silent, as must 9060 on page 1,
// although 9060 opens the mode on pages 2 and 4.
INSTANTIATE_TEST_SUITE_P(
    Pages, GamepadLobbyPageKeys,
    ::testing::Values(SPadPageKey{2, 9010, kScreenLobbyCampaign, 0, 0, 1},
                      SPadPageKey{2, 9060, kScreenLobbyCampaign, 0, 0, 1},
                      SPadPageKey{3, 9010, kScreenLobbyArena, 0, 0, 1},
                      SPadPageKey{4, 9060, kScreenLobbyRealTime, 0, 0, 1},
                      SPadPageKey{4, 9010, kScreenLobbyRealTime, 0, 0, 1},
                      SPadPageKey{2, 9021, nullptr, 0, 0, 0},
                      SPadPageKey{3, 9011, nullptr, 0, 0, 0},
                      SPadPageKey{1, 9021, kScreenUAVShop, -1, 1, 1},
                      SPadPageKey{1, 9011, kScreenItemShop, -1, -1, 1},
                      SPadPageKey{1, 9020, kScreenArmoryShop, 0, 0, 1},
                      SPadPageKey{1, 9010, kScreenArmoryBar, 0, 0, 1},
                      SPadPageKey{1, 9060, nullptr, 0, 0, 0}));

TEST_F(GamepadLobbyTest, TwoPressesInOneFrameOpenTheShopOnce) {
  PadLobby* lobby = Show();
  ASSERT_NE(lobby, nullptr);
  WalkTo(lobby, ENUM_LOBBY_MENU_SHOP);
  // Two key downs with no frame and no release between them. Both click, but the shop may be built
  // only once, and its button has to be left disabled.
  KeyDown(9021);
  KeyDown(9021);
  Run(1.0 / 60);
  EXPECT_EQ(g_PadOpened, (std::vector<SPadOpened>{{kScreenUAVShop, -1, 1}}));
  EXPECT_EQ(Clicks(), 2);
  auto* shop = dynamic_cast<CLobbyShopLayer*>(lobby->GetPage(ENUM_LOBBY_MENU_SHOP));
  ASSERT_NE(shop, nullptr);
  EXPECT_FALSE(shop->GetUAVButton()->isEnabled());
}

TEST_F(GamepadLobbyTest, ComingBackFromAShopShowsThePageActiveAgain) {
  PadLobby* lobby = Show();
  ASSERT_NE(lobby, nullptr);
  WalkTo(lobby, ENUM_LOBBY_MENU_SHOP);
  Press(9020);
  Run(1.0);
  // Popping works because the shop was pushed over the lobby. The lobby's scene stayed on the
  // stack, so the pointer from Show is still good.
  CCDirector::sharedDirector()->popScene();
  Run(1.0);
  auto* shop = dynamic_cast<CLobbyShopLayer*>(lobby->GetPage(ENUM_LOBBY_MENU_SHOP));
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(lobby->GetCurPageType(), ENUM_LOBBY_MENU_SHOP);
  EXPECT_TRUE(shop->isVisible());
  // This is the button behind key 9020 pressed above. It has to take presses again after the
  // return, or the shop could be opened only once per lobby.
  EXPECT_TRUE(shop->GetArmoryButton()->isEnabled());
}

TEST_F(GamepadLobbyTest, AssistantPageGetsItsKeysFromTheDialogOnly) {
  PadLobby* lobby = Show();
  ASSERT_NE(lobby, nullptr);
  WalkTo(lobby, ENUM_LOBBY_MENU_ASSISTANT);
  for (int key : {9010, 9011, 9020, 9021, 9060, 9040, 9042, 9050, 9052}) Press(key);
  // Nine keys in, the same nine out in the same order. A key delivered by a second route as well
  // would appear twice.
  EXPECT_EQ(CPadAssistantDouble::s_keys, (std::vector<int>{9010, 9011, 9020, 9021, 9060, 9040, 9042, 9050, 9052}));
  WalkTo(lobby, ENUM_LOBBY_MENU_CAMPAIGN);
  CPadAssistantDouble::s_keys.clear();
  // Keys 9010 and 9060 are left out because on the campaign page they open its screen. The others
  // must not reach the hidden assistant page.
  for (int key : {9011, 9020, 9021, 9050, 9052}) Press(key);
  EXPECT_TRUE(CPadAssistantDouble::s_keys.empty());
}

TEST_F(GamepadLobbyTest, WithoutAnAssistantPageItsEntryShowsNothing) {
  // Replaces the factory from SetUp before Show builds the dialog, so page 0 is null and the loop
  // below starts at 1. The key press then checks that a missing page is tolerated.
  SetLobbyAssistantPageFactory(nullptr);
  PadLobby* lobby = Show();
  ASSERT_NE(lobby, nullptr);
  WalkTo(lobby, ENUM_LOBBY_MENU_ASSISTANT);
  EXPECT_EQ(lobby->GetPage(ENUM_LOBBY_MENU_ASSISTANT), nullptr);
  for (int type = 1; type < ENUM_LOBBY_MENU_COUNT; ++type) EXPECT_FALSE(lobby->GetPage(type)->isVisible()) << type;
  Press(9010);
  EXPECT_TRUE(g_PadOpened.empty());
}

// The player inside a versus room this device made on a real room server.
class GamepadLobbyInRoomTest : public GamepadLobbyTest {
 protected:
  static void SetUpTestSuite() { CDemoTables::Load(); }
  static void TearDownTestSuite() { CDemoTables::Unload(); }

  void SetUp() override {
    GamepadLobbyTest::SetUp();
    if (HasFatalFailure()) return;
    m_Store.AddPlayerData(4321, true);
    m_Store.GetMyOnlinePlayerDataPtr()->m_Role.SetNickname("Pawn");
    RegisterScreenBuilder(kScreenRoomVS, &BuildPadNoted<&kScreenRoomVS>);
    m_Room.Open(41);
    if (HasFatalFailure()) return;
    // Being in a room is what this test depends on: outside one, the multiplayer page opens
    // kScreenLobbyRealTime instead, as the page key rows show.
    ASSERT_TRUE(GLI_IsInRoom());
  }
  void TearDown() override {
    // The room closes while the director and kit of the base fixture still stand.
    m_Room.Close();
    GamepadLobbyTest::TearDown();
  }

  // Declared before the room, so it is destroyed after it.
  CWebSaveSystem m_Store;
  screens_test::CHostedVersusRoom m_Room;
};

TEST_F(GamepadLobbyInRoomTest, TheMultiplayerPageLeadsBackToTheRoom) {
  PadLobby* lobby = Show();
  ASSERT_NE(lobby, nullptr);
  WalkTo(lobby, ENUM_LOBBY_MENU_MULTIPLAYER);
  Press(9010);
  EXPECT_EQ(g_PadOpened, (std::vector<SPadOpened>{{kScreenRoomVS, 0, 0}}));
  EXPECT_EQ(Clicks(), 1);
}

}  // namespace pad_lobby_test
