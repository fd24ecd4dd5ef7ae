// The ways into a room headless through the real director against
// zorvo-server in this process: the create-room dialog, the auto-match
// settings and search dialogs, and the matchmaking agent's join prompt.
#include <cstring>
#include <tuple>

#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/records/functions/LevelEntryChecks.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/bridge/IJoinAgent.h"
#include "screens/framework/widgets/GameUI_control.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/lobby/menu/GameUI_playerBar.h"
#include "screens/rooms/CGameUI_Dialog_AutoMatchSettings.h"
#include "screens/rooms/CGameUI_Dialog_autoSearch.h"
#include "screens/rooms/CGameUI_Dialog_roomCreate.h"
#include "screens/rooms/CGameUI_PopJoinRoom.h"
#include "screens/rooms/CRTMPAgent.h"
#include "screens/rooms/CRTMPJoinAgent.h"
#include "screens/rooms/RoomScreens.h"
#include "tests/screens/rooms/RoomFlowBed.h"
#include "tests/screens/support/MenuSceneDoubles.h"
#include "tests/screens/support/ShellDoubles.h"

namespace room_flow_test {

using cocos2d::CCNode;
using cocos2d::CCPoint;

// Installed, but above the installed level data; installed, but not
// offered to this client type (0).
constexpr int32_t kNewerLevel = 3105;
constexpr int32_t kOtherClientLevel = 3106;
constexpr int kCaptureTheFlag = 103;
// Between the two energy states of SetEnergy: a power of 100 covers a cost of 10, a power of 0
// does not.
constexpr int32_t kRealTimeCost = 10;

// The shell's platform with a game controller to attach.
class CPadPlatform : public shell_test::CShellPlatform {
 public:
  // Read from a plain field, so a test can attach the controller for a single call and detach it
  // again.
  int IsGamepadConnected() override { return gamepad; }
  int gamepad = 0;
};

// Opens the entry dialogs and the join prompt over RoomFlowTest's server and director. The game
// settings, formulas, level cost, game mode, screen builders and agent it touches are shared by
// the process, so what one test changes could otherwise show up in the next.
class RoomEntryTest : public RoomFlowTest {
 protected:
  void SetUp() override {
    RoomFlowTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be checked
    // here before anything is built on it.
    if (HasFatalFailure()) return;
    g_GameNeighbours.platform = &m_Platform;
    // Versus offers deathmatch and team deathmatch only.
    g_GameSettings.b_MP_CompetitionMode_Conquer_Open = 0;
    g_GameSettings.b_MP_CompetitionMode_CTF_Open = 0;
    g_GameSettings.b_MP_CompetitionMode_DE_Open = 0;
    // Copied before a test shortens a value such as f_JoinAgent_TimeToClose; TearDown writes the
    // whole set back.
    m_SavedFormulas = g_FormulaConstants;
    RegisterRoomScreens();
    // Registered after RegisterRoomScreens, so that the rooms these tests enter are built by the
    // test bed's two builders.
    RegisterScreenBuilder(kScreenRoomVS, &BuildVersusRoom);
    RegisterScreenBuilder(kScreenRoomCP, &BuildCoopRoom);
    // The old cost has to be read before the next line replaces it, because TearDown restores it
    // from here.
    m_nSavedCost = GetEnterLevelTiredCost(kGameModeMPVS, 1.0f);
    SetEnterLevelTiredCost(kGameModeMPVS, kRealTimeCost);
    GLI_SetGameMode(kGameModeMPVS);
    // Comes after the cost and the game mode, since SetEnergy also asserts what
    // GLI_HasEnergyForRealTime answers.
    SetEnergy(true);
    GetRTMPAgent()->Stop();
    // The agent outlives a test, and a room it remembers as offered would not become pending
    // again, which would break the tests that pend room 1.
    GetRTMPAgent()->ClearOfferedRooms();
  }
  void TearDown() override {
    // The prompt is found through a static instance, so one left open here would be met by the
    // next test.
    if (CGameUI_PopJoinRoom* prompt = CGameUI_PopJoinRoom::GetInstance()) prompt->Close(true);
    SetJoinAgent(nullptr);
    GetRTMPAgent()->Stop();
    GetRTMPAgent()->ClearOfferedRooms();
    // A null builder takes the screen's registration away again.
    for (const char* name : {kScreenRoomCreate, kScreenAutoMatchSettings, kScreenAutoSearch, kScreenRoomSettings}) {
      RegisterScreenBuilder(name, nullptr);
    }
    SetEnterLevelTiredCost(kGameModeMPVS, m_nSavedCost);
    GLI_SetGameMode(0);
    g_FormulaConstants = m_SavedFormulas;
    RoomFlowTest::TearDown();
  }

