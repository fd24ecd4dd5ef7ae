// The arena lobby headless on the real director: its frame and tabs by
// window and controller, a first tap choosing a mode and a second entering
// it (the challenge lobby through the builders, the coming-soon box), the
// mode kept across visits, the controller walking the icons onto the shop
// column and back, the short left-trigger press, the tabs and the jump mark.
#include <string>
#include <vector>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/functions/LevelEntryChecks.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/CGameHttp_Server_Enter.h"
#include "net/requests/CGameServerRequests.h"
#include "net/requests/relation/CGameHttp_Get_Relation_List.h"
#include "net_requests/GameServerBed.h"
#include "net_requests/GuestLogin.h"
#include "screens/framework/base/IMenuNeighbours.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/lobby/arena/CGameUI_Dialog_AreanDeathMatch.h"
#include "screens/lobby/arena/CGameUI_Scene_Lobby_AsyncMultiPlayer.h"
#include "screens/lobby/campaign/CGameUI_Scene_Lobby_Campaign.h"
#include "screens/lobby/LobbyScreens.h"
#include "screens/rewards/ComJumpToUI.h"
#include "tests/screens/support/CContentGameSystem.h"
#include "tests/screens/support/MenuSceneDoubles.h"
#include "tests/screens/support/OptionalGamepad.h"
#include "tests/screens/support/ScreensTestBed.h"
#include "tests/screens/support/ShellServerTest.h"

