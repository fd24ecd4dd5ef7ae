// The versus room end to end: the device creates a room on zorvo-server's
// room server through the room flow, whose versus screen then runs; the
// server's members without a socket play the other players.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <thread>

#include "GameSystem/src/records/functions/PlayerRecordProgress.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/core/CCInteger.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/CGameHttpWorker.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/CGameHttp_Server_Enter.h"
#include "net/requests/CGameServerRequests.h"
#include "net/room/CNetConnect.h"
#include "net_requests/GameServerBed.h"
#include "net_requests/GuestLogin.h"
#include "net_requests/InProcessGameServer.h"
#include "net_requests/TestClientInfo.h"
#include "platform/input/CGameControllerInput.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/rooms/CGameUI_Scene_Room_CP.h"
#include "screens/rooms/CGameUI_Scene_Room_VS.h"
#include "screens/rooms/CRTMPAgent.h"
#include "screens/rooms/GameUI_roomPlayerCell.h"
#include "tests/screens/rooms/RoomScreenBed.h"
#include "tests/screens/support/OptionalGamepad.h"

namespace versus_room_test {

using room_screen_test::Opened;
using Room = CGameUI_Scene_Room_VS;

constexpr uint32_t kMemberPsid = 7;
// This is 2^32 + 5: if the id were cut to 32 bits on its way to the card, 5 would arrive and the
// comparison would fail.
constexpr uint64_t kMemberUid = 4294967301ull;
constexpr uint8_t kReady = 2;
// Game messages to one player and to everybody in the room.
constexpr uint16_t kSendToOne = 112;
constexpr uint16_t kSendToAll = 113;

// Adds the room's texts and the helpers for finding cells, counting what the device sent and
// getting into a room with another player. Sent messages are compared as differences, because
// setting up a room with a member already sends some.
class VersusRoomTest : public room_screen_test::RoomScreenBed {
 protected:
  void SetUp() override {
    RoomScreenBed::SetUp();
    if (HasFatalFailure()) return;
    m_kit->texts["GAME_UI_MP_PREPARE_STATE_OWNER"] = "Owner";
    m_kit->texts["GAME_UI_MP_PREPARE_STATE_NO_READY"] = "Not ready";
    m_kit->texts["GAME_UI_MP_PREPARE_STATE_READY"] = "Ready";
    // The button captions end in a space because the seconds are appended to them: "Start " and 5
    // give "Start 5".
    m_kit->texts["GAME_UI_MP_PREPARE_BTN_START"] = "Start ";
    m_kit->texts["GAME_UI_MP_PREPARE_BTN_READY"] = "Ready ";
    m_kit->texts["GAME_UI_MP_PREPARE_BTN_JOIN"] = "Join ";
    m_kit->texts["GAME_UI_LOADING_LAB_TIME_LIMIT_M"] = "%d min";
    m_kit->texts["GAME_UI_LOADING_LAB_TIME_LIMIT"] = "%d min %d s";
    m_kit->texts["GAME_UI_LOADING_LAB_TIME_NONE"] = "no limit";
    m_kit->texts["GAME_UI_LOADING_LAB_SCORE_LIMIT"] = "score %d";
  }

