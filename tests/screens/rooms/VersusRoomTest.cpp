// The versus room end to end: the device creates a room on zorvo-server's
// room server through the room flow, whose versus screen then runs; the
// server's members without a socket play the other players.
#include <gtest/gtest.h>

#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/core/CCInteger.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/rooms/CGameUI_Scene_Room_CP.h"
#include "screens/rooms/CGameUI_Scene_Room_VS.h"
#include "screens/rooms/GameUI_roomPlayerCell.h"
#include "tests/screens/rooms/RoomScreenBed.h"

namespace versus_room_test {

using room_screen_test::Opened;
using Room = CGameUI_Scene_Room_VS;

constexpr uint32_t kMemberPsid = 7;
constexpr uint64_t kMemberUid = 4294967301ull;
constexpr uint8_t kReady = 2;
// Game messages to one player and to everybody in the room.
constexpr uint16_t kSendToOne = 112;
constexpr uint16_t kSendToAll = 113;

class VersusRoomTest : public room_screen_test::RoomScreenBed {
 protected:
  void SetUp() override {
    RoomScreenBed::SetUp();
    if (HasFatalFailure()) return;
    m_kit->texts["GAME_UI_MP_PREPARE_STATE_OWNER"] = "Owner";
    m_kit->texts["GAME_UI_MP_PREPARE_STATE_NO_READY"] = "Not ready";
    m_kit->texts["GAME_UI_MP_PREPARE_STATE_READY"] = "Ready";
    m_kit->texts["GAME_UI_MP_PREPARE_BTN_START"] = "Start ";
    m_kit->texts["GAME_UI_MP_PREPARE_BTN_READY"] = "Ready ";
    m_kit->texts["GAME_UI_MP_PREPARE_BTN_JOIN"] = "Join ";
    m_kit->texts["GAME_UI_LOADING_LAB_TIME_LIMIT_M"] = "%d min";
    m_kit->texts["GAME_UI_LOADING_LAB_TIME_LIMIT"] = "%d min %d s";
    m_kit->texts["GAME_UI_LOADING_LAB_TIME_NONE"] = "no limit";
  }