namespace arena_lobby_test {

using cocos2d::CCDirector;
using cocos2d::CCScene;
using Lobby = CGameUI_Scene_Lobby_AsyncMultiPlayer;

// Screen names in the order their recording builders ran. The bed empties it in SetUp, so a test
// can compare the whole list and catch a screen opened twice or in the wrong order as well as a
// missing one.
std::vector<std::string> g_ArenaOpened;

// The parameter is the address of a screen name constant, so each instantiation is a separate
// plain function that knows its own name. That suits a builder slot taking only a function
// pointer, with no room for captured state. The empty scene it returns is enough for the lobby to
// be replaced.
template <const char* const* Name>
CCScene* BuildArenaNoted(const SScreenArgs&) {
  g_ArenaOpened.push_back(*Name);
  return CCScene::create();
}

int ArenaNetworkStatus() { return 1; }

// The mode pictures, each in a colour of its own.
constexpr unsigned char kModeColours[4][3] = {{168, 36, 48}, {24, 128, 120}, {82, 92, 150}, {196, 140, 20}};
// Differs from all four mode colours, so a pixel read that misses an icon and hits the background
// cannot match by accident.
constexpr unsigned char kArenaBackColour[3] = {44, 30, 58};

// Shared bed for the tests that need no server. The lobby itself is built for real, while the
// screens it can lead to are recorded in g_ArenaOpened instead of being built.
class ArenaLobbyBed : public screens_test::ScreensTest {
 protected:
  // Window size and controller presence are fixed here because SetUp already works with both.
  ArenaLobbyBed(int wide, int high, bool controller) : m_Gamepad(controller) {
    m_wide = wide;
    m_high = high;
  }
  void SetUp() override {
    // The pad is attached before the base SetUp, so the controller is in place before any screen
    // is made. A fatal assertion inside Attach only returns from Attach, hence the explicit check
    // before going on.
    m_Gamepad.Attach();
    if (HasFatalFailure()) return;
    ScreensTest::SetUp();
    // Writes GameUI_icon_AMP_0_0.png and so on, one solid picture per mode, before any lobby is
    // built. kModeColours needs a row for each mode up to kModeCount.
    for (int mode = 0; mode < Lobby::kModeCount; ++mode) {
      WriteSolid("GameUI_icon_AMP_" + std::to_string(mode) + "_0.png", kModeColours[mode]);
    }
    WriteSolid("GameUI_bg_RTMP.png", kArenaBackColour);
    g_ArenaOpened.clear();
    SetMenuNeighbours(&m_Bar);
    GameUI_normalScene::SetNetworkStatusSource(&ArenaNetworkStatus);
    // The lobby remembers its mode in process-wide state. Without this reset a mode chosen in one
    // test would still be chosen at the start of the next, and the checks for mode 0 would fail.
    Lobby::ResetProcessState();
    CGameUI_Scene_Lobby_Campaign::ResetProcessState();
    GameUI_freshGuide::GetSharedInstance()->SetGuideStep(GameUI_freshGuide::kLastStep);
    // The option is global, so the old value is kept here and put back in TearDown.
    m_nFirstVisit = g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_Arena];
    g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_Arena] = 1;
    RegisterLobbyScreens();
    // These come after RegisterLobbyScreens so that a name registered by both ends up with the
    // recorder. kScreenLobbyArena is left out on purpose: ShowLobby needs the real lobby.
    RegisterScreenBuilder(kScreenLobbyArenaChallenge, &BuildArenaNoted<&kScreenLobbyArenaChallenge>);
    RegisterScreenBuilder(kScreenLobbyRealTime, &BuildArenaNoted<&kScreenLobbyRealTime>);
    RegisterScreenBuilder(kScreenLobbyCampaign, &BuildArenaNoted<&kScreenLobbyCampaign>);
    RegisterScreenBuilder(kScreenMainMenu, &BuildArenaNoted<&kScreenMainMenu>);
    RegisterScreenBuilder(kScreenGamepadLobby, &BuildArenaNoted<&kScreenGamepadLobby>);
    RegisterScreenBuilder(kScreenUAVShop, &BuildArenaNoted<&kScreenUAVShop>);
    RegisterScreenBuilder(kScreenArmoryBar, &BuildArenaNoted<&kScreenArmoryBar>);
  }
  // The base goes first, then the globals are undone. SetMenuNeighbours was given the address of a
  // member of this fixture, so it must be cleared before the fixture is destroyed.
  void TearDown() override {
    ScreensTest::TearDown();
    ClearScreenBuilders();
    SetMenuNeighbours(nullptr);
    GameUI_normalScene::SetNetworkStatusSource(nullptr);
    Lobby::ResetProcessState();
    CGameUI_Scene_Lobby_Campaign::ResetProcessState();
    GameUI_freshGuide::GetSharedInstance()->ResetStep();
    g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_Arena] = m_nFirstVisit;
    m_Gamepad.Detach();
  }

  // The lobby as the running scene, entered.
  Lobby* ShowLobby() { return ShowScreen<Lobby>(kScreenLobbyArena); }
  static Lobby* RunningLobby() { return RunningLayer<Lobby>(); }
  // The short run after the tap gives the lobby frames in which to react, so callers can check the
  // result at once.
  void TapAndRun(cocos2d::CCNode* node) {
    TapNode(node);
    Run(0.05);
  }
  // Down and up follow each other with no time between, which makes this a press of zero length.
  // Tests that depend on how long a key is held send the two halves themselves.
  void Press(int code) {
    KeyDown(code);
    KeyUp(code);
    Run(0.05);
  }
  // Samples one pixel at the middle of the node, with the position cut down to whole numbers. The
  // tests using it call DrawWholeFrames before showing the lobby.
  SPixel PixelOf(cocos2d::CCNode* node) {
    const cocos2d::CCPoint at = MiddleOf(node);
    return Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
  }
  // Which icons look chosen: the selected split lines and the frame shown.
  static std::vector<int> LookSelected(Lobby* lobby) {
    // Returns a list instead of one mode so that two icons lit together, or none, show up as a
    // mismatch.
    std::vector<int> modes;
    for (int mode = 0; mode < Lobby::kModeCount; ++mode) {
      cocos2d::CCNode* icon = lobby->GetModeIcon(mode);
      // The selected lines must be showing and the plain top line hidden. An icon with both sets
      // visible is half switched and does not count.
      const bool lines = icon->getChildByTag(Lobby::kTopLineSelectedTag)->isVisible() &&
                         icon->getChildByTag(Lobby::kBottomLineSelectedTag)->isVisible() &&
                         !icon->getChildByTag(Lobby::kTopLineTag)->isVisible();
      if (lines && lobby->GetSelectFrame(mode)->isVisible()) modes.push_back(mode);
    }
    return modes;
  }
  // Looks at direct children only. With several boxes the last in child order is returned, and
  // with none the result is null.
  static CGameUI_messagebox* BoxOn(cocos2d::CCNode* node) {
    CGameUI_messagebox* found = nullptr;
    cocos2d::CCObject* child = nullptr;
    CCARRAY_FOREACH(node->getChildren(), child) {
      if (auto* box = dynamic_cast<CGameUI_messagebox*>(child)) found = box;
    }
    return found;
  }

  screens_test::OptionalGamepad m_Gamepad;
  screens_test::CTestMenuNeighbours m_Bar;
  int32_t m_nFirstVisit = 0;
};