  // The visible cell of the team showing the nickname, or null.
  static GameUI_roomPlayerCell* CellOf(const std::vector<GameUI_roomPlayerCell*>& cells, const char* nickname) {
    for (GameUI_roomPlayerCell* cell : cells) {
      // A hidden cell does not count, whatever its label still says. If two visible cells have the
      // same nickname, the first is returned.
      if (cell->isVisible() && std::string(cell->GetNicknameLabel()->getString()) == nickname) return cell;
    }
    return nullptr;
  }
  // Searches both teams, blue first, for tests that do not mind which side a player is on.
  static GameUI_roomPlayerCell* CellOf(Room* room, const char* nickname) {
    GameUI_roomPlayerCell* cell = CellOf(room->GetBlueCells(), nickname);
    return cell != nullptr ? cell : CellOf(room->GetRedCells(), nickname);
  }
  // The team facing the owner's (Red 1, Blue 2): a match starts once one of it is ready.
  uint8_t HostileTeam() {
    // Any answer but red for the owner, a missing record included, gives red. It reads the owner's
    // present team, so ask again after a team change instead of keeping the result.
    const SPlayerRoomAttrib* mine = m_pManager->GetLocalRoomPlayer();
    return mine != nullptr && mine->m_eTeam == kTeamColorRed ? kTeamColorBlue : kTeamColorRed;
  }
  static std::string Caption(GameUI_customBtn* button) {
    cocos2d::CCString* title = button->getTitleForState(cocos2d::extension::CCControlStateNormal);
    // A button without a title for the normal state gives an empty text, so comparisons need no
    // null check.
    return title != nullptr ? title->getCString() : "";
  }
  // A game message may go to one player or to everybody, so both kinds count. The greeting of a
  // newcomer is one of them: take a count before the action and look for a rise.
  size_t SentGameMessages() { return SentCount(kSendToOne) + SentCount(kSendToAll); }
  // Asks the node alone, not its parents. A null node counts as not shown, so a check that
  // something is hidden also passes where it does not exist.
  static bool Shown(cocos2d::CCNode* node) { return node != nullptr && node->isVisible(); }
  void TapNode(cocos2d::CCNode* node) {
    const cocos2d::CCPoint middle = MiddleOf(node);
    Tap(middle.x, middle.y);
  }
  // Frames the device sent to the room server, of any kind.
  // What the client sent, without the heartbeats its timer sends.
  static bool Counted(const IRoomTestHooks::SFrame& frame) {
    return frame.incoming && frame.id != CNetConnect::kHeartBeatId;
  }
  size_t SentFrameCount() {
    size_t count = 0;
    for (const IRoomTestHooks::SFrame& frame : m_Server.TestHooks().FrameLog()) count += Counted(frame) ? 1 : 0;
    return count;
  }
  // The ids of the frames the server took after the first `count`.
  std::string IncomingIdsAfter(size_t count) {
    std::string ids;
    size_t seen = 0;
    for (const IRoomTestHooks::SFrame& frame : m_Server.TestHooks().FrameLog()) {
      // The index moves on for counted frames only, because the right side of && is skipped for
      // the others. It therefore matches SentFrameCount(): after a count of 4, the fifth counted
      // frame is the first listed.
      if (Counted(frame) && seen++ >= count) ids += std::to_string(frame.id) + " ";
    }
    return ids;
  }
  // The count once the log has been quiet a while: frames of the room's
  // set-up may still be on their way on a slow run.
  size_t SettledFrameCount() {
    size_t count = SentFrameCount();
    // Ten unchanged looks, 25 ms apart, make about a quarter of a second of quiet. After 120
    // looks, some 3 s, the last count is returned even if frames are still coming.
    for (int quiet = 0, i = 0; quiet < 10 && i < 120; ++i) {
      // Only the room client is updated, not the whole frame, so the room's countdown stands still
      // while waiting.
      m_Client.Update(0.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
      const size_t now = SentFrameCount();
      // One new frame starts the quiet time over again.
      quiet = now == count ? quiet + 1 : 0;
      count = now;
    }
    return count;
  }
  // A room with a ready member facing the owner: Start is shown.
  Room* EnterWithReadyMember() {
    Room* room = EnterWithMember();
    if (room == nullptr) return nullptr;
    EXPECT_TRUE(SetMemberState(kMemberPsid, kReady));
    // The ready state goes through the server and back to the room screen, so Start appears some
    // frames later. A failure is noted, but the room is returned all the same.
    EXPECT_TRUE(PumpUntil([&] { return Shown(room->GetActionButton(Room::kStart)); }));
    return room;
  }
  Room* EnterWithMember() {
    Room* room = CreateRoom<Room>(room_screen_test::kTeamLevel);
    if (room == nullptr) return nullptr;
    // EXPECT is used here because a fatal ASSERT needs a function that returns void.
    EXPECT_TRUE(AddMember(kMemberPsid, kMemberUid, "Nightjar", HostileTeam())) << ServerLog();
    // AddMember() put the team in the member's own record; this is the server's word on the same
    // team. The cell is awaited after both.
    EXPECT_TRUE(MoveMember(kMemberPsid, HostileTeam()));
    EXPECT_TRUE(PumpUntil([&] { return CellOf(room, "Nightjar") != nullptr; }));
    return room;
  }
};

TEST_F(VersusRoomTest, TheOwnerStartsOnceAMemberIsReadyAndTheRoomServerCarriesTheStart) {
  Room* room = CreateRoom<Room>(room_screen_test::kTeamLevel);
  ASSERT_NE(room, nullptr) << ServerLog();
  EXPECT_EQ(room->getTag(), 525);
  GameUI_roomPlayerCell* own = CellOf(room, "Rook");
  ASSERT_NE(own, nullptr);
  EXPECT_STREQ(own->GetStateLabel()->getString(), "Owner");
  // With nobody ready on the other side the owner gets the refusing button in place of the real
  // one.
  EXPECT_TRUE(Shown(room->GetActionButton(Room::kRefusingStart)));
  EXPECT_FALSE(Shown(room->GetActionButton(Room::kStart)));
  // The level's 300 s.
  EXPECT_STREQ(room->GetTimeLabel()->getString(), "5 min");

  ASSERT_TRUE(AddMember(kMemberPsid, kMemberUid, "Nightjar", HostileTeam())) << ServerLog();
  // Kept once, so the move and the choice of cells below speak of the same side.
  const uint8_t team = HostileTeam();
  ASSERT_TRUE(MoveMember(kMemberPsid, team));
  // Searching this team's cells alone also proves that the member is shown on the right side.
  const std::vector<GameUI_roomPlayerCell*>& cells =
      team == kTeamColorBlue ? room->GetBlueCells() : room->GetRedCells();
  ASSERT_TRUE(PumpUntil([&] { return CellOf(cells, "Nightjar") != nullptr; }));
  EXPECT_STREQ(CellOf(cells, "Nightjar")->GetStateLabel()->getString(), "Not ready");

  ASSERT_TRUE(SetMemberState(kMemberPsid, kReady));
  GameUI_customBtn* start = room->GetActionButton(Room::kStart);
  ASSERT_TRUE(PumpUntil([&] { return Shown(start); }));
  // The bed sets the owner's countdown to 5 s. The frames run while waiting may already have taken
  // a second off it.
  EXPECT_TRUE(Caption(start) == "Start 5" || Caption(start) == "Start 4") << Caption(start);
  EXPECT_FALSE(Shown(room->GetActionButton(Room::kRefusingStart)));
  // 90 frames of 1/60 s: from 5 or 4 the caption comes down to 3 or 2.
  Pump(1.5);
  EXPECT_TRUE(Caption(start) == "Start 3" || Caption(start) == "Start 2") << Caption(start);

  // Taken after the member has entered, so the greeting it was sent is not mistaken for the start.
  const size_t before = SentGameMessages();
  TapNode(start);
  // The start goes to the players through the room server; the level then
  // loads once the game server has taken the stamina.
  ASSERT_TRUE(PumpUntil([&] { return SentGameMessages() > before; })) << ServerLog();
}

TEST_F(VersusRoomTest, TappingAMembersCellOpensItsCardAndOnesOwnCellNothing) {
  Room* room = EnterWithMember();
  ASSERT_NE(room, nullptr);
  // The device's own cell is tapped first, while the list of cards is still empty. The frames
  // after it give a card time to open if one were coming.
  TapNode(CellOf(room, "Rook"));
  Run(0.6);
  EXPECT_TRUE(room_screen_test::CardUids().empty());
  TapNode(CellOf(room, "Nightjar"));
  Run(0.6);
  // Exactly one card for two taps; the assertion also guards the index below.
  ASSERT_EQ(room_screen_test::CardUids().size(), 1u);
  EXPECT_EQ(static_cast<uint64_t>(room_screen_test::CardUids()[0]), kMemberUid);
}

TEST_F(VersusRoomTest, TheTimersPutTheActionButtonsRightForEveryRole) {
  Room* room = CreateRoom<Room>(room_screen_test::kTeamLevel);
  ASSERT_NE(room, nullptr);
  const int32_t owner = g_RoomInfo.m_nOwner;
  // Each row is a role, a room status, the timer's event and its seconds. A count of -1 means that
  // no countdown runs: the owner falls back to the refusing button, a member to the ready state,
  // and during a game no button is left.
  const struct {
    bool ownerRole;
    int32_t status;
    const char* event;
    int seconds;
    int shown;  // the one action button shown, -1 none
    const char* caption;
  } cases[] = {
      {true, kRoomStatusPrepare, "GAME_EVENT_UI_ROOM_START_TIMER", 5, Room::kStart, "Start 5"},
      {true, kRoomStatusPrepare, "GAME_EVENT_UI_ROOM_START_TIMER", -1, Room::kRefusingStart, nullptr},
      {false, kRoomStatusPrepare, "GAME_EVENT_UI_ROOM_PLAYER_STATE_TIMER", 3, Room::kReady, "Ready 3"},
      {false, kRoomStatusPrepare, "GAME_EVENT_UI_ROOM_PLAYER_STATE_TIMER", -1, Room::kReadyState, nullptr},
      {false, kRoomStatusGaming, "GAME_EVENT_UI_ROOM_PLAYER_STATE_TIMER", 7, Room::kJoin, "Join 7"},
      {false, kRoomStatusGaming, "GAME_EVENT_UI_ROOM_PLAYER_STATE_TIMER", -1, -1, nullptr},
  };
  auto* centre = cocos2d::extension::CCNotificationCenter::sharedNotificationCenter();
  for (const auto& c : cases) {
    // No player has the raised number; it just makes the device a plain member without any message
    // from the server.
    g_RoomInfo.m_nOwner = c.ownerRole ? owner : owner + 100;
    g_RoomInfo.m_eStatus = c.status;
    // The notification centre calls its observers before it returns, so the buttons can be checked
    // at once without a frame. A real frame might post a countdown of its own over this one.
    centre->postNotification(c.event, cocos2d::CCInteger::create(c.seconds));
    // Goes over all the buttons, so one left showing from the row before is caught. The -1 in the
    // last row matches none of them.
    for (int action = 0; action < Room::kActionCount; ++action) {
      EXPECT_EQ(Shown(room->GetActionButton(action)), action == c.shown)
          << c.event << " " << c.seconds << " " << action;
    }
    if (c.caption != nullptr) {
      EXPECT_EQ(Caption(room->GetActionButton(c.shown)), c.caption);
    }
  }
  // The room is still running, so the record gets its true owner and status back before the frames
  // of TearDown().
  g_RoomInfo.m_nOwner = owner;
  g_RoomInfo.m_eStatus = kRoomStatusPrepare;
}

TEST_F(VersusRoomTest, TheSettingsButtonFollowsTheOwnerOnEveryRoomUpdate) {
  Room* room = EnterWithMember();
  ASSERT_NE(room, nullptr);
  EXPECT_TRUE(Shown(room->GetSettingsButton()));
  const int32_t owner = g_RoomInfo.m_nOwner;
  // Makes the member the owner in the local record. The button has to follow the refreshed view,
  // not what it was when the room opened.
  g_RoomInfo.m_nOwner = static_cast<int32_t>(kMemberPsid);
  RefreshRoomView();
  EXPECT_FALSE(Shown(room->GetSettingsButton()));
  g_RoomInfo.m_nOwner = owner;
  RefreshRoomView();
  EXPECT_TRUE(Shown(room->GetSettingsButton()));
}

TEST_F(VersusRoomTest, ADeathmatchRoomShowsThePlainFrameWithoutTeamDecoration) {
  Room* room = CreateRoom<Room>(room_screen_test::kDeathmatchLevel);
  ASSERT_NE(room, nullptr);
  EXPECT_TRUE(Shown(room->GetPlainFrame()));
  // A deathmatch has no teams, so neither their backgrounds and headers nor the button for
  // changing sides may show.
  for (cocos2d::CCNode* team : std::initializer_list<cocos2d::CCNode*>{
           room->GetBlueBackground(), room->GetRedBackground(), room->GetBlueHeader(), room->GetRedHeader(),
           room->GetTeamChangeButton()}) {
    EXPECT_FALSE(Shown(team));
  }
}

TEST_F(VersusRoomTest, LeavingWithTwoPlayersExitsToTheRealTimeLobbyWithoutTheAgentBox) {
  Room* room = EnterWithMember();
  ASSERT_NE(room, nullptr);
  room->OnExitButton();
  Run(0.2);
  CGameUI_messagebox* box = BoxOn(room);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetTag(), Room::kExitBoxTag);
  // Answers with button 1, the Yes, without a tap.
  box->Close(1);
  // The box may still be on the layer, so null and any box other than the agent's are both
  // accepted.
  CGameUI_messagebox* next = BoxOn(room);
  EXPECT_TRUE(next == nullptr || next->GetTag() != Room::kHostAgentBoxTag) << "no agent box with two players";
  ASSERT_TRUE(PumpUntil([&] { return !Opened().empty(); }));
  EXPECT_EQ(Opened().back(), kScreenLobbyRealTime);
  // 107 is the message for leaving. The lobby may open before the server has logged it, hence the
  // wait.
  EXPECT_TRUE(PumpUntil([&] { return SentCount(107) == 1; })) << "the server sees the exit";
}

TEST_F(VersusRoomTest, TimeLimitsReadAsMinutesMinutesAndSecondsOrNone) {
  // 300 s is five whole minutes and drops the seconds, 90 s is 60 + 30, and less than one second
  // reads as no limit.
  const struct {
    float seconds;
    const char* text;
  } cases[] = {{300.0f, "5 min"}, {90.0f, "1 min 30 s"}, {0.5f, "no limit"}};
  for (const auto& c : cases) EXPECT_EQ(Room::TimeLimitText(c.seconds), c.text) << c.seconds;
}

TEST_F(VersusRoomTest, SevenBluePlayersShowInTheSixBlueCells) {
  Room* room = CreateRoom<Room>(room_screen_test::kTeamLevel);
  ASSERT_NE(room, nullptr);
  // The view is filled by hand with one player more than there are blue cells; the surplus must be
  // dropped, not written past the last cell.
  g_RoomView.m_BluePlayers.assign(7, SRoomViewEntry());
  g_RoomView.m_RedPlayers.clear();
  for (size_t i = 0; i < g_RoomView.m_BluePlayers.size(); ++i) {
    std::snprintf(g_RoomView.m_BluePlayers[i].m_szNickname, SRoomViewEntry::kNicknameSize, "Blue %zu", i);
  }
  // The handler is called directly, so it draws the view as filled above.
  room->OnRoomUpdate(nullptr);
  // The size is asserted because the loop below indexes the cells up to 5.
  ASSERT_EQ(room->GetBlueCells().size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_TRUE(room->GetBlueCells()[i]->isVisible()) << i;
    EXPECT_EQ(std::string(room->GetBlueCells()[i]->GetNicknameLabel()->getString()), "Blue " + std::to_string(i));
  }
  // Red has no players in this view, so no name from the earlier state may stay visible there.
  for (GameUI_roomPlayerCell* cell : room->GetRedCells()) EXPECT_FALSE(cell->isVisible());
}

TEST_F(VersusRoomTest, AnArenaLevelReadsItsOwnScoreAndTimeColumns) {
  Room* room = CreateRoom<Room>(room_screen_test::kTeamLevel);
  ASSERT_NE(room, nullptr);
  const int32_t level = g_RoomInfo.m_nLevelId;
  // The arena row reads columns 30 and 31, that is 7 and 90 s; the team level reads 23 and 16,
  // that is 50 and 300 s. Both rows carry all four values, so a wrong column gives a wrong text.
  // The second case also puts the room's own level back.
  const struct {
    int32_t level;
    const char* score;
    const char* time;
  } cases[] = {{room_screen_test::kArenaLevel, "score 7", "1 min 30 s"}, {level, "score 50", "5 min"}};
  for (const auto& c : cases) {
    g_RoomInfo.m_nLevelId = c.level;
    room->OnRoomUpdate(nullptr);
    EXPECT_STREQ(room->GetScoreLabel()->getString(), c.score) << c.level;
    EXPECT_STREQ(room->GetTimeLabel()->getString(), c.time) << c.level;
  }
}

TEST_F(VersusRoomTest, TheDeathmatchFrameIsWhatShowsWhereTheTeamPanelsWould) {
  DrawWholeFrames();
  const unsigned char frame[3] = {240, 200, 0};
  const unsigned char blue[3] = {0, 60, 220};
  const unsigned char red[3] = {220, 30, 30};
  // The three pictures are replaced before the room is created and differ clearly in colour, so
  // the pixel tells which one lies on top.
  WriteSolid("GameUI_frame_colorBlue.png", frame);
  WriteSolid("GameUI_bg_TeamBlue.png", blue);
  WriteSolid("GameUI_bg_TeamRed.png", red);
  Room* room = CreateRoom<Room>(room_screen_test::kDeathmatchLevel);
  ASSERT_NE(room, nullptr);
  // The pixels are read from a drawn frame, so one has to be drawn with the room in place.
  Frame(1.0 / 60);
  // Low in each panel, below the one cell taken.
  for (cocos2d::CCSprite* panel : {room->GetBlueBackground(), room->GetRedBackground()}) {
    ASSERT_NE(panel, nullptr);
    // The team panels are hidden in this room, but their size and position still tell where to
    // look.
    const cocos2d::CCSize size = panel->getContentSize();
    // Half across and a tenth up from the lower edge, since y grows upwards. The result is in the
    // scene's coordinates, as the pixel lookup needs.
    const cocos2d::CCPoint at = panel->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height * 0.1f));
    const SPixel seen = Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
    // Two steps of tolerance for each colour channel leave room for rounding in drawing.
    EXPECT_NEAR(seen.r, frame[0], 2) << seen;
    EXPECT_NEAR(seen.g, frame[1], 2) << seen;
    EXPECT_NEAR(seen.b, frame[2], 2) << seen;
  }
}