  // Row 0 is the header, so rows 1 to 5 are the deathmatch levels in the order of the loop. Row 4
  // is therefore kNewerLevel, whose column 9 is raised to 2, and row 5 is kOtherClientLevel, whose
  // column 54 is set to 0. Changing the order of the loop means changing these two indexes too.
  void WriteLevelTable() override {
    TableRows rows{screens_test::LevelHeaderRow()};
    for (int32_t level : {kLevelA, kLevelB, kLevelC, kNewerLevel, kOtherClientLevel}) {
      rows.push_back(LevelRow(level, 301, kDeathmatch));
    }
    rows.push_back(LevelRow(kTeamLevel, 301, kTeamDeathmatch));
    rows[4][9] = "2";
    rows[5][54] = "0";
    WriteLevels(rows);
  }
  // The assertion ends only this helper: a caller goes on after a failure unless it checks
  // HasFatalFailure.
  void WriteLevels(const TableRows& rows) {
    const std::string path = m_TableFiles.WriteRows("LevelTable.txt", rows);
    ASSERT_EQ(m_Tables.AddTable("LevelTable.txt", new CExcelLevel(0, path.c_str(), nullptr)), 1);
  }

  SWebSaveRoleInfo& Role() { return m_Store.GetMyOnlinePlayerDataPtr()->m_Role; }
  // Energy is zero in both cases, so power alone decides. The closing assertion proves that the
  // game's own check agrees, so that a test of short energy cannot pass by accident.
  void SetEnergy(bool enough) {
    Role().m_nPower = enough ? 100 : 0;
    Role().m_nEnergy = 0;
    ASSERT_EQ(GLI_HasEnergyForRealTime(), enough);
  }

  // The dialog of the type on the running scene once it is in.
  template <class Dialog>
  Dialog* Pushed(const char* screen, const SScreenArgs& args) {
    // Uses EXPECT because a fatal assertion cannot be used in a function that returns a value. On
    // failure the result is null, so each caller asserts on it before use.
    EXPECT_TRUE(PushScreen(screen, args, 0));
    Dialog* dialog = nullptr;
    EXPECT_TRUE(PumpUntil([&] { return (dialog = RunningDialog<Dialog>()) != nullptr; }));
    Run(0.1);
    return dialog;
  }
  // Looks only at the direct children of the running scene and returns the first of the type. Null
  // covers no scene, a scene without children and no match, which lets PumpUntil call it again and
  // again while a scene is still changing.
  template <class Dialog>
  static Dialog* RunningDialog() {
    cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    if (scene == nullptr || scene->getChildren() == nullptr) return nullptr;
    for (unsigned int i = 0; i < scene->getChildren()->count(); ++i) {
      if (auto* dialog = dynamic_cast<Dialog*>(scene->getChildren()->objectAtIndex(i))) return dialog;
    }
    return nullptr;
  }
  // What the values mean depends on the screen: the search dialog, for one, is given competition
  // mode, game mode and map in this order.
  static SScreenArgs Args(int a, int b = 0, int c = 0) {
    SScreenArgs args;
    args.values[0] = a;
    args.values[1] = b;
    args.values[2] = c;
    return args;
  }
  // The overlay object may exist while hidden; having a parent is what counts as shown. No object
  // at all counts as hidden too.
  static bool OverlayShown() {
    GameUI_waitting* overlay = GameUI_waitting::PeekSharedInstance();
    return overlay != nullptr && overlay->getParent() != nullptr;
  }
  // Counts how often the path occurs in the server's log. A request still on its way is not in it
  // yet, so a zero proves little unless the request is also known not to be in flight.
  size_t Sent(const char* path) {
    const std::string log = ServerLog();
    size_t count = 0;
    for (size_t at = log.find(path); at != std::string::npos; at = log.find(path, at + 1)) ++count;
    return count;
  }