// One row of the frame test: wide, high and controller set the scene up, tabs and back are what
// the lobby should then do.
struct SArenaFrameCase {
  int wide;
  int high;
  bool controller;
  bool tabs;
  const char* back;
};

class ArenaLobbyFrameTest : public ArenaLobbyBed, public ::testing::WithParamInterface<SArenaFrameCase> {
 protected:
  // GetParam is already valid while the fixture is being constructed, so the row can be handed
  // straight to the bed.
  ArenaLobbyFrameTest() : ArenaLobbyBed(GetParam().wide, GetParam().high, GetParam().controller) {}
};

TEST_P(ArenaLobbyFrameTest, AFreshVisitChoosesModeZeroTabsShowByWindowAndControllerAndBackLeadsByController) {
  DrawWholeFrames();
  const SArenaFrameCase& c = GetParam();
  Lobby* lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(GLI_GetGameMode(), Lobby::kGameMode);
  EXPECT_EQ(lobby->GetSelectedMode(), 0);
  EXPECT_EQ(LookSelected(lobby), std::vector<int>{0});
  EXPECT_EQ(lobby->GetCampaignTab() != nullptr, c.tabs);
  EXPECT_EQ(lobby->GetMultiplayerTab() != nullptr, c.tabs);
  // The shop focus frame and the confirm key icon exist only with a controller; without one their
  // getters give null, so other tests check them before use.
  EXPECT_EQ(lobby->GetShopFocusFrame() != nullptr, c.controller);
  EXPECT_EQ(lobby->GetConfirmKeyIcon() != nullptr, c.controller);
  // Each mode's own picture is drawn where its icon stands.
  for (int mode = 0; mode < Lobby::kModeCount; ++mode) {
    const SPixel pixel = PixelOf(lobby->GetModeIcon(mode));
    EXPECT_EQ((std::vector<int>{pixel.r, pixel.g, pixel.b}),
              (std::vector<int>{kModeColours[mode][0], kModeColours[mode][1], kModeColours[mode][2]}))
        << "mode " << mode;
  }
  // Calls the back handler directly, so the same step works with and without a controller. The
  // second of running gives the change of screen time to reach the builder.
  lobby->OnBack();
  Run(1.0);
  EXPECT_EQ(g_ArenaOpened, (std::vector<std::string>{c.back}));
}

// The first two rows differ in window size, and only the larger has tabs. The third keeps the
// larger window but adds a controller, which removes the tabs and sends back to the gamepad lobby.
const SArenaFrameCase kArenaFrameCases[] = {
    {1024, 768, false, true, kScreenMainMenu},
    {960, 640, false, false, kScreenMainMenu},
    {1024, 768, true, false, kScreenGamepadLobby},
};