// Leaving as the owner alone with the host agent switched on: the agent's
// box, whose Yes keeps the room open for the agent and whose No leaves.
struct SAgentAnswer {
  // The button tapped in the agent's box: 1 is Yes, 0 is No.
  int button;
  const char* screen;
  // How many leave messages the room server must see: none if the agent keeps the room open.
  size_t exits;
  int32_t agentMode;
};

// Has the versus room's set-up and helpers and runs its test once for each answer.
class VersusRoomAgentTest : public VersusRoomTest, public ::testing::WithParamInterface<SAgentAnswer> {};

TEST_P(VersusRoomAgentTest, TheOwnerAloneIsOfferedTheAgentWhoseAnswerDecidesWhereHeGoes) {
  // TearDown() of the bed restores the whole set of constants, this switch included.
  g_FormulaConstants.b_HostAgent_Enable = 1;
  GLI_SetGuideStep(3001);
  m_kit->texts["GAME_UI_GLOBAL_LAB_YES"] = "Yes";
  m_kit->texts["GAME_UI_GLOBAL_LAB_NO"] = "No";
  Room* room = CreateRoom<Room>(room_screen_test::kTeamLevel);
  ASSERT_NE(room, nullptr);
  // What the agent needs: past the guide, on Wi-Fi, not yet running.
  ASSERT_EQ(GLI_GetGuideStep(), 3001);
  ASSERT_EQ(g_GameNeighbours.platform->GetNetworkStatus(), 1);
  ASSERT_EQ(GetRTMPAgent()->GetMode(), CRTMPAgent::kModeOff);
  room->OnBack();
  Run(0.2);
  CGameUI_messagebox* exit = BoxOn(room);
  ASSERT_NE(exit, nullptr);
  ASSERT_EQ(exit->GetTag(), Room::kExitBoxTag);
  // Yes to leaving. As the owner is alone, the agent's offer follows instead of the exit.
  TapNode(exit->GetButton(1));
  Run(0.2);
  CGameUI_messagebox* offer = BoxOn(room);
  ASSERT_NE(offer, nullptr);
  ASSERT_EQ(offer->GetTag(), Room::kHostAgentBoxTag);
  Run(0.4);
  TapNode(offer->GetButton(GetParam().button));
  ASSERT_TRUE(PumpUntil([&] { return !Opened().empty(); }));
  EXPECT_EQ(Opened().back(), GetParam().screen);
  EXPECT_EQ(GetRTMPAgent()->GetMode(), GetParam().agentMode);
  // With an expected count of 0 this holds after the first frame, so the frames below and the
  // second look are what would catch a late leave message.
  EXPECT_TRUE(PumpUntil([&] { return SentCount(107) == GetParam().exits; }));
  Pump(0.2);
  EXPECT_EQ(SentCount(107), GetParam().exits);
  // Without a leave message the client must still be in its session, although another screen has
  // opened.
  EXPECT_EQ(m_Client.IsInSession(), GetParam().exits == 0) << "the room stays open for the agent";
}

