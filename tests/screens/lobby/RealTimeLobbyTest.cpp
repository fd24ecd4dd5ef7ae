// The real-time lobby headless on the real director: its mode pictures, a
// second tap starting a mode on Wi-Fi or after the player agreed to go
// without (automatic matching, room creation, the room list through the
// builders) with the fast-join flag set only by automatic matching, the
// controller's walk and keys, the short left-trigger press, the jump mark;
// with a guest on zorvo-server, the join agent resting while the lobby is
// on stage and the advanced-control reminder read back from the option file.
#include <string>
#include <vector>

#include "GameSystem/src/records/functions/LevelEntryChecks.h"
#include "GameSystem/src/saves/CSaveFileSystem.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/functions/FastJoin.h"
#include "UI/src/scene/CGameUI_Dialog_GamePause.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/scene/CCTransitionFade.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/lobby/campaign/CGameUI_Scene_Lobby_Campaign.h"
#include "screens/lobby/realtime/CGameUI_Scene_Lobby_RTMultiPlayer.h"
#include "screens/lobby/LobbyScreens.h"
#include "screens/rewards/ComJumpToUI.h"
#include "screens/rooms/CRTMPAgent.h"
#include "tests/screens/support/MenuSceneDoubles.h"
#include "tests/screens/support/OptionalGamepad.h"
#include "tests/screens/support/GuestServerTest.h"
#include "tests/screens/support/ScreensTestBed.h"