INSTANTIATE_TEST_SUITE_P(WindowsAndControllers, ArenaLobbyFrameTest, ::testing::ValuesIn(kArenaFrameCases));

class ArenaLobbyTest : public ArenaLobbyBed {
 protected:
  ArenaLobbyTest() : ArenaLobbyBed(1024, 768, false) {}
};

TEST_F(ArenaLobbyTest, AFirstTapOnlyChoosesAModeSilentlyAndASecondEntersIt) {
  DrawWholeFrames();
  // The description id ends in the mode number, so this text can appear only if the label follows
  // the tap to mode 2.
  m_kit->texts["GAME_UI_ASYNMULTIPLAYER_DESC_2"] = "Storm a position";
  Lobby* lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  // Drops whatever was recorded while the lobby opened, leaving just the sounds of the tap.
  m_kit->sounds.clear();
  TapAndRun(lobby->GetModeIcon(2));
  EXPECT_EQ(lobby->GetSelectedMode(), 2);
  EXPECT_EQ(LookSelected(lobby), std::vector<int>{2});
  EXPECT_TRUE(m_kit->sounds.empty());
  EXPECT_STREQ(lobby->GetDescLabel()->getString(), "Storm a position");
  auto* name = dynamic_cast<cocos2d::CCLabelTTF*>(lobby->GetModeIcon(2)->getChildByTag(Lobby::kNameTag));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ((std::vector<int>{name->getColor().r, name->getColor().g, name->getColor().b}),
            (std::vector<int>{255, 255, 100}));
  // The side panel shows the chosen mode's picture.
  const SPixel picture = PixelOf(lobby->GetModePicture());
  EXPECT_EQ((std::vector<int>{picture.r, picture.g, picture.b}),
            (std::vector<int>{kModeColours[2][0], kModeColours[2][1], kModeColours[2][2]}));
  EXPECT_EQ(BoxOn(lobby), nullptr);

  // The same icon again: mode 2 is now the chosen one, so this tap enters instead of choosing.
  TapAndRun(lobby->GetModeIcon(2));
  CGameUI_messagebox* box = BoxOn(lobby);
  ASSERT_NE(box, nullptr) << "modes 2 and 3 are not open yet";
  // No text is set for this id in the kit, so the label shows the id itself.
  EXPECT_STREQ(box->GetTextLabel()->getString(), "GAME_UI_GLOBAL_LAB_COMINGSONG_CONTENT");
  EXPECT_TRUE(g_ArenaOpened.empty());
}

TEST_F(ArenaLobbyTest, EnteringTheChallengeModeOpensTheChallengeLobbyOnceAndAnUnbuiltOneLeavesTheLobbyUsable) {
  Lobby* lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  ASSERT_EQ(lobby->GetSelectedMode(), 0);
  // Mode 0 is already chosen on a fresh visit, so a single tap enters it.
  TapAndRun(lobby->GetModeIcon(0));
  // The hidden button marks an entry in progress. The confirm that follows relies on it: were it
  // still accepted, the challenge lobby would be listed twice below.
  EXPECT_FALSE(lobby->GetEnterButton()->isVisible());
  // A second confirm while the enter button is hidden does nothing.
  Press(9010);
  Run(1.0);
  EXPECT_EQ(g_ArenaOpened, (std::vector<std::string>{kScreenLobbyArenaChallenge}));

  // Registering null takes the recorder away, so entering finds nothing to build. The lobby must
  // then stay and bring its enter button back, or the player would be stuck.
  RegisterScreenBuilder(kScreenLobbyArenaChallenge, nullptr);
  g_ArenaOpened.clear();
  lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  TapAndRun(lobby->GetEnterButton());
  Run(1.0);
  EXPECT_EQ(RunningLobby(), lobby) << "nothing replaced the lobby";
  EXPECT_TRUE(lobby->GetEnterButton()->isVisible());
  EXPECT_TRUE(lobby->GetEnterButton()->isEnabled());
}