// Yes leads to the campaign lobby with the agent hosting and no leave message; No leads to the
// real-time lobby with one leave message and the agent off.
INSTANTIATE_TEST_SUITE_P(Answers, VersusRoomAgentTest,
                         ::testing::Values(SAgentAnswer{1, kScreenLobbyCampaign, 0, CRTMPAgent::kModeHost},
                                           SAgentAnswer{0, kScreenLobbyRealTime, 1, CRTMPAgent::kModeOff}));

// The room with a controller attached.
class VersusRoomPadTest : public VersusRoomTest {
 protected:
  void SetUp() override {
    // The controller is attached before the game side is set up, so the room is built with it
    // present.
    m_Gamepad.Attach();
    if (HasFatalFailure()) return;
    VersusRoomTest::SetUp();
  }
  void TearDown() override {
    // The room goes first, while the controller is still attached.
    VersusRoomTest::TearDown();
    m_Gamepad.Detach();
  }
  void HoldLeftTrigger(bool held) {
    m_Gamepad.Pad().SetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, held ? 1.0f : 0.0f);
    // The axis value reaches the game through this poll; the frame after it lets the room react.
    // Without both, the next check would see the old state.
    platform::CGameControllerInput::Shared().Poll();
    Frame(1.0 / 60);
  }
  static int ShownHints(Room* room) {
    int shown = 0;
    // Counts the hints that are visible; tests compare it with 0 or with the full number of hints.
    for (cocos2d::CCNode* hint : room->GetKeyHints()) shown += hint->isVisible() ? 1 : 0;
    return shown;
  }
  void Press(int code) {
    KeyDown(code);
    KeyUp(code);
    Frame(1.0 / 60);
  }

  screens_test::OptionalGamepad m_Gamepad{true};
};