namespace rt_lobby_test {

using cocos2d::CCDirector;
using cocos2d::CCScene;
using RTLobby = CGameUI_Scene_Lobby_RTMultiPlayer;

// What the builders were asked for: the name and its first value.
struct SRTOpened {
  std::string name;
  int32_t value;
  // Lets EXPECT_EQ compare whole vectors, so a check covers the order and the number of screens
  // opened as well as their names and values.
  bool operator==(const SRTOpened& other) const { return name == other.name && value == other.value; }
};
// These are globals because the builders and the network source are plain functions, with no
// object to keep their notes in. Each fixture clears them in SetUp.
std::vector<SRTOpened> g_RTOpened;
// The scenes are not retained, so a pointer may outlast its scene. Use them for comparing
// addresses, not for calling into.
std::vector<CCScene*> g_RTBuilt;
// 1 stands for Wi-Fi; the tests use 2 for a connection that makes the lobby ask first.
int g_nRTNetwork = 1;

template <const char* const* Name>
CCScene* BuildRTNoted(const SScreenArgs& args) {
  // A builder receives its arguments but not its own name. The name is therefore a template
  // argument, which gives every screen a separate function that knows what to note.
  g_RTOpened.push_back({*Name, args.values[0]});
  CCScene* scene = CCScene::create();
  g_RTBuilt.push_back(scene);
  return scene;
}

int RTNetworkStatus() { return g_nRTNetwork; }

// Both fixtures call this after RegisterLobbyScreens. The real-time lobby itself is not in the
// list, so it is still built for real while the screens it leads to are only noted.
void RegisterRTNoted() {
  RegisterScreenBuilder(kScreenAutoMatchSettings, &BuildRTNoted<&kScreenAutoMatchSettings>);
  RegisterScreenBuilder(kScreenRoomCreate, &BuildRTNoted<&kScreenRoomCreate>);
  RegisterScreenBuilder(kScreenRoomList, &BuildRTNoted<&kScreenRoomList>);
  RegisterScreenBuilder(kScreenLobbyCampaign, &BuildRTNoted<&kScreenLobbyCampaign>);
  RegisterScreenBuilder(kScreenOptions, &BuildRTNoted<&kScreenOptions>);
  RegisterScreenBuilder(kScreenMainMenu, &BuildRTNoted<&kScreenMainMenu>);
}

RTLobby* RunningRTLobby() {
  CCScene* running = CCDirector::sharedDirector()->getRunningScene();
  // Null also while another scene or a transition is running, since the lobby is looked for
  // directly under the running scene.
  return running == nullptr ? nullptr : dynamic_cast<RTLobby*>(running->getChildByTag(RTLobby::kNodeTag));
}

CGameUI_messagebox* RTBoxOn(cocos2d::CCNode* node) {
  CGameUI_messagebox* found = nullptr;
  cocos2d::CCObject* child = nullptr;
  CCARRAY_FOREACH(node->getChildren(), child) {
    // Looks at direct children only, and the last one wins, so with several boxes the result is
    // the one furthest back in the child list.
    if (auto* box = dynamic_cast<CGameUI_messagebox*>(child)) found = box;
  }
  return found;
}

// The lobby put on stage and its boxes answered, over either test bed.
template <class Bed>
class RTLobbySteps : public Bed {
 protected:
  RTLobby* ShowLobby() {
    CCScene* scene = BuildScreen(kScreenLobbyRealTime, SScreenArgs());
    if (scene == nullptr) return nullptr;
    CCDirector::sharedDirector()->replaceScene(scene);
    // The director changes scenes at a frame, not inside replaceScene, so some frames have to pass
    // before the lobby can be found as running.
    this->Run(0.2);
    return RunningRTLobby();
  }
  // Inside the button near its right end: the box's second button may
  // overlap the first one's left part.
  void Answer(CGameUI_messagebox* box, int result) {
    this->Run(0.1);
    cocos2d::CCNode* button = box->GetButton(result);
    // A failure here leaves only Answer, not the test that called it, so the checks after the call
    // still run.
    ASSERT_NE(button, nullptr) << "result " << result;
    const cocos2d::CCPoint corner = button->convertToWorldSpace(cocos2d::CCPoint(0, 0));
    const cocos2d::CCSize size = button->getContentSize();
    const cocos2d::CCPoint far = button->convertToWorldSpace(cocos2d::CCPoint(size.width, size.height));
    // A tenth of the width in from the right end, at half height: a button reaching from x 100 to
    // x 300 is tapped at 280.
    this->Tap(far.x - 0.1f * (far.x - corner.x), (corner.y + far.y) / 2);
    this->Run(0.05);
  }
};

// The mode pictures, each in a colour of its own (content/pictures).
constexpr unsigned char kRTModeColours[4][3] = {{58, 150, 210}, {210, 90, 40}, {120, 60, 140}, {70, 160, 60}};

class RealTimeLobbyBed : public RTLobbySteps<screens_test::ScreensTest> {
 protected:
  explicit RealTimeLobbyBed(bool controller) : m_Gamepad(controller) {
    m_wide = 1024;
    m_high = 768;
  }
  void SetUp() override {
    m_Gamepad.Attach();
    // An assertion that fails in Attach returns only from Attach, so the failure has to be asked
    // for here before the screens are set up.
    if (HasFatalFailure()) return;
    ScreensTest::SetUp();
    for (int mode = 0; mode < RTLobby::kModeCount; ++mode) {
      // The files are written before any lobby is built. One plain colour per mode means a single
      // pixel is enough to tell which picture is shown.
      WriteSolid("GameUI_icon_RTMP_" + std::to_string(mode) + "_0.png", kRTModeColours[mode]);
    }
    g_RTOpened.clear();
    g_RTBuilt.clear();
    g_nRTNetwork = 1;
    SetMenuNeighbours(&m_Bar);
    GameUI_normalScene::SetNetworkStatusSource(&RTNetworkStatus);
    // The lobby remembers the mode chosen last for the whole process. Without the reset, a test
    // would start on whatever mode the one before it left selected.
    RTLobby::ResetProcessState();
    CGameUI_Scene_Lobby_Campaign::ResetProcessState();
    GameUI_freshGuide::GetSharedInstance()->SetGuideStep(GameUI_freshGuide::kLastStep);
    // The option is a global that outlives the fixture, so its old value is kept here and put back
    // in TearDown.
    m_nFirstVisit = g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_Multiplayer];
    g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_Multiplayer] = 1;
    RegisterLobbyScreens();
    RegisterRTNoted();
  }
  void TearDown() override {
    // The bed goes down first, while the builders, the neighbours and the network source are still
    // in place, and the controller is detached last, the reverse of SetUp.
    ScreensTest::TearDown();
    ClearScreenBuilders();
    SetMenuNeighbours(nullptr);
    GameUI_normalScene::SetNetworkStatusSource(nullptr);
    RTLobby::ResetProcessState();
    CGameUI_Scene_Lobby_Campaign::ResetProcessState();
    GameUI_freshGuide::GetSharedInstance()->ResetStep();
    g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_Multiplayer] = m_nFirstVisit;
    // The flag is process-wide, and the matching case leaves it raised.
    SetFastJoin(false);
    m_Gamepad.Detach();
  }
  void PressKey(int code) {
    // Both edges come before the next frame, so this counts as a short press, which matters for
    // keys that look at how long they were held.
    KeyDown(code);
    KeyUp(code);
    Run(0.05);
  }

  screens_test::OptionalGamepad m_Gamepad;
  screens_test::CTestMenuNeighbours m_Bar;
  int32_t m_nFirstVisit = 0;
};