TEST_F(ArenaLobbyTest, TheModeChosenLastIsChosenAgainOnTheNextVisit) {
  Lobby* lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  TapAndRun(lobby->GetModeIcon(3));
  ASSERT_EQ(lobby->GetSelectedMode(), 3);
  // A second ShowLobby makes a new lobby, so mode 3 can only come from the state kept between
  // visits.
  lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(lobby->GetSelectedMode(), 3);
  EXPECT_EQ(LookSelected(lobby), std::vector<int>{3});
}

TEST_F(ArenaLobbyTest, TheTabsOpenTheCampaignAndRealTimeLobbies) {
  Lobby* lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  TapAndRun(lobby->GetCampaignTab());
  Run(1.0);
  lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  TapAndRun(lobby->GetMultiplayerTab());
  Run(1.0);
  // The list is not cleared between the two visits, so this checks both tabs and their order.
  EXPECT_EQ(g_ArenaOpened, (std::vector<std::string>{kScreenLobbyCampaign, kScreenLobbyRealTime}));
}

TEST_F(ArenaLobbyTest, JumpMark104OpensTheLobbyOnTheRootScene) {
  // Puts an extra scene on the stack first. The count of 1 afterwards shows that the jump dropped
  // it and did not push the lobby on top.
  CCDirector::sharedDirector()->pushScene(CCScene::create());
  Run(0.1);
  ASSERT_TRUE(Com_JumpToUI(104, 0));
  Run(1.0);
  EXPECT_EQ(CCDirector::sharedDirector()->getSceneCount(), 1u);
  EXPECT_NE(RunningLobby(), nullptr);
}

struct SArenaTriggerCase {
  // Seconds between trigger down and trigger up.
  double hold;
  bool opensRealTime;
};

class ArenaLobbyTriggerTest : public ArenaLobbyBed, public ::testing::WithParamInterface<SArenaTriggerCase> {
 protected:
  ArenaLobbyTriggerTest() : ArenaLobbyBed(1024, 768, false) {}
};