TEST_F(VersusRoomPadTest, UnderTheLeftTriggerTheFaceKeysRestThenAPressesTheShownStart) {
  // Start has to be on offer, or the key would do nothing with or without the trigger and the test
  // would prove nothing.
  Room* room = EnterWithReadyMember();
  ASSERT_NE(room, nullptr);
  EXPECT_GT(ShownHints(room), 0);
  HoldLeftTrigger(true);
  EXPECT_EQ(ShownHints(room), 0);
  // Late frames from the set-up would look like the work of the keys, so the count waits until the
  // log is quiet, both here and after the keys.
  const size_t sent = SettledFrameCount();
  // Without the trigger these keys start the match, open the settings and change the team.
  for (int key : {9010, 9011, 9020}) Press(key);
  EXPECT_EQ(SettledFrameCount(), sent) << "no start, no team change; sent since: " << IncomingIdsAfter(sent);
  EXPECT_EQ(RunningLayer<Room>(), room) << "no settings dialog";
  EXPECT_EQ(BoxOn(room), nullptr);

  HoldLeftTrigger(false);
  // Releasing the trigger must bring back the full set of hints, not just some.
  EXPECT_EQ(ShownHints(room), static_cast<int>(room->GetKeyHints().size()));
  const size_t before = SentGameMessages();
  // The same key that did nothing under the trigger now works, so the silence before came from the
  // trigger.
  Press(9010);
  EXPECT_TRUE(PumpUntil([&] { return SentGameMessages() > before; })) << "the start reaches the room server";
}