class RealTimeLobbyTest : public RealTimeLobbyBed {
 protected:
  RealTimeLobbyTest() : RealTimeLobbyBed(false) {}
};

TEST_F(RealTimeLobbyTest, EachModeShowsItsOwnPictureAndAFirstTapOnlySelects) {
  // The pictures are checked by reading pixels, which needs frames drawn in full.
  DrawWholeFrames();
  RTLobby* lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(GLI_GetGameMode(), RTLobby::kGameMode);
  EXPECT_EQ(lobby->GetSelectedMode(), 0);
  ASSERT_NE(lobby->GetAgentButton(), nullptr) << "no controller: the agent button is there";
  for (int mode = 0; mode < RTLobby::kModeCount; ++mode) {
    const cocos2d::CCPoint at = MiddleOf(lobby->GetModeIcon(mode));
    const SPixel pixel = Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_EQ((std::vector<int>{pixel.r, pixel.g, pixel.b}),
              (std::vector<int>{kRTModeColours[mode][0], kRTModeColours[mode][1], kRTModeColours[mode][2]}))
        << "mode " << mode;
  }
  // Mode 3 was not selected, so one tap moves the frame and the description to it and opens
  // neither a screen nor a box.
  TapNode(lobby->GetModeIcon(3));
  Run(0.05);
  EXPECT_EQ(lobby->GetSelectedMode(), 3);
  EXPECT_TRUE(lobby->GetSelectFrame(3)->isVisible());
  EXPECT_FALSE(lobby->GetSelectFrame(0)->isVisible());
  EXPECT_STREQ(lobby->GetDescLabel()->getString(), "GAME_UI_RTMULTIPLAYER_DESC_3");
  EXPECT_TRUE(g_RTOpened.empty());
  EXPECT_EQ(RTBoxOn(lobby), nullptr);
  // The next visit starts on the mode chosen last.
  lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(lobby->GetSelectedMode(), 3);
}

// An empty opened means the start was refused; faded then has no effect, as no new scene is there
// to look at.
struct SRTStartCase {
  int network;
  int mode;
  int answer;  // the Wi-Fi box's button; unused on Wi-Fi
  bool flagBefore;
  std::vector<SRTOpened> opened;
  bool flagAfter;
  bool faded;
};

class RealTimeLobbyStartTest : public RealTimeLobbyBed, public ::testing::WithParamInterface<SRTStartCase> {
 protected:
  RealTimeLobbyStartTest() : RealTimeLobbyBed(false) {}
};