  // The room a peer opened on the room server, as the agent offers it.
  SRoomListItem OfferedRoom(uint32_t session, int32_t competitionMode) {
    // The name and the 3 of 8 players are what the invitation prints as R1(3/8). The strings are
    // copied into fixed arrays, so they have to stay short.
    SRoomListItem room;
    room.m_nRoomId = static_cast<int32_t>(session);
    room.m_nLevelId = kLevelA;
    room.m_eCompetitionMode = competitionMode;
    std::strcpy(room.m_szServerAddress, CRoomServer::kHost);
    room.m_nServerPort = RoomPort();
    std::strcpy(room.m_szName, "R1");
    room.m_nCurPlayers = 3;
    room.m_nMaxPlayers = 8;
    return room;
  }
  // The agent holds the room as its first pending one.
  void Pend(const SRoomListItem& room) {
    // Goes through the agent's own intake of a server reply instead of writing its list directly,
    // so the room is filtered and converted as a real one would be. Only id, name, level and mode
    // are carried over.
    SRoomListRow row;
    row.m_nRoomId = room.m_nRoomId;
    row.m_Name = room.m_szName;
    row.m_nMapId = room.m_nLevelId;
    row.m_nCompetitionMode = room.m_eCompetitionMode;
    GetRTMPAgent()->TakeRoomList(1, {row});
  }

