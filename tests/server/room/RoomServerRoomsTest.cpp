// Rooms over real sockets: passwords, teams, the relays' recipients, host
// and owner handed on, rooms listed and removed, the room limit and logins.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "RoomServerFixture.h"

namespace {

using Frame = CRoomTestClient::SFrame;

// Plays out the life of rooms with several real clients, checking the replies, the notices to the
// other members and the directory. Each client's frames queue in order, so a test first reads the
// notices it is not interested in; a leftover one would be taken for the next expected frame or
// break a check for silence. Notices over sockets and the directory's snapshot are updated
// separately, so the helper here polls the snapshot until it shows the wanted number of rooms, for
// about two seconds. It returns the last snapshot even when the number never came, leaving the
// failure to the caller's check.
class RoomServerRoomsTest : public RoomServerFixture {
 protected:
  // The listed rooms once the snapshot shows `count` of them.
  std::vector<IRoomDirectory::SRoom> ListedRooms(size_t count) {
    std::vector<IRoomDirectory::SRoom> rooms = Server().Directory().Rooms();
    for (int i = 0; i < 200 && rooms.size() != count; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      rooms = Server().Directory().Rooms();
    }
    return rooms;
  }
};

TEST_F(RoomServerRoomsTest, PasswordsGuardEntryAndNewcomersJoinTheSmallerTeam) {
  auto owner = Player(1);
  const uint32_t room = owner->Create("Depot", "pw", 3 | 8, 4);
  ASSERT_NE(room, ~0u);
  auto second = Player(2);
  // Entry answers 10 for a wrong password, 2 for an unknown room and, further down, 9 for a full
  // one.
  EXPECT_EQ(second->Enter(room, "nope"), 10);
  EXPECT_EQ(second->Enter(room + 100, "pw"), 2);
  EXPECT_EQ(second->Enter(room, "pw"), 0);

  // The creator is Blue; then Red, Blue, Red, each told to every member.
  auto third = Player(3);
  auto fourth = Player(4);
  ASSERT_EQ(third->Enter(room, "pw", 3), 0);
  ASSERT_EQ(fourth->Enter(room, "pw", 4), 0);
  std::map<uint32_t, uint8_t> teams;
  for (int i = 0; i < 3; ++i) {
    const Frame entered = owner->WaitFor(206);
    EXPECT_EQ(entered.U8(0), 0);
    // The team follows the result (1 byte), PSID (4), slot (1), room id (4) and the 100-byte room
    // block, so it sits at 1 + 4 + 1 + 4 + 100 = 110.
    teams[entered.U32(1)] = entered.U8(110);
    EXPECT_EQ(entered.U8(5), i + 1) << "slot";
    // The block starts at 10 and holds the player count at its byte 94. The first notice shows 2:
    // the creator and the newcomer.
    EXPECT_EQ(entered.U8(10 + 94), i + 2) << "players in the block";
  }
  // 1 is Red and 2 is Blue. Player 2 meets Blue 1, Red 0 and gets Red; player 3 meets 1 to 1 and
  // the tie goes to Blue; player 4 meets Blue 2, Red 1 and gets Red.
  EXPECT_EQ(teams, (std::map<uint32_t, uint8_t>{{2, 1}, {3, 2}, {4, 1}}));
  auto fifth = Player(5);
  EXPECT_EQ(fifth->Enter(room, "pw"), 9);

  const std::vector<IRoomDirectory::SRoom> rooms = ListedRooms(1);
  ASSERT_EQ(rooms.size(), 1u);
  EXPECT_EQ(rooms[0].roomId, room);
  EXPECT_EQ(rooms[0].name, "Depot");
  EXPECT_TRUE(rooms[0].hasPassword);
  EXPECT_EQ(rooms[0].currPlayers, 4);
  EXPECT_EQ(rooms[0].maxPlayers, 4);
  EXPECT_EQ(rooms[0].mapId, 2001);
  EXPECT_EQ(rooms[0].competitionMode, 101);
  EXPECT_EQ(rooms[0].roomLevel, 7);
  // The settings 3 | 8 as decimal text.
  EXPECT_EQ(rooms[0].setting, "11");
  EXPECT_EQ(rooms[0].serverPort, Server().Port());
  EXPECT_EQ(Log().find("pw"), std::string::npos) << Log();
}

TEST_F(RoomServerRoomsTest, RelaysReachExactlyTheirMembers) {
  auto host = Player(1);
  const uint32_t room = host->Create("A", "", 3, 12);
  auto red = Player(2);
  auto blue = Player(3);
  ASSERT_EQ(red->Enter(room), 0);
  ASSERT_EQ(blue->Enter(room, "", 3), 0);
  auto elsewhere = Player(4);
  ASSERT_NE(elsewhere->Create("B"), ~0u);
  // Reads the entry notices still queued: the host saw both newcomers, red only blue, and blue,
  // the last to enter, none.
  host->WaitFor(206);
  host->WaitFor(206);
  red->WaitFor(206);
  // Gaming: the filtered relay's audience.
  blue->Send(115, std::string(1, '\x04'));
  for (CRoomTestClient* member : {host.get(), red.get(), blue.get()}) {
    const Frame state = member->WaitFor(213);
    EXPECT_EQ(state.U32(0), 3u);
    EXPECT_EQ(state.U8(4), 4);
  }
  const std::string data = CRoomTestClient::GameMessage(10, 7, -1, "move");
  // The takers read their copy first; then all four clients must be silent, which rules out a
  // second copy, an echo to the sender and a leak into the other room.
  auto expectOnly = [&](const std::vector<CRoomTestClient*>& takers, const char* what) {
    for (CRoomTestClient* taker : takers) {
      const Frame relayed = taker->Next();
      EXPECT_EQ(relayed.id, 210) << what;
      EXPECT_EQ(relayed.body, data) << what;
    }
    for (CRoomTestClient* other : {host.get(), red.get(), blue.get(), elsewhere.get()}) {
      EXPECT_TRUE(other->Quiet(100)) << what;
    }
  };
  host->SendBytes(CRoomTestClient::ToPlayer(2, data));
  expectOnly({red.get()}, "to one");
  // Player 4 is online, but a relay to one player does not leave the sender's room.
  host->SendBytes(CRoomTestClient::ToPlayer(4, data));
  expectOnly({}, "to a player of another room");
  host->SendBytes(CRoomTestClient::ToAll(data));
  expectOnly({red.get(), blue.get()}, "to all");
  host->SendBytes(CRoomTestClient::ToFiltered(data));
  // Blue alone reported state 4, so red, though a member, is left out.
  expectOnly({blue.get()}, "to the players in the battle");
}

TEST_F(RoomServerRoomsTest, TheEarliestStayerTakesOverAndTheLastOneOutRemovesTheRoom) {
  auto first = Player(1);
  const uint32_t room = first->Create("Depot");
  auto second = Player(2);
  auto third = Player(3);
  ASSERT_EQ(second->Enter(room), 0);
  ASSERT_EQ(third->Enter(room, "", 3), 0);
  ASSERT_EQ(ListedRooms(1).size(), 1u);
  first->WaitFor(206);
  first->WaitFor(206);
  second->WaitFor(206);

  first->Send(107, "");
  const Frame left = first->WaitFor(207);
  // The body is the leaver, the new host, the new owner and the reason, 0 for leaving by request.
  // The leaver gets it too, already naming player 2 as successor.
  EXPECT_EQ(left.body, CRoomTestClient::U32(1) + CRoomTestClient::U32(2) + CRoomTestClient::U32(2) + '\0');
  for (CRoomTestClient* stayer : {second.get(), third.get()}) {
    // Next, unlike WaitFor, skips nothing, so this also fixes the order: 207, then 300 for the
    // host, then 301 for the owner.
    EXPECT_EQ(stayer->Next().body, left.body);
    const Frame host = stayer->Next();
    const Frame owner = stayer->Next();
    EXPECT_EQ(host.id, 300);
    EXPECT_EQ(host.U32(0), 2u);
    EXPECT_EQ(owner.id, 301);
    EXPECT_EQ(owner.U32(0), 2u);
  }
  ASSERT_EQ(ListedRooms(1).at(0).currPlayers, 2);

  // A lost connection leaves with reason 1.
  ASSERT_TRUE(Hooks().CloseConnection(second->LocalPort(), true));
  const Frame lost = third->Next();
  EXPECT_EQ(lost.body, CRoomTestClient::U32(2) + CRoomTestClient::U32(3) + CRoomTestClient::U32(3) + '\1');
  EXPECT_EQ(third->Next().id, 300);
  EXPECT_EQ(third->Next().id, 301);

  third->Send(107, "");
  EXPECT_EQ(third->WaitFor(207).U32(0), 3u);
  // Removal reaches the snapshot a little later, so this waits for the count to drop to zero.
  EXPECT_TRUE(ListedRooms(0).empty());
  EXPECT_EQ(Server().Directory().FreeServers().size(), 1u);
}

TEST_F(RoomServerRoomsTest, TheRoomLimitAnswers11AndAPlayerIsOnlineOnce) {
  StartRoomServer(2);
  auto a = Player(1);
  auto b = Player(2);
  auto c = Player(3);
  ASSERT_NE(a->Create("one"), ~0u);
  ASSERT_NE(b->Create("two"), ~0u);
  uint8_t result = 0;
  EXPECT_EQ(c->Create("three", "", 3, 12, &result), ~0u);
  EXPECT_EQ(result, 11);
  // With both rooms taken, the server no longer offers itself as free.
  EXPECT_TRUE(Server().Directory().FreeServers().empty());
  // Other bad creations: 1.
  EXPECT_EQ(a->Create("again", "", 3, 12, &result), ~0u);
  EXPECT_EQ(result, 1);
  // Frees a place first; otherwise the bad creations below could be refused with 11 for the limit
  // instead of 1 for their own fault.
  a->Send(107, "");
  a->WaitFor(207);
  EXPECT_EQ(c->Create("", "", 3, 12, &result), ~0u);
  EXPECT_EQ(result, 1);
  // 13 places is one more than the 12 accepted elsewhere.
  EXPECT_EQ(c->Create("three", "", 3, 13, &result), ~0u);
  EXPECT_EQ(result, 1);
  EXPECT_NE(c->Create("three"), ~0u);

  auto twin = Connect();
  // Player 1 has left its room but its connection is still logged in, so the PSID stays taken.
  EXPECT_EQ(twin->Login(1), 1);
  EXPECT_EQ(twin->Login(0xFFFFFFFFu), 1);
  // Refused logins do not use up the connection: a good one still succeeds on it.
  EXPECT_EQ(twin->Login(4), 0);
  EXPECT_EQ(twin->Login(5), 1) << "a second login on one connection";
}

}  // namespace