TEST_P(RealTimeLobbyStartTest, TheSelectedModeStartsOnWiFiOrOnceThePlayerAgreesAndOnlyMatchingFlagsAQuickStart) {
  const SRTStartCase& c = GetParam();
  g_nRTNetwork = c.network;
  // The flag is set beforehand so that a change shows: room creation and the room list have to
  // lower a flag left raised, not merely leave it alone.
  SetFastJoin(c.flagBefore);
  RTLobby* lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  TapNode(lobby->GetModeIcon(c.mode));
  Run(0.05);
  // Mode 0 is selected when the lobby opens, so its first tap already starts it. The others need
  // one tap to select and another to start.
  if (c.mode != 0) {
    TapNode(lobby->GetModeIcon(c.mode));
    Run(0.05);
  }
  if (c.network != 1) {
    CGameUI_messagebox* box = RTBoxOn(lobby);
    ASSERT_NE(box, nullptr);
    // The mode is carried in the box's tag, so the answer can start the right one: for mode 1 the
    // tag is kNoWiFiBox + 1.
    EXPECT_EQ(box->GetTag(), RTLobby::kNoWiFiBox + c.mode);
    EXPECT_STREQ(box->GetTextLabel()->getString(), "GAME_UI_LOBBY_MULTIPLAYER_NO_WIFI");
    EXPECT_TRUE(g_RTOpened.empty()) << "nothing before the answer";
    Answer(box, c.answer);
  }
  // A transition shows at once; a plain push shows the pushed scene itself.
  Frame(1.0 / 60);
  CCScene* running = CCDirector::sharedDirector()->getRunningScene();
  if (!c.opened.empty()) {
    ASSERT_EQ(g_RTBuilt.size(), 1u);
    EXPECT_EQ(dynamic_cast<cocos2d::CCTransitionFade*>(running) != nullptr, c.faded);
    EXPECT_EQ(running == g_RTBuilt[0], !c.faded);
  }
  Run(1.0);
  EXPECT_EQ(g_RTOpened, c.opened);
  EXPECT_EQ(IsFastJoin(), c.flagAfter);
  // The enter button is hidden once a screen has been opened and stays visible when the player
  // refused.
  EXPECT_EQ(lobby->GetEnterButton()->isVisible(), c.opened.empty());
}

// Room creation off Wi-Fi needs the player's yes, fades in with 301 and lowers the flag. The room
// list on Wi-Fi is pushed without a fade and lowers it too. Matching fades in and raises it. A
// refusal off Wi-Fi opens nothing. Mode 2 is left out because it leads to a box of its own, tested
// below.
const SRTStartCase kRTStartCases[] = {
    {2, 1, 1, true, {{kScreenRoomCreate, 301}}, false, true},
    {1, 3, 0, true, {{kScreenRoomList, 0}}, false, false},
    {1, 0, 0, false, {{kScreenAutoMatchSettings, 0}}, true, true},
    {2, 0, -1, false, {}, false, false},
};

INSTANTIATE_TEST_SUITE_P(NetworksAndModes, RealTimeLobbyStartTest, ::testing::ValuesIn(kRTStartCases));

TEST_F(RealTimeLobbyTest, TheAgentButtonOpensTheAgentSettingsAndModeTwoIsComingSoon) {
  RTLobby* lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  TapNode(lobby->GetModeIcon(2));
  Run(0.05);
  TapNode(lobby->GetModeIcon(2));
  Run(0.05);
  CGameUI_messagebox* box = RTBoxOn(lobby);
  ASSERT_NE(box, nullptr);
  EXPECT_STREQ(box->GetTextLabel()->getString(), "GAME_UI_GLOBAL_LAB_COMINGSONG_CONTENT");
  Answer(box, 1);
  // Key 9020 takes the agent button's way to the settings. The value passed is 1, where automatic
  // matching passes 0, and that is how the two uses of the same screen differ.
  PressKey(9020);
  Run(1.0);
  // A single entry also proves that the two taps on mode 2 opened no screen.
  EXPECT_EQ(g_RTOpened, (std::vector<SRTOpened>{{kScreenAutoMatchSettings, 1}}));
  EXPECT_FALSE(lobby->GetAgentButton()->isVisible());
  EXPECT_FALSE(IsFastJoin());
}

TEST_F(RealTimeLobbyTest, JumpMark105OpensTheLobbyOnTheRootScene) {
  // A second scene on the stack gives the jump something to remove: a count of 1 afterwards shows
  // that the lobby took the root's place instead of being pushed on top.
  CCDirector::sharedDirector()->pushScene(CCScene::create());
  Run(0.1);
  ASSERT_TRUE(Com_JumpToUI(105, 0));
  Run(1.0);
  EXPECT_EQ(CCDirector::sharedDirector()->getSceneCount(), 1u);
  EXPECT_NE(RunningRTLobby(), nullptr);
}

struct SRTTriggerCase {
  double hold;
  bool opensCampaign;
};

class RealTimeLobbyTriggerTest : public RealTimeLobbyBed, public ::testing::WithParamInterface<SRTTriggerCase> {
 protected:
  RealTimeLobbyTriggerTest() : RealTimeLobbyBed(false) {}
};