// The trigger acts on release, depending on the time held: 0.1 s opens the real-time lobby, 0.5 s
// leaves the list empty. The limit lies somewhere between the two.
TEST_P(ArenaLobbyTriggerTest, OnlyAShortLeftTriggerPressOpensTheRealTimeLobby) {
  ASSERT_NE(ShowLobby(), nullptr);
  KeyDown(9052);
  Run(GetParam().hold);
  KeyUp(9052);
  Run(1.0);
  const std::vector<std::string> realTime = {kScreenLobbyRealTime};
  EXPECT_EQ(g_ArenaOpened, GetParam().opensRealTime ? realTime : std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(Holds, ArenaLobbyTriggerTest,
                         ::testing::Values(SArenaTriggerCase{0.1, true}, SArenaTriggerCase{0.5, false}));

class ArenaLobbyPadTest : public ArenaLobbyBed {
 protected:
  ArenaLobbyPadTest() : ArenaLobbyBed(1024, 768, true) {}
};

// Each row is a key and the mode expected after it, starting from mode 0. Keys 9000, 9002, 9004
// and 9006 are right, up, left and down.
TEST_F(ArenaLobbyPadTest, TheDpadWalksToTheNearestModeOnItsAxisAndStaysWhenNoneLiesThatWay) {
  Lobby* lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  ASSERT_EQ(lobby->GetSelectedMode(), 0);
  // Modes stand at 0 (0.44, 0.20), 1 (0.30, 0.72), 2 (0.66, 0.66), 3 (0.82, 0.39).
  const struct {
    int key;
    // Only distance along the pressed axis counts. Right from mode 0 (x 0.44) goes to mode 2 (x
    // 0.66) before mode 3 (x 0.82), although mode 3 is nearer in a straight line. The repeated
    // rows press towards a side with no mode left, such as right from mode 3.
    int mode;
  } walk[] = {{9000, 2}, {9000, 3}, {9000, 3}, {9002, 2}, {9002, 1}, {9002, 1},
              {9006, 2}, {9006, 3}, {9006, 0}, {9006, 0}, {9004, 1}};
  for (const auto& step : walk) {
    // Cleared for each step, so the check below means exactly one click per press, including
    // presses that leave the mode unchanged.
    m_kit->sounds.clear();
    Press(step.key);
    EXPECT_EQ(lobby->GetSelectedMode(), step.mode) << "key " << step.key;
    EXPECT_EQ(m_kit->sounds, std::vector<std::string>{"ui_click.ogg"}) << "key " << step.key;
  }
  EXPECT_EQ(lobby->GetFocusArea(), Lobby::kFocusIcons);
}

TEST_F(ArenaLobbyPadTest, LeftFromTheLeftmostModeFocusesTheFirstShopAndRightComesBack) {
  Lobby* lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  // The first left goes from mode 0 to mode 1, the leftmost at x 0.30. The next finds no mode
  // further left and moves the focus to the shops, unlike the other directions, which stay put.
  Press(9004);
  ASSERT_EQ(lobby->GetSelectedMode(), 1);
  Press(9004);
  EXPECT_EQ(lobby->GetFocusArea(), Lobby::kFocusTopBar);
  EXPECT_EQ(lobby->GetFocusedShopTag(), GameUI_normalScene::kUAVShopTag);
  EXPECT_TRUE(LookSelected(lobby).empty()) << "every icon unselected";
  ASSERT_NE(lobby->GetShopFocusFrame(), nullptr);
  EXPECT_TRUE(lobby->GetShopFocusFrame()->isVisible());
  // The focus frame sits level with the button it marks, so comparing y is enough in a column.
  EXPECT_EQ(lobby->GetShopFocusFrame()->getPosition().y,
            lobby->GetShopButton(GameUI_normalScene::kUAVShopTag)->getPosition().y);
  const struct {
    int key;
    // The column wraps: up from the first shop gives 1003, and down from there gives 1000. Left
    // from 1001 steps on to 1002, as down would, since nothing lies further left.
    int shop;
  } walk[] = {{9002, 1003}, {9006, 1000}, {9006, 1001}, {9004, 1002}, {9002, 1001}};
  for (const auto& step : walk) {
    Press(step.key);
    EXPECT_EQ(lobby->GetFocusedShopTag(), step.shop) << "key " << step.key;
  }
  // Right leaves the column and lights mode 1 again, the mode that was chosen before the focus
  // moved away.
  Press(9000);
  EXPECT_EQ(lobby->GetFocusArea(), Lobby::kFocusIcons);
  EXPECT_FALSE(lobby->GetShopFocusFrame()->isVisible());
  EXPECT_EQ(LookSelected(lobby), std::vector<int>{1});
}

TEST_F(ArenaLobbyPadTest, ConfirmOnTheShopColumnOpensTheFocusedShop) {
  Lobby* lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  // Two lefts reach the first shop by way of mode 1, then up wraps to the last one, the armory
  // bar.
  Press(9004);
  Press(9004);
  Press(9002);
  ASSERT_EQ(lobby->GetFocusedShopTag(), GameUI_normalScene::kArmoryBarTag);
  Press(9010);
  Run(1.0);
  // The list holds the shop alone, so confirm with the focus on the column does not also enter the
  // mode still remembered.
  EXPECT_EQ(g_ArenaOpened, (std::vector<std::string>{kScreenArmoryBar}));
}

TEST_F(ArenaLobbyPadTest, UnderTheLeftTriggerTheConfirmHintHidesAndTheDpadLeavesTheModesAlone) {
  Lobby* lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  ASSERT_NE(lobby->GetConfirmKeyIcon(), nullptr);
  EXPECT_TRUE(lobby->GetConfirmKeyIcon()->isVisible());
  m_Gamepad.Pad().SetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1.0f);
  // Setting the axis changes only the pad. Poll carries the value into the shared controller
  // input, and the lobby reacts in the next frame.
  platform::CGameControllerInput::Shared().Poll();
  Frame(1.0 / 60);
  EXPECT_FALSE(lobby->GetConfirmKeyIcon()->isVisible());
  // Without the trigger held, this right press would choose mode 2.
  Press(9000);
  EXPECT_EQ(lobby->GetSelectedMode(), 0);
  m_Gamepad.Pad().SetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.0f);
  platform::CGameControllerInput::Shared().Poll();
  Frame(1.0 / 60);
  EXPECT_TRUE(lobby->GetConfirmKeyIcon()->isVisible());
}