  CPadPlatform m_Platform;
  SFormulaConstants m_SavedFormulas;
  int32_t m_nSavedCost = 0;
};

TEST_F(RoomEntryTest, CreateRoomOffersTheKindsOpenModesAndTheirLevelsInstalledAndOfferedHere) {
  g_GameSettings.b_MP_CompetitionMode_CTF_Open = 1;
  // Leaves values behind as an earlier visit might, each unlike what a fresh dialog should hold.
  // Opening the dialog has to reset them, and above all must not keep the old password.
  SRoomCreateSettings::Shared().m_bTeamBalance = false;
  SRoomCreateSettings::Shared().m_bPasswordOn = true;
  SRoomCreateSettings::Shared().m_Password = "pw";
  auto* dialog = Pushed<CGameUI_Dialog_roomCreate>(kScreenRoomCreate, Args(kGameModeMPVS));
  ASSERT_NE(dialog, nullptr);
  const SRoomCreateSettings& pending = SRoomCreateSettings::Shared();
  EXPECT_TRUE(pending.m_bTeamBalance && pending.m_bAimAssist && !pending.m_bPasswordOn && pending.m_Password.empty());
  // Team deathmatch comes first and is therefore the mode chosen at index 0. Capture the flag is
  // listed only because this test opened it; the modes SetUp closed are missing.
  EXPECT_EQ(dialog->GetBattleModes(), (std::vector<int32_t>{kTeamDeathmatch, kDeathmatch, kCaptureTheFlag}));
  EXPECT_EQ(dialog->GetBattleModePicker()->GetChosenIndex(), 0);
  // The steps build on each other: the mode goes from index 0 to 1 to 2, with one move of the
  // level from kLevelA to kLevelB in between. Key 0 means that nothing is pressed and the opening
  // state is checked. The level lists also show that kNewerLevel and kOtherClientLevel are left
  // out, though both are deathmatch rows.
  const struct {
    int key;
    int32_t mode;
    std::vector<int32_t> levels;
    int32_t level;
  } steps[] = {
      {0, kTeamDeathmatch, {kTeamLevel}, kTeamLevel},
      {9053, kDeathmatch, {kLevelA, kLevelB, kLevelC}, kLevelA},
      {9006, kDeathmatch, {kLevelA, kLevelB, kLevelC}, kLevelB},
      // A mode without levels leaves the level to the room flow's draw.
      {9043, kCaptureTheFlag, {}, -1},
  };
  for (const auto& step : steps) {
    if (step.key != 0) KeyDown(step.key);
    // Gives the picker time to come to rest before the choice is read.
    Run(0.5);
    EXPECT_EQ(dialog->GetBattleMode(), step.mode) << step.key;
    EXPECT_EQ(dialog->GetLevels(), step.levels) << step.key;
    EXPECT_EQ(dialog->GetLevelId(), step.level) << step.key;
  }
  // Next: the room flow finds no level of that mode; the overlay goes.
  KeyDown(9010);
  Run(0.2);
  EXPECT_FALSE(OverlayShown());
  EXPECT_EQ(Sent("server/free_ps_list"), 0u);
  // The chosen mode was handed to the net interface even though no level could be drawn and no
  // server was asked for.
  EXPECT_EQ(GameUI_netInterface::GetSharedInstance()->GetCompetitionMode(), kCaptureTheFlag);
}

TEST_F(RoomEntryTest, NextWithShortEnergyOpensOnlyTheReplenishBox) {
  auto* dialog = Pushed<CGameUI_Dialog_roomCreate>(kScreenRoomCreate, Args(kGameModeMPVS));
  ASSERT_NE(dialog, nullptr);
  // Drained only after the dialog is open, so the check has to happen at the tap and not when the
  // dialog is built.
  SetEnergy(false);
  TapNode(dialog->GetNextButton());
  Run(0.2);
  ASSERT_NE(OpenBox(), nullptr);
  EXPECT_EQ(OpenBox()->GetTag(), GameUI_playerBar::kReplenishBox);
  EXPECT_FALSE(OverlayShown());
  // Checked along with the log below: a request just sent would be in flight before the server had
  // logged it.
  EXPECT_FALSE(CGameHttp_freePSList::GetSharedInstance()->IsInFlight());
  EXPECT_EQ(Sent("server/free_ps_list"), 0u);
}

TEST_F(RoomEntryTest, NextShowsTheOverlayAndTheCreatedRoomRuns) {
  auto* dialog = Pushed<CGameUI_Dialog_roomCreate>(kScreenRoomCreate, Args(kGameModeMPVS));
  ASSERT_NE(dialog, nullptr);
  TapNode(dialog->GetNextButton());
  // Looked at before the test pumps for the room, while the reply is still awaited.
  EXPECT_TRUE(OverlayShown()) << "waiting for the free servers";
  ExpectRunning("vs");
  EXPECT_TRUE(g_RoomInfo.IsLocalOwner());
  // Team deathmatch is the opening choice and has a single level in the table, so the level of the
  // new room is certain.
  EXPECT_EQ(g_RoomInfo.m_nLevelId, kTeamLevel);
  EXPECT_FALSE(OverlayShown());
  EXPECT_EQ(Sent("server/free_ps_list"), 1u);
}

TEST_F(RoomEntryTest, NextWithoutAFreeServerShowsBox100AndHidesTheOverlay) {
  // With this directory installed the server has no free room server to hand out, so the request
  // is answered but brings no address.
  m_Server.Server().SetRoomDirectory(&m_Directory);
  auto* dialog = Pushed<CGameUI_Dialog_roomCreate>(kScreenRoomCreate, Args(kGameModeMPVS));
  ASSERT_NE(dialog, nullptr);
  TapNode(dialog->GetNextButton());
  EXPECT_TRUE(OverlayShown());
  ASSERT_TRUE(PumpUntil([] { return OpenBox() != nullptr; })) << ServerLog();
  EXPECT_STREQ(OpenBox()->GetTitleLabel()->getString(), "Error 100");
  EXPECT_STREQ(OpenBox()->GetTextLabel()->getString(), "GAME_UI_CREATEROOM_MSG_FAILED");
  EXPECT_FALSE(OverlayShown());
  // The failure ends at the box; no room scene was opened on the way.
  EXPECT_TRUE(g_Opened.empty());
}

// Three hundred real-time levels of one mode, the list built in a string.
class RoomEntryManyLevelsTest : public RoomEntryTest {
 protected:
  // Ids run from 5000 to 5299, all of them deathmatch. Team deathmatch, the dialog's first mode,
  // therefore has no level until the test moves to the next mode.
  static constexpr int32_t kFirst = 5000;
  static constexpr int32_t kCount = 300;
  void WriteLevelTable() override {
    TableRows rows{screens_test::LevelHeaderRow()};
    for (int32_t level = kFirst; level < kFirst + kCount; ++level) rows.push_back(LevelRow(level, 301, kDeathmatch));
    WriteLevels(rows);
  }
};

TEST_F(RoomEntryManyLevelsTest, ALevelTableOfThreeHundredRealTimeLevelsFillsTheLevelPicker) {
  auto* dialog = Pushed<CGameUI_Dialog_roomCreate>(kScreenRoomCreate, Args(kGameModeMPVS));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetLevelId(), -1) << "team deathmatch has none";
  KeyDown(9053);
  Run(0.5);
  ASSERT_EQ(dialog->GetLevels().size(), static_cast<size_t>(kCount));
  EXPECT_EQ(dialog->GetLevels().front(), kFirst);
  // First, last and size together show that the list was not cut short: the last id must be 5000 +
  // 300 - 1 = 5299.
  EXPECT_EQ(dialog->GetLevels().back(), kFirst + kCount - 1);
  EXPECT_EQ(dialog->GetLevelId(), kFirst);
}