// 0.1 s counts as short and 0.5 s does not. The limit lies somewhere between the two and is not
// pinned down here.
TEST_P(RealTimeLobbyTriggerTest, OnlyAShortLeftTriggerPressOpensTheCampaignLobby) {
  ASSERT_NE(ShowLobby(), nullptr);
  KeyDown(9052);
  Run(GetParam().hold);
  KeyUp(9052);
  Run(1.0);
  const std::vector<SRTOpened> campaign = {{kScreenLobbyCampaign, 0}};
  EXPECT_EQ(g_RTOpened, GetParam().opensCampaign ? campaign : std::vector<SRTOpened>());
}

INSTANTIATE_TEST_SUITE_P(Holds, RealTimeLobbyTriggerTest,
                         ::testing::Values(SRTTriggerCase{0.1, true}, SRTTriggerCase{0.5, false}));

class RealTimeLobbyPadTest : public RealTimeLobbyBed {
 protected:
  RealTimeLobbyPadTest() : RealTimeLobbyBed(true) {}
};

TEST_F(RealTimeLobbyPadTest, TheDpadWalksTheModesOntoTheShopColumnAndBackWithoutAgentButtonOrTabs) {
  RTLobby* lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(lobby->GetAgentButton(), nullptr);
  EXPECT_EQ(lobby->GetCampaignTab(), nullptr);
  // Modes stand at 0 (0.42, 0.30), 1 (0.30, 0.72), 2 (0.71, 0.76), 3 (0.81, 0.43).
  const struct {
    int key;
    int mode;
  } walk[] = {{9002, 3}, {9002, 1}, {9006, 3}, {9004, 2}, {9004, 0}, {9004, 1}};
  for (const auto& step : walk) {
    PressKey(step.key);
    EXPECT_EQ(lobby->GetSelectedMode(), step.mode) << "key " << step.key;
  }
  // One more 9004 on mode 1 leaves the modes for the shop column. Only the frame goes out; mode 1
  // is remembered and gets its frame back when 9000 returns the focus.
  PressKey(9004);
  EXPECT_EQ(lobby->GetFocusArea(), RTLobby::kFocusTopBar);
  EXPECT_FALSE(lobby->GetSelectFrame(1)->isVisible());
  ASSERT_NE(lobby->GetShopFocusFrame(), nullptr);
  EXPECT_TRUE(lobby->GetShopFocusFrame()->isVisible());
  PressKey(9000);
  EXPECT_EQ(lobby->GetFocusArea(), RTLobby::kFocusIcons);
  EXPECT_TRUE(lobby->GetSelectFrame(1)->isVisible());
  // The confirm key starts the selected mode as a second tap would.
  PressKey(9010);
  Run(1.0);
  EXPECT_EQ(g_RTOpened, (std::vector<SRTOpened>{{kScreenRoomCreate, 301}}));
}

// With a guest logged in to zorvo-server: the join agent and the reminder,
// which need my online record.
class RealTimeLobbyServerTest : public RTLobbySteps<shell_test::GuestServerTest> {
 protected:
  RealTimeLobbyServerTest() {
    m_wide = 1024;
    m_high = 768;
  }
  void SetUp() override {
    GuestServerTest::SetUp();
    // Enter needs a guest who is logged in, so nothing further is tried when the base could not
    // get that far.
    if (HasFatalFailure()) return;
    Enter();
    g_RTOpened.clear();
    g_RTBuilt.clear();
    // Copied before the lines below change the options, and put back whole in TearDown. Any new
    // option a test alters is restored with it.
    m_Kept = g_GameOption;
    g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_Multiplayer] = 1;
    // With both controls off and reminders left to show, the player's level is the one condition a
    // test still has to set.
    g_GameOption.m_nCrouchMode = 0;
    g_GameOption.m_nIronSightMode = 0;
    g_GameOption.m_nAdvControlHintCount = 3;
    GameUI_normalScene::SetNetworkStatusSource(&RTNetworkStatus);
    g_nRTNetwork = 1;
    GameUI_freshGuide::GetSharedInstance()->SetGuideStep(GameUI_freshGuide::kLastStep);
    RTLobby::ResetProcessState();
    RegisterLobbyScreens();
    RegisterRTNoted();
  }
  void TearDown() override {
    // The agent is stopped while the server and my record are still there; the tests can leave it
    // running.
    GetRTMPAgent()->Stop();
    GuestServerTest::TearDown();
    ClearScreenBuilders();
    GameUI_normalScene::SetNetworkStatusSource(nullptr);
    GameUI_freshGuide::GetSharedInstance()->ResetStep();
    RTLobby::ResetProcessState();
    g_GameOption = m_Kept;
  }
  // The reminder counter as the option file holds it.
  static int32_t StoredReminderCount() {
    // The -7 is overwritten by a successful load, so the number returned really comes from the
    // file. A failed load gives -100, and no test expects either value. The load writes into the
    // global options, so changes not saved before the call may be lost.
    g_GameOption.m_nAdvControlHintCount = -7;
    CSaveFileSystem* saves = CSaveFileSystem::GetSingleton();
    if (saves == nullptr || saves->Load(CSaveFileSystem::kTypeOption) != 1) return -100;
    return g_GameOption.m_nAdvControlHintCount;
  }

  SGameOption m_Kept;
};