// With a guest logged in to zorvo-server in this process: the death match
// refreshes the bodyguard list from the server before its dialog opens.
class ArenaLobbyServerTest : public shell_test::ShellServerTest {
 protected:
  // Both ids are above 2147483647, so a path that squeezed them into a signed 32-bit number would
  // not return them unchanged.
  static constexpr int64_t kStaleGuard = 4000000001LL;
  static constexpr int64_t kFriend = 4000000002LL;

  ArenaLobbyServerTest() {
    m_wide = 1024;
    m_high = 768;
  }
  // The order matters: the content system and request hooks come first, then the zone address,
  // then the guest login, and last the server enter, which uses the uid in g_AccountInfo.
  void SetUp() override {
    ShellServerTest::SetUp();
    m_pSystem = std::make_unique<shell_test::CContentGameSystem>(m_save.path(), m_wide, m_high);
    ASSERT_TRUE(m_pSystem->IsLoaded());
    // The previous handler is kept because the global is about to point at a member of this
    // fixture; TearDown puts it back before that member is destroyed.
    m_pKeptRequests = g_GameNeighbours.serverRequests;
    g_GameNeighbours.serverRequests = &m_Requests;
    UseServerApi();
    g_AccountInfo.m_strGameServerUrl = m_Server.ZoneUrl(1);
    LogInGuest("device-arena-1", &GameServerBed::SendAndDeliver);
    // The login helper reports failures without stopping this function, so they are checked here
    // before its uid is used.
    ASSERT_FALSE(HasFailure());
    CGameHttp_Server_Enter* enter = CGameHttp_Server_Enter::GetSharedInstance();
    enter->SetUid(g_AccountInfo.m_nUid);
    ASSERT_TRUE(GameServerBed::SendAndDeliver(enter));
    ASSERT_EQ(enter->GetCode(), ApiNames::kCodeOk) << enter->GetMsg();
    SetMenuNeighbours(&m_Bar);
    GameUI_normalScene::SetNetworkStatusSource(&ArenaNetworkStatus);
    Lobby::ResetProcessState();
    GameUI_freshGuide::GetSharedInstance()->SetGuideStep(GameUI_freshGuide::kLastStep);
    m_nFirstVisit = g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_Arena];
    g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_Arena] = 1;
    // No recorders are added in this bed, so the death match dialog is built for real.
    RegisterLobbyScreens();
  }
  void TearDown() override {
    ShellServerTest::TearDown();
    SetMenuNeighbours(nullptr);
    GameUI_normalScene::SetNetworkStatusSource(nullptr);
    Lobby::ResetProcessState();
    GameUI_freshGuide::GetSharedInstance()->ResetStep();
    g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_Arena] = m_nFirstVisit;
    g_GameNeighbours.serverRequests = m_pKeptRequests;
    m_pSystem.reset();
  }
  // Reads the local player data, not the server, and returns just the uids of one relation type.
  static std::vector<int64_t> MyRelations(int32_t type) {
    std::vector<SWebSaveRelationInfo> relations;
    GetWebSaveSystem()->GetMyOnlinePlayerDataPtr()->GetRelations(type, &relations);
    std::vector<int64_t> uids;
    for (const SWebSaveRelationInfo& relation : relations) uids.push_back(relation.m_nUid);
    return uids;
  }
  static void AddMyRelation(int32_t type, int64_t uid) {
    SWebSaveRelationInfo relation;
    relation.m_nType = type;
    relation.m_nUid = uid;
    GetWebSaveSystem()->GetMyOnlinePlayerDataPtr()->AddRelation(relation);
  }

  std::unique_ptr<shell_test::CContentGameSystem> m_pSystem;
  CGameServerRequests m_Requests;
  IGameServerRequests* m_pKeptRequests = nullptr;
  screens_test::CTestMenuNeighbours m_Bar;
  int32_t m_nFirstVisit = 0;
};