TEST_F(RoomEntryTest, AgentSettingsStoreTheChoiceInTheRecordAndBox113sOkClosesTheDialog) {
  // The dialog takes its opening choice from the record, so both values are set before it is
  // pushed.
  Role().m_nAgentMode = kDeathmatch;
  Role().m_nAgentMapId = kLevelB;
  // Earlier steps of the fixture may have sent this request already, so the test compares counts
  // instead of expecting zero.
  const size_t sentBefore = Sent("player/save_setting");
  // With 1 the dialog edits the agent's settings and ends in a box; with 0, as in the next test,
  // its button goes on to the search.
  auto* dialog = Pushed<CGameUI_Dialog_AutoMatchSettings>(kScreenAutoMatchSettings, Args(1));
  ASSERT_NE(dialog, nullptr);
  // All modes, then the open versus modes (no co-operative mode is open).
  ASSERT_EQ(dialog->GetModeOptions().size(), 3u);
  EXPECT_EQ(dialog->GetModeOptions()[0].competitionMode, -1);
  EXPECT_EQ(dialog->GetCompetitionMode(), kDeathmatch);
  EXPECT_EQ(dialog->GetGameMode(), kGameModeMPVS);
  // The leading -1 stands for any map, so kLevelB sits at index 2 and one step forward gives
  // kLevelC.
  EXPECT_EQ(dialog->GetMaps(), (std::vector<int32_t>{-1, kLevelA, kLevelB, kLevelC}));
  EXPECT_EQ(dialog->GetMapId(), kLevelB);
  KeyDown(9006);
  Run(0.5);
  KeyDown(9010);
  Run(0.2);
  // Only the map was moved, so the mode must come back as it was.
  EXPECT_EQ(Role().m_nAgentMode, kDeathmatch);
  EXPECT_EQ(Role().m_nAgentMapId, kLevelC);
  ASSERT_NE(OpenBox(), nullptr);
  EXPECT_EQ(OpenBox()->GetTag(), CGameUI_Dialog_AutoMatchSettings::kDoneBoxTag);
  TapFirstButton(OpenBox());
  Run(0.3);
  EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), m_scene);
  EXPECT_EQ(Sent("player/save_setting"), sentBefore) << "no request from the dialog";
}