TEST_F(RealTimeLobbyServerTest, TheJoinAgentRestsWhileTheLobbyIsOnStageAndIsOfferedAStartWhenItLeaves) {
  Mine()->m_Role.SetLevel(4);
  // The agent has to be running first, or its being off in the lobby would prove nothing.
  ASSERT_TRUE(GetRTMPAgent()->StartJoinAgent());
  ASSERT_NE(ShowLobby(), nullptr);
  EXPECT_EQ(GetRTMPAgent()->GetMode(), CRTMPAgent::kModeOff);
  // An empty scene takes the lobby off the stage, and that alone brings the agent back to joining;
  // the test does not start it again.
  CCDirector::sharedDirector()->replaceScene(CCScene::create());
  Run(0.2);
  EXPECT_EQ(GetRTMPAgent()->GetMode(), CRTMPAgent::kModeJoin);
}

TEST_F(RealTimeLobbyServerTest, PastLevelFourWithCrouchAndIronSightOffTheReminderCountsDownAndLeadsToTheOptions) {
  // Level 4 is the lowest that gets the reminder; the next test shows that 3 does not.
  Mine()->m_Role.SetLevel(4);
  RTLobby* lobby = ShowLobby();
  ASSERT_NE(lobby, nullptr);
  CGameUI_messagebox* box = RTBoxOn(lobby);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetTag(), RTLobby::kReminderBox);
  EXPECT_STREQ(box->GetTextLabel()->getString(), "GAME_UI_NEWS_OPTION_MSG_01");
  // The count drops from 3 to 2 when the box is shown, before any answer, and is already in the
  // file by then.
  EXPECT_EQ(StoredReminderCount(), 2);
  Answer(box, 1);
  CGameUI_messagebox* second = RTBoxOn(lobby);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetTag(), RTLobby::kReminderOptionsBox);
  Answer(second, 1);
  Run(1.0);
  EXPECT_EQ(g_RTOpened, (std::vector<SRTOpened>{{kScreenOptions, -1}}));
  // Going on to the options ends the reminders: the count drops from 2 straight to 0, not to 1.
  EXPECT_EQ(StoredReminderCount(), 0);
}

TEST_F(RealTimeLobbyServerTest, BelowTheLevelOrWithAnAdvancedControlOnNoReminderShows) {
  const struct {
    int32_t level;
    int32_t crouch;
    int32_t ironSight;
  } cases[] = {{3, 0, 0}, {4, 1, 0}, {4, 0, 1}};
  for (const auto& c : cases) {
    Mine()->m_Role.SetLevel(c.level);
    g_GameOption.m_nCrouchMode = c.crouch;
    g_GameOption.m_nIronSightMode = c.ironSight;
    g_GameOption.m_nAdvControlHintCount = 3;
    // The file must hold 3 before the lobby opens. StoredReminderCount reads the file, so a count
    // changed only in memory would leave the last check looking at an older value.
    g_GameOption.SaveOptionFile();
    RTLobby* lobby = ShowLobby();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(RTBoxOn(lobby), nullptr) << c.level << " " << c.crouch << " " << c.ironSight;
    EXPECT_EQ(StoredReminderCount(), 3);
  }
}

}  // namespace rt_lobby_test