  // The visible cell of the team showing the nickname, or null.
  static GameUI_roomPlayerCell* CellOf(const std::vector<GameUI_roomPlayerCell*>& cells, const char* nickname) {
    for (GameUI_roomPlayerCell* cell : cells) {
      if (cell->isVisible() && std::string(cell->GetNicknameLabel()->getString()) == nickname) return cell;
    }
    return nullptr;
  }
  static GameUI_roomPlayerCell* CellOf(Room* room, const char* nickname) {
    GameUI_roomPlayerCell* cell = CellOf(room->GetBlueCells(), nickname);
    return cell != nullptr ? cell : CellOf(room->GetRedCells(), nickname);
  }
  // The team facing the owner's (Red 1, Blue 2): a match starts once one of it is ready.
  uint8_t HostileTeam() {
    const SPlayerRoomAttrib* mine = m_pManager->GetLocalRoomPlayer();
    return mine != nullptr && mine->m_eTeam == kTeamColorRed ? kTeamColorBlue : kTeamColorRed;
  }
  static std::string Caption(GameUI_customBtn* button) {
    cocos2d::CCString* title = button->getTitleForState(cocos2d::extension::CCControlStateNormal);
    return title != nullptr ? title->getCString() : "";
  }
  size_t SentGameMessages() { return SentCount(kSendToOne) + SentCount(kSendToAll); }
  static bool Shown(cocos2d::CCNode* node) { return node != nullptr && node->isVisible(); }
  void TapNode(cocos2d::CCNode* node) {
    const cocos2d::CCPoint middle = MiddleOf(node);
    Tap(middle.x, middle.y);
  }
  Room* EnterWithMember() {
    Room* room = CreateRoom<Room>(room_screen_test::kTeamLevel);
    if (room == nullptr) return nullptr;
    EXPECT_TRUE(AddMember(kMemberPsid, kMemberUid, "Nightjar", HostileTeam())) << ServerLog();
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
  EXPECT_TRUE(Shown(room->GetActionButton(Room::kRefusingStart)));
  EXPECT_FALSE(Shown(room->GetActionButton(Room::kStart)));
  EXPECT_STREQ(room->GetTimeLabel()->getString(), "5 min");

  ASSERT_TRUE(AddMember(kMemberPsid, kMemberUid, "Nightjar", HostileTeam())) << ServerLog();
  const uint8_t team = HostileTeam();
  ASSERT_TRUE(MoveMember(kMemberPsid, team));
  const std::vector<GameUI_roomPlayerCell*>& cells =
      team == kTeamColorBlue ? room->GetBlueCells() : room->GetRedCells();
  ASSERT_TRUE(PumpUntil([&] { return CellOf(cells, "Nightjar") != nullptr; }));
  EXPECT_STREQ(CellOf(cells, "Nightjar")->GetStateLabel()->getString(), "Not ready");

  ASSERT_TRUE(SetMemberState(kMemberPsid, kReady));
  GameUI_customBtn* start = room->GetActionButton(Room::kStart);
  ASSERT_TRUE(PumpUntil([&] { return Shown(start); }));
  EXPECT_TRUE(Caption(start) == "Start 5" || Caption(start) == "Start 4") << Caption(start);
  EXPECT_FALSE(Shown(room->GetActionButton(Room::kRefusingStart)));
  Pump(1.5);
  EXPECT_TRUE(Caption(start) == "Start 3" || Caption(start) == "Start 2") << Caption(start);

  const size_t before = SentGameMessages();
  TapNode(start);
  // The start goes to the players through the room server; the level then
  // loads once the game server has taken the stamina.
  ASSERT_TRUE(PumpUntil([&] { return SentGameMessages() > before; })) << ServerLog();
}

TEST_F(VersusRoomTest, TappingAMembersCellOpensItsCardAndOnesOwnCellNothing) {
  Room* room = EnterWithMember();
  ASSERT_NE(room, nullptr);
  TapNode(CellOf(room, "Rook"));
  Run(0.6);
  EXPECT_TRUE(room_screen_test::CardUids().empty());
  TapNode(CellOf(room, "Nightjar"));
  Run(0.6);
  ASSERT_EQ(room_screen_test::CardUids().size(), 1u);
  EXPECT_EQ(static_cast<uint64_t>(room_screen_test::CardUids()[0]), kMemberUid);
}

TEST_F(VersusRoomTest, TheTimersPutTheActionButtonsRightForEveryRole) {
  Room* room = CreateRoom<Room>(room_screen_test::kTeamLevel);
  ASSERT_NE(room, nullptr);
  const int32_t owner = g_RoomInfo.m_nOwner;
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
    g_RoomInfo.m_nOwner = c.ownerRole ? owner : owner + 100;
    g_RoomInfo.m_eStatus = c.status;
    centre->postNotification(c.event, cocos2d::CCInteger::create(c.seconds));
    for (int action = 0; action < Room::kActionCount; ++action) {
      EXPECT_EQ(Shown(room->GetActionButton(action)), action == c.shown)
          << c.event << " " << c.seconds << " " << action;
    }
    if (c.caption != nullptr) {
      EXPECT_EQ(Caption(room->GetActionButton(c.shown)), c.caption);
    }
  }
  g_RoomInfo.m_nOwner = owner;
  g_RoomInfo.m_eStatus = kRoomStatusPrepare;
}

TEST_F(VersusRoomTest, TheSettingsButtonFollowsTheOwnerOnEveryRoomUpdate) {
  Room* room = EnterWithMember();
  ASSERT_NE(room, nullptr);
  EXPECT_TRUE(Shown(room->GetSettingsButton()));
  const int32_t owner = g_RoomInfo.m_nOwner;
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
  box->Close(1);
  CGameUI_messagebox* next = BoxOn(room);
  EXPECT_TRUE(next == nullptr || next->GetTag() != Room::kHostAgentBoxTag) << "no agent box with two players";
  ASSERT_TRUE(PumpUntil([&] { return !Opened().empty(); }));
  EXPECT_EQ(Opened().back(), kScreenLobbyRealTime);
  EXPECT_TRUE(PumpUntil([&] { return SentCount(107) == 1; })) << "the server sees the exit";
}

TEST_F(VersusRoomTest, TimeLimitsReadAsMinutesMinutesAndSecondsOrNone) {
  const struct {
    float seconds;
    const char* text;
  } cases[] = {{300.0f, "5 min"}, {90.0f, "1 min 30 s"}, {0.5f, "no limit"}};
  for (const auto& c : cases) EXPECT_EQ(Room::TimeLimitText(c.seconds), c.text) << c.seconds;
}

}  // namespace versus_room_test