// The room with the game server's HTTP side too: a guest logged in and
// entered, whose stamina the server takes when a match starts.
class VersusRoomStartTest : public VersusRoomTest {
 protected:
  void SetUp() override {
    VersusRoomTest::SetUp();
    if (HasFatalFailure()) return;
    // Started before the login, as the game does: the start reloads the saves.
    RunGameFrames();
    m_Http.Start();
    if (HasFatalFailure()) return;
    CGameHttpConfig::Shared().SetClientInfo(&m_Info);
    // The addresses of the in-process server are set before the login, which is the first request
    // to use them.
    g_AccountInfo.m_strApiBaseUrl = m_Http.BaseUrl() + CRequestPipeline::kApiBase;
    g_AccountInfo.m_strGameServerUrl = m_Http.ZoneUrl(1);
    LogInGuest("device-room-start", &GameServerBed::SendAndDeliver);
    CGameHttp_Server_Enter* enter = CGameHttp_Server_Enter::GetSharedInstance();
    // Entering needs the uid that the login has just stored, so the two requests cannot change
    // places.
    enter->SetUid(g_AccountInfo.m_nUid);
    ASSERT_TRUE(GameServerBed::SendAndDeliver(enter));
    ASSERT_EQ(enter->GetCode(), ApiNames::kCodeOk) << enter->GetMsg();
    ASSERT_NE(Mine(), nullptr);
    // The room takes its name from the owner's nickname.
    Mine()->m_Role.SetNickname("Rook");
    // Gives the room its way to the game server for taking the stamina. The bed's TearDown() puts
    // the neighbours back as a whole, this pointer included.
    g_GameNeighbours.serverRequests = &m_Requests;
  }
  void TearDown() override {
    // Requests still open are delivered while their server runs; the worker is stopped and the
    // caches are cleared after that.
    for (CGameHttpBase* request : CGameHttpBase::Registered()) GameServerBed::Deliver(request);
    CGameHttpWorker::Shared().Stop();
    ClearAllHttpRequestCaches();
    // m_Info is a member of this fixture, so the shared configuration must not keep its address.
    CGameHttpConfig::Shared().SetClientInfo(nullptr);
    g_AccountInfo.m_strApiBaseUrl.clear();
    g_AccountInfo.m_strGameServerUrl.clear();
    // The account is shared by the whole process: left filled, it would make the next test start
    // out logged in.
    g_AccountInfo.m_nUid = 0;
    g_AccountInfo.m_strLoginToken.clear();
    g_bServerEntered = 0;
    VersusRoomTest::TearDown();
    // Stopped last, after the room and the game system that talk to it are gone.
    m_Http.Stop();
  }
  // Looked up afresh at each use instead of being kept, and null while no player is logged in.
  static SWebSavePlayerData* Mine() { return GetWebSaveSystem()->GetMyOnlinePlayerDataPtr(); }

