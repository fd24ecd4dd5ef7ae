// The co-operative room on zorvo-server's room server: one panel of the Blue
// list, a refusing Start whose box has one OK, and the host agent offered to
// the owner on leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cocos2d/extensions/CCControlButton.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/rooms/CGameUI_Scene_Room_CP.h"
#include "net/room/records/RoomValueSets.h"
#include "screens/rooms/GameUI_roomPlayerCell.h"
#include "tests/screens/rooms/RoomScreenBed.h"

namespace coop_room_test {

using CoopRoom = CGameUI_Scene_Room_CP;

// Runs the co-op room screen with the owner alone and then with a player added on each side,
// checking which cells show and which boxes open. The fixture adds nothing of its own: room,
// members, taps, box lookup and count of sent messages come from RoomScreenBed, and the separate
// class gives these tests their own suite name.
class CoopRoomTest : public room_screen_test::RoomScreenBed {};

TEST_F(CoopRoomTest, TheOwnersCellFillsThePanelAndTheRefusingStartBoxHasOneOk) {
  CoopRoom* room = CreateRoom<CoopRoom>(room_screen_test::kCoopLevel);
  ASSERT_NE(room, nullptr) << ServerLog();
  EXPECT_EQ(room->getTag(), 526);
  ASSERT_EQ(room->GetCells().size(), 6u);
  EXPECT_TRUE(room->GetCells()[0]->isVisible());
  EXPECT_STREQ(room->GetCells()[0]->GetNicknameLabel()->getString(), "Rook");
  // The owner is alone, so cells 1 to 5 must stay hidden; the index is printed to tell which one
  // failed.
  for (size_t i = 1; i < room->GetCells().size(); ++i) EXPECT_FALSE(room->GetCells()[i]->isVisible()) << i;
  EXPECT_TRUE(room->GetFrame() != nullptr && room->GetFrame()->isVisible());

  GameUI_customBtn* refusing = room->GetActionButton(CoopRoom::kRefusingStart);
  ASSERT_TRUE(refusing != nullptr && refusing->isVisible());
  const cocos2d::CCPoint middle = MiddleOf(refusing);
  Tap(middle.x, middle.y);
  Run(0.2);
  CGameUI_messagebox* box = BoxOn(room);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetTag(), CoopRoom::kNotEnoughReadyBoxTag);
  // Buttons are looked up by the result they give: 1 is OK, -1 is Cancel. A null for the other two
  // values shows that OK is the only way out of this box.
  EXPECT_NE(box->GetButton(1), nullptr);
  EXPECT_EQ(box->GetButton(-1), nullptr) << "no Cancel";
  EXPECT_EQ(box->GetButton(0), nullptr);
}

TEST_F(CoopRoomTest, WithThreePlayersTheBlueListFillsTheCellsAndTheOwnerLeavingIsOfferedTheAgent) {
  CoopRoom* room = CreateRoom<CoopRoom>(room_screen_test::kCoopLevel);
  ASSERT_NE(room, nullptr) << ServerLog();
  // 4294967301 is 2^32 + 5, so an id cut to 32 bits on the way would arrive as 5.
  ASSERT_TRUE(AddMember(7, 4294967301ull, "Nightjar", kTeamColorBlue)) << ServerLog();
  ASSERT_TRUE(MoveMember(7, kTeamColorBlue));
  ASSERT_TRUE(AddMember(8, 4294967302ull, "Redstart", kTeamColorRed)) << ServerLog();
  ASSERT_TRUE(MoveMember(8, kTeamColorRed));
  ASSERT_TRUE(PumpUntil([&] { return room->GetCells()[1]->isVisible(); }));
  // Pumps on after Nightjar's cell appears, so that a Redstart cell shown by mistake would have
  // time to turn up before the names are collected.
  Pump(0.1);
  std::vector<std::string> shown;
  for (GameUI_roomPlayerCell* cell : room->GetCells()) {
    if (cell->isVisible()) shown.push_back(cell->GetNicknameLabel()->getString());
  }
  EXPECT_EQ(shown.size(), g_RoomView.m_BluePlayers.size());
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "Redstart"), 0) << "the Blue list only";
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "Nightjar"), 1);

  room->OnBack();
  Run(0.2);
  CGameUI_messagebox* exit = BoxOn(room);
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->GetTag(), CoopRoom::kExitBoxTag);
  // Answers the exit box as its OK would. No frame runs before the next lookup, so the offer has
  // to be on the room by the time Close returns.
  exit->Close(1);
  CGameUI_messagebox* offer = BoxOn(room);
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->GetTag(), CoopRoom::kHostAgentBoxTag);
  EXPECT_NE(offer->GetButton(1), nullptr) << "OK";
  EXPECT_NE(offer->GetButton(-1), nullptr) << "Cancel";
  EXPECT_EQ(SentCount(107), 0u) << "still in the room";
}

}  // namespace coop_room_test