TEST_F(RoomEntryTest, AutoMatchNextOpensTheSearchWhichEntersTheOneJoinableRoom) {
  // A peer's room is the only one on the server, so the session entered at the end can be compared
  // with its id.
  const uint32_t room = PeerRoom(Rooms(), 2, kLevelA, 12);
  Role().m_nAgentMode = kDeathmatch;
  Role().m_nAgentMapId = -1;
  auto* dialog = Pushed<CGameUI_Dialog_AutoMatchSettings>(kScreenAutoMatchSettings, Args(0));
  ASSERT_NE(dialog, nullptr);
  TapNode(dialog->GetConfirmButton());
  ASSERT_TRUE(PumpUntil([] { return RunningDialog<CGameUI_Dialog_autoSearch>() != nullptr; }));
  auto* search = RunningDialog<CGameUI_Dialog_autoSearch>();
  EXPECT_EQ(search->GetCompetitionMode(), kDeathmatch);
  EXPECT_EQ(search->GetGameMode(), kGameModeMPVS);
  EXPECT_EQ(search->GetMapId(), -1);
  // Has to be checked while the search is still up, before ExpectRunning goes on to the room's
  // scene.
  EXPECT_FALSE(dialog->GetConfirmButton()->isVisible());
  ExpectRunning("vs");
  // The same session id proves that the peer's room was joined and not a new one created.
  EXPECT_EQ(m_Client.GetSessionId(), room);
  // Any map must reach the request as -1, not as the level of the room that was found.
  EXPECT_EQ(CGameHttp_roomList::GetSharedInstance()->GetMapId(), -1);
  EXPECT_FALSE(IsAutoMatchDialogOpen()) << "the search left with its scene";
}

TEST_F(RoomEntryTest, ASearchWithoutRoomsOrFreeServerOffersTryAgainWhichSearchesAgain) {
  m_Server.Server().SetRoomDirectory(&m_Directory);
  auto* search = Pushed<CGameUI_Dialog_autoSearch>(kScreenAutoSearch, Args(kDeathmatch, kGameModeMPVS, -1));
  ASSERT_NE(search, nullptr);
  // Two rounds show that the dialog can be used again after a failure. The count of room lists
  // must equal the round, so each search asks the server exactly once.
  for (size_t round = 1; round <= 2; ++round) {
    ASSERT_TRUE(PumpUntil([&] {
      return std::string(search->GetStatusLabel()->getString()) == "GAME_UI_AUTOMATCH_CREATE_FAILED_NOT_HAVE_FREE_PS";
    })) << ServerLog();
    EXPECT_TRUE(IsAutoMatchDialogOpen());
    EXPECT_TRUE(search->GetTryAgainButton()->isVisible());
    EXPECT_TRUE(search->GetBackButton()->isVisible());
    EXPECT_FALSE(search->GetSpinner()->isVisible());
    // Hiding a node does not end its actions, so the spinner has to be stopped as well as hidden.
    EXPECT_EQ(search->GetSpinner()->numberOfRunningActions(), 0u);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(Sent("server/room_list"), round);
    // The second round ends without a tap, which leaves the dialog in its failed state with the
    // back button ready for the last step.
    if (round == 2) break;
    TapNode(search->GetTryAgainButton());
    EXPECT_FALSE(search->GetTryAgainButton()->isVisible());
    EXPECT_TRUE(search->GetSpinner()->isVisible());
  }
  m_Server.Server().SetRoomDirectory(nullptr);
  TapNode(search->GetBackButton());
  Run(0.3);
  EXPECT_FALSE(IsAutoMatchDialogOpen());
}