TEST_F(ArenaLobbyServerTest, TheDeathMatchAsksTheServerForTheBodyguardsAndPushesItsDialog) {
  // A bodyguard the server no longer knows, and a friend the type-3 list leaves alone.
  AddMyRelation(ApiNames::Relation::kBodyguard, kStaleGuard);
  // The friend guards against a refresh that clears too much: emptying the bodyguards must not
  // touch another type.
  AddMyRelation(ApiNames::Relation::kFriend, kFriend);
  CCScene* scene = BuildScreen(kScreenLobbyArena, SScreenArgs());
  ASSERT_NE(scene, nullptr);
  CCDirector::sharedDirector()->replaceScene(scene);
  Run(0.2);
  auto* lobby = dynamic_cast<Lobby*>(scene->getChildByTag(Lobby::kNodeTag));
  ASSERT_NE(lobby, nullptr);
  // A fresh lobby starts on mode 0, so the first tap on mode 1 only chooses it and must send no
  // request.
  TapNode(lobby->GetModeIcon(1));
  Run(0.1);
  EXPECT_EQ(LogCount("relation/get_list"), 0u) << "a first tap only chooses";
  TapNode(lobby->GetModeIcon(1));
  CGameHttp_Get_Relation_List* list = CGameHttp_Get_Relation_List::GetSharedInstance();
  EXPECT_EQ(list->GetRelationType(), ApiNames::Relation::kBodyguard);
  // Waits for both the end of the request and the removal of the stale bodyguard from the local
  // data, since the checks below need the reply to have been applied.
  ASSERT_TRUE(PumpUntil([list] { return !list->IsInFlight() && MyRelations(3).empty(); })) << m_Server.Log();
  EXPECT_EQ(list->GetCode(), ApiNames::kCodeOk);
  EXPECT_EQ(LogCount("relation/get_list"), 1u);
  EXPECT_EQ(MyRelations(ApiNames::Relation::kFriend), std::vector<int64_t>{kFriend});
  Run(1.0);
  CCScene* running = CCDirector::sharedDirector()->getRunningScene();
  ASSERT_NE(running, nullptr);
  // The dialog is looked for on the running scene, which by now is one pushed over the lobby. The
  // lobby's scene stays on the stack beneath, so the lobby pointer is still valid for the checks
  // that follow.
  EXPECT_NE(dynamic_cast<CGameUI_Dialog_AreanDeathMatch*>(
                running->getChildByTag(CGameUI_Dialog_AreanDeathMatch::kNodeTag)),
            nullptr);
  EXPECT_FALSE(lobby->GetEnterButton()->isVisible());
  // Back in the lobby the enter button is usable again.
  CCDirector::sharedDirector()->popScene();
  // Time for the lobby to become the running scene again, which is when its enter button returns.
  // Mode 1 must still be chosen.
  Run(0.5);
  EXPECT_TRUE(lobby->GetEnterButton()->isVisible());
  EXPECT_EQ(lobby->GetSelectedMode(), 1);
}

}  // namespace arena_lobby_test