  InProcessGameServer m_Http;
  CTestClientInfo m_Info;
  CGameServerRequests m_Requests;
};

TEST_F(VersusRoomStartTest, TheStartTakesTheStaminaAndTheLoadingSceneReplacesTheRoom) {
  Room* room = EnterWithReadyMember();
  ASSERT_NE(room, nullptr) << ServerLog();
  ASSERT_NE(Mine(), nullptr);
  // Stamina lies in two fields and the start may draw on either, so their sum is compared. The
  // cast makes the addition 64 bits wide, so two large values cannot overflow.
  const int64_t stamina = static_cast<int64_t>(Mine()->m_Role.m_nPower) + Mine()->m_Role.m_nEnergy;
  const size_t before = SentGameMessages();
  TapNode(room->GetActionButton(Room::kStart));
  // Up to 30 s instead of the usual 5, because the loading screen waits for an answer from the
  // game server over HTTP.
  ASSERT_TRUE(PumpUntil([&] { return !Opened().empty(); }, 30.0)) << m_Http.Log();
  EXPECT_EQ(Opened().back(), kScreenLoading);
  EXPECT_GT(SentGameMessages(), before) << "the players hear the start";
  // Asks for a smaller sum, not for a certain price, so a change of the cost does not break the
  // test.
  EXPECT_LT(static_cast<int64_t>(Mine()->m_Role.m_nPower) + Mine()->m_Role.m_nEnergy, stamina);
  Run(0.6);
  EXPECT_EQ(RunningLayer<Room>(), nullptr) << "the loading scene runs";
}

}  // namespace versus_room_test