TEST_F(RoomEntryTest, ThePromptShowsTheRoomsModePictureAndItsInvitation) {
  m_kit->texts["GAME_UI_BATTLE_HINT_TOUCH_ME"] = "Touch me";
  // The picture's name is made of the game mode and the competition mode: 205 belongs to 302, 100
  // to 301 and 12 to 101. An unknown mode such as 77 gets -1 as its game mode and still yields a
  // name.
  const struct {
    int32_t competitionMode;
    const char* picture;
  } cases[] = {{205, "GameUI_icon_model_302_205.png"}, {100, "GameUI_icon_model_301_100.png"},
               {12, "GameUI_icon_model_101_12.png"}, {77, "GameUI_icon_model_-1_77.png"}};
  for (const auto& c : cases) {
    // The point is the corner at which the prompt's top right is placed. Each pass shows a new
    // prompt in place of the one before.
    CGameUI_PopJoinRoom* prompt = CGameUI_PopJoinRoom::Show(m_menu, OfferedRoom(1, c.competitionMode), CCPoint(960, 640));
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->GetModePicture(), c.picture);
    EXPECT_STREQ(prompt->GetInvitation()->getString(), "Touch me: R1(3/8)");
  }
  // With a game controller the join text is a format given the accept key.
  m_kit->texts["GAME_UI_AUTOMATCH_AGENT_JOIN_MSG"] = "Press %s";
  // Attached for the one Show call and detached straight after it, which is enough because the
  // text is composed when the prompt is made.
  m_Platform.gamepad = 1;
  ASSERT_EQ(g_GameOption.GetInputMode(), SGameOption::kInputGamepad);
  CGameUI_PopJoinRoom* prompt = CGameUI_PopJoinRoom::Show(m_menu, OfferedRoom(1, 100), CCPoint(960, 640));
  m_Platform.gamepad = 0;
  ASSERT_NE(prompt, nullptr);
  // The accept key RT fills the %s, and the room's name and player count follow as in the touch
  // text.
  EXPECT_STREQ(prompt->GetInvitation()->getString(), "Press RT: R1(3/8)");
}

TEST_F(RoomEntryTest, ATimedOutPromptHidesSetsItsRoomAsideOnceAndLeavesItsParentAFrameLater) {
  // Needed for the pixel checks below, which read back what a frame has drawn.
  DrawWholeFrames();
  // Set before Show so that the prompt closes after half a second, about 30 of the frames below.
  g_FormulaConstants.f_JoinAgent_TimeToClose = 0.5f;
  const unsigned char frameBlue[3] = {20, 40, 200};
  WriteSolid("GameUI_frame_AgentBG.png", frameBlue);
  const SRoomListItem room = OfferedRoom(1, 100);
  const cocos2d::CCSize win = cocos2d::CCDirector::sharedDirector()->getWinSize();
  Pend(room);
  CGameUI_PopJoinRoom* first = CGameUI_PopJoinRoom::Show(m_menu, room, CCPoint(win.width, win.height));
  // The second Show replaces the first prompt while the same room is pending. The count of one
  // offered room further down also proves that the replaced prompt did not set the room aside as
  // well.
  CGameUI_PopJoinRoom* prompt = CGameUI_PopJoinRoom::Show(m_menu, room, CCPoint(win.width, win.height));
  EXPECT_NE(first, prompt);
  EXPECT_EQ(CGameUI_PopJoinRoom::GetInstance(), prompt);
  ASSERT_EQ(prompt->getParent(), m_menu);
  // The parent lets go of the prompt when it removes it, yet the test reads the prompt after that.
  // This reference keeps it alive until the release at the end.
  prompt->retain();
  // The agent's frame, read back inside the prompt's bottom-right corner.
  const CCPoint corner = prompt->convertToWorldSpace(CCPoint(prompt->getContentSize().width - 12, 12));
  Frame(1.0 / 60);
  const SPixel shown = Pixel(static_cast<int>(corner.x), static_cast<int>(corner.y));
  EXPECT_EQ(std::make_tuple(shown.r, shown.g, shown.b), std::make_tuple(20, 40, 200)) << "the agent's frame";
  // Stops in the very frame that hides the prompt, because the next checks tell that frame from
  // the one after it. The limit of 120 frames, two seconds, keeps a prompt that never closes from
  // hanging the test.
  for (int frame = 0; frame < 120 && prompt->isVisible(); ++frame) Frame(1.0 / 60);
  EXPECT_FALSE(prompt->isVisible());
  EXPECT_EQ(CGameUI_PopJoinRoom::GetInstance(), nullptr);
  EXPECT_EQ(prompt->getParent(), m_menu) << "not removed in the frame that hid it";
  // Timing out moves the room from the pending list to the offered one, so the next poll will not
  // bring it back.
  EXPECT_TRUE(GetRTMPAgent()->GetPendingRooms().empty());
  ASSERT_EQ(GetRTMPAgent()->GetOfferedRooms().size(), 1u);
  Frame(1.0 / 60);
  EXPECT_EQ(prompt->getParent(), nullptr);
  const SPixel gone = Pixel(static_cast<int>(corner.x), static_cast<int>(corner.y));
  // The same screen point no longer has the frame's colour, so the prompt is gone from the picture
  // and not only from the tree.
  EXPECT_NE(std::make_tuple(gone.r, gone.g, gone.b), std::make_tuple(shown.r, shown.g, shown.b));
  EXPECT_EQ(GetRTMPAgent()->GetOfferedRooms().size(), 1u) << "set aside once";
  prompt->release();
}

