// Malformed input closes only the connection that sent it, with a log line
// naming the peer and the reason; the other rooms go on at once.
#include <gtest/gtest.h>

#include "RoomServerFixture.h"

namespace {

// Runs a live server on loopback and checks how it treats connections that misbehave, judging by
// what each socket receives and by the log text. Healthy clients stay connected beside the bad
// one, and a message relayed between them shows that their room is still served. The fixture has
// already started a server with default settings, so a test that needs a small output cap or
// connection limit restarts it before connecting any client.
class RoomServerBadInputTest : public RoomServerFixture {};

TEST_F(RoomServerBadInputTest, EachMalformedFrameClosesOnlyItsConnection) {
  std::unique_ptr<CRoomTestClient> a;
  std::unique_ptr<CRoomTestClient> b;
  HostAndMember(a, b);
  const std::string data = CRoomTestClient::GameMessage(1, 7, -1, "ping");
  // The expected reason quotes these nine bytes, so the cut and that text must change together.
  const std::string shortData = data.substr(0, 9);
  const struct {
    const char* what;
    // Explicit sizes keep the zero bytes, at which a plain C string would end. FD FF 01 00 reads
    // little-endian as 0x1FFFD = 131069, one past the bound, and with two bytes behind it the
    // refusal has to come from the length field alone.
    std::string bytes;
    // Searched in the whole log, which is not cleared between rows, so each row needs a reason
    // that no earlier row logs. In the 112 row, 4 + 2 + 14 bytes make a body of 20, while the
    // count claims 20 data bytes instead of 14.
    const char* reason;
  } cases[] = {
      {"length 1", std::string("\x01\x00\x00\x00\x64", 5), "frame length below 2"},
      {"length 131069", std::string("\xFD\xFF\x01\x00\x64\x00", 6), "frame length above 131068"},
      {"a 101 of length 11", CRoomTestClient::Frame(101, std::string(9, '\x01')),
       "message 101 with a body of 9 bytes, not 8"},
      {"a 112 counting other bytes than it holds",
       CRoomTestClient::Frame(112, CRoomTestClient::U32(1) + CRoomTestClient::U16(20) + data),
       "counting 20 data bytes in a body of 20"},
      {"relay data under a game header", CRoomTestClient::ToAll(shortData), "of 9 data bytes, under a game header"},
      {"a name without its zero byte",
       CRoomTestClient::Frame(103, CRoomTestClient::CreateBody("", "", 3, 12).substr(0, 14) + std::string(32, 'x') +
                                       std::string(32, '\0')),
       "a text field without its zero byte"},
  };
  uint32_t psid = 100;
  for (const auto& c : cases) {
    auto bad = Player(++psid);
    // The bad client owns a room when it is cut off, so the close has to remove that room too; the
    // count after the loop checks this.
    ASSERT_NE(bad->Create("Own"), ~0u) << c.what;
    bad->SendBytes(c.bytes);
    EXPECT_TRUE(bad->WaitClosed()) << c.what;
    const std::string peer = "127.0.0.1:" + std::to_string(bad->LocalPort());
    EXPECT_NE(Log().find("room: connection " + peer + " closed: "), std::string::npos) << c.what << "\n" << Log();
    EXPECT_NE(Log().find(c.reason), std::string::npos) << c.what << "\n" << Log();
    // The other room's round trip right after.
    a->SendBytes(CRoomTestClient::ToAll(data));
    EXPECT_EQ(b->Next().body, data) << c.what;
    b->SendBytes(CRoomTestClient::ToAll(data));
    EXPECT_EQ(a->Next().body, data) << c.what;
  }
  // Every bad connection left its own room behind, removed.
  EXPECT_EQ(Server().Directory().Rooms().size(), 1u);
}

TEST_F(RoomServerBadInputTest, APeerThatDoesNotReadIsClosedPastTheOutputCap) {
  StartRoomServer(64, 256u << 10);
  std::unique_ptr<CRoomTestClient> sender;
  std::unique_ptr<CRoomTestClient> sleeper;
  const uint32_t room = HostAndMember(sender, sleeper);
  auto reader = Player(3);
  ASSERT_EQ(reader->Enter(room, "", 3), 0);
  const std::string data = CRoomTestClient::GameMessage(1, 7, -1, std::string(60000, 'x'));
  // The sleeper never reads: the kernel's buffers fill, then the server's,
  // and the room hears that it was lost.
  CRoomTestClient::SFrame lost;
  int sent = 0;
  // Sending stops once the 207 arrives. The bound of 2000 only ends a failing run, which is why
  // the count is checked to be below it.
  for (; sent < 2000 && lost.id == 0; ++sent) {
    sender->SendBytes(CRoomTestClient::ToAll(data));
    // The reader takes one relay for each one sent, so its own output does not pile up as the
    // sleeper's does. A 207 met on the way is kept and reading goes on to the 210.
    for (CRoomTestClient::SFrame frame = reader->Next(); frame.id != 0; frame = reader->Next()) {
      if (frame.id == 207) lost = frame;
      if (frame.id != 210) continue;
      EXPECT_EQ(frame.body.size(), data.size());
      break;
    }
  }
  EXPECT_LT(sent, 2000);
  EXPECT_EQ(lost.U32(0), 2u);
  // The reason byte follows three 32-bit fields, hence offset 12; 1 is a lost connection.
  EXPECT_EQ(lost.U8(12), 1);
  const std::string peer = "127.0.0.1:" + std::to_string(sleeper->LocalPort());
  // The cap given above, 256 << 10, is the 262144 in this line.
  EXPECT_NE(Log().find(peer + " closed: does not read its output: over 262144 bytes waiting"), std::string::npos)
      << Log();
}

TEST_F(RoomServerBadInputTest, ConnectionsPastTheLimitWaitForAPlace) {
  StartRoomServer(64, CRoomServer::SSettings().outputCap, 2);
  auto first = Player(1);
  auto second = Player(2);
  // The third's handshake completes in the backlog; nothing serves it yet.
  auto third = Connect();
  ASSERT_TRUE(third->Connected());
  // Sent by hand because Login would expect an answer, and none comes until a place is free.
  third->Send(101, CRoomTestClient::U32(3) + CRoomTestClient::U32(1));
  EXPECT_TRUE(third->Quiet(300));
  EXPECT_NE(Log().find("room server: not accepting for now: at 2 connections"), std::string::npos) << Log();
  // Dropping this client frees a place; the login already sent is then answered without being sent
  // again.
  first.reset();
  const CRoomTestClient::SFrame login = third->WaitFor(201);
  EXPECT_EQ(login.U32(0), 3u);
  EXPECT_EQ(login.U8(4), 0);
  EXPECT_EQ(second->Login(5), 1) << "still served: logged in already";
}

}  // namespace