TEST_F(RoomEntryTest, ATapWithEnergyJoinsTheRoomAndShortEnergyKeepsThePromptForTheReplenishBox) {
  const uint32_t session = PeerRoom(Rooms(), 2, kLevelA, 12);
  CGameUI_PopJoinRoom::Show(m_menu, OfferedRoom(session, kDeathmatch), CCPoint(960, 640));
  Run(0.1);
  // Drained after the prompt is up, so the energy is checked at the tap.
  SetEnergy(false);
  TapNode(CGameUI_PopJoinRoom::GetInstance()->GetTouchArea());
  ASSERT_NE(CGameUI_PopJoinRoom::GetInstance(), nullptr) << "the prompt stays";
  ASSERT_NE(OpenBox(), nullptr);
  EXPECT_EQ(OpenBox()->GetTag(), GameUI_playerBar::kReplenishBox);
  // The replenish box has to go first, or it would lie over the prompt when the second tap comes.
  OpenBox()->removeFromParentAndCleanup(true);
  SetEnergy(true);
  TapNode(CGameUI_PopJoinRoom::GetInstance()->GetTouchArea());
  EXPECT_EQ(CGameUI_PopJoinRoom::GetInstance(), nullptr);
  ExpectRunning("vs");
  EXPECT_EQ(m_Client.GetSessionId(), session);
  // Two taps but one event: the tap refused for want of energy must not be reported as a join.
  EXPECT_EQ(m_Platform.events, std::vector<std::string>{"action_jion_agent|jion"});
}

TEST_F(RoomEntryTest, Key9053InAMenuJoinsTheShownRoomAsTheTapDoes) {
  const uint32_t session = PeerRoom(Rooms(), 2, kLevelA, 12);
  CRTMPJoinAgent agent;
  // The key joins through the installed agent; without one the prompt could still be tapped, but
  // the key would have nothing to call.
  SetJoinAgent(&agent);
  auto* menu = screens_test::CTestMenuScreen::create(GameUI_normalScene::kFullFrame, false, false);
  ASSERT_NE(menu, nullptr);
  m_scene->addChild(menu);
  // The prompt hangs on the test's own menu screen, so the key press has to find its way from a
  // menu to the prompt.
  CGameUI_PopJoinRoom::Show(menu, OfferedRoom(session, kDeathmatch), CCPoint(960, 640));
  Run(0.1);
  KeyDown(9053);
  ExpectRunning("vs");
  EXPECT_EQ(m_Client.GetSessionId(), session);
}

}  // namespace room_flow_test
