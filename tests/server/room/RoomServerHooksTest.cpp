// The room server's test hooks, which the client's tests lean on: members
// without a socket, injected notices, scripted answers, raw bytes, closing
// with FIN or RST, and the log of every frame.
#include <gtest/gtest.h>

#include "RoomServerFixture.h"

namespace {

// Exercises the hooks through which a test steers the server from inside the process, checking
// each one by what a real socket client sees or by what the hooks report back. Connections are
// addressed by the client's local port and virtual members by their PSID. Work sent over a socket
// is finished by the server in its own time, so a test waits for a frame or polls before it reads
// a hook's record.
class RoomServerHooksTest : public RoomServerFixture {};

TEST_F(RoomServerHooksTest, AVirtualMemberTakesRelaysAndSpeaksToTheRoom) {
  auto real = Player(1);
  const uint32_t room = real->Create("Depot");
  ASSERT_TRUE(Hooks().AddVirtualMember(room, 50));
  EXPECT_FALSE(Hooks().AddVirtualMember(room, 50)) << "a PSID online twice";
  EXPECT_FALSE(Hooks().AddVirtualMember(room + 1, 51)) << "an unknown room";
  const CRoomTestClient::SFrame entered = real->WaitFor(206);
  EXPECT_EQ(entered.U32(1), 50u);
  EXPECT_EQ(entered.U8(110), 1) << "Red, against the Blue creator";

  const std::string data = CRoomTestClient::GameMessage(1, 201, 9, "hit");
  real->SendBytes(CRoomTestClient::ToPlayer(50, data));
  real->SendBytes(CRoomTestClient::ToAll(data));
  real->Send(100, "");  // a heart-beat behind them: both relays are done once it is logged
  // A virtual member has no socket to wait on, so its record is polled, up to 200 times with a 5
  // ms pause spent listening on the real client.
  for (int i = 0; i < 200 && Hooks().VirtualFrames(50).size() < 3; ++i) real->Quiet(5);
  const std::vector<std::string> frames = Hooks().VirtualFrames(50);
  ASSERT_EQ(frames.size(), 3u);
  // Entry 0 was recorded before the relays. The one sent to a single player and the one sent to
  // all arrive as the same 210 frame, with no trace of the addressing.
  EXPECT_EQ(frames[1], CRoomTestClient::Frame(210, data));
  EXPECT_EQ(frames[2], CRoomTestClient::Frame(210, data));

  const std::string team = CRoomTestClient::U32(50) + std::string{'\x02', '\x01'};
  ASSERT_TRUE(Hooks().InjectFromVirtual(50, 212, team));
  const CRoomTestClient::SFrame injected = real->Next();
  EXPECT_EQ(injected.id, 212);
  EXPECT_EQ(injected.body, team);
  // The hook refuses some message ids even for a virtual member, 204 among them.
  EXPECT_FALSE(Hooks().InjectFromVirtual(50, 204, ""));
  EXPECT_FALSE(Hooks().InjectFromVirtual(1, 210, data)) << "a real client";
}

TEST_F(RoomServerHooksTest, ScriptedRepliesRawBytesAndTheFrameLog) {
  // Connected but not logged in, because the script has to be in place before the 101 goes out.
  auto client = Connect();
  const std::string refused = CRoomTestClient::Frame(201, CRoomTestClient::U32(1) + '\x01');
  // One 101 draws both copies: Login reads the first and the Next after it reads the second.
  Hooks().ScriptReply(client->LocalPort(), 101, refused + refused);
  EXPECT_EQ(client->Login(1), 1);
  EXPECT_EQ(client->Next().body, CRoomTestClient::U32(1) + '\x01');
  uint8_t result = 0;
  EXPECT_EQ(client->Create("Depot", "", 3, 12, &result), ~0u);
  EXPECT_EQ(result, 1) << "the script stood in: the server never logged it in";

  // Length 5 covers the id 0xD1 = 209 and three body bytes; with the four length bytes that makes
  // 9.
  const std::string raw("\x05\x00\x00\x00\xD1\x00\x07\x00\x09", 9);
  ASSERT_TRUE(Hooks().SendRaw(client->LocalPort(), raw));
  const CRoomTestClient::SFrame rawFrame = client->Next();
  EXPECT_EQ(rawFrame.id, 209);
  EXPECT_EQ(rawFrame.body, std::string("\x07\x00\x09", 3));

  const std::vector<IRoomTestHooks::SFrame> log = Hooks().FrameLog();
  const std::string login("\x0A\x00\x00\x00\x65\x00\x01\x00\x00\x00\x01\x00\x00\x00", 14);
  std::string seen;
  int64_t last = 0;
  for (const IRoomTestHooks::SFrame& frame : log) {
    EXPECT_EQ(frame.peerPort, client->LocalPort());
    // Equal stamps are allowed, since two frames can fall in the same microsecond.
    EXPECT_GE(frame.microseconds, last);
    last = frame.microseconds;
    seen += (frame.incoming ? "<" : ">") + std::to_string(frame.id) + ":" + std::to_string(frame.length) + " ";
    if (frame.incoming && frame.id == 101) {
      EXPECT_EQ(frame.bytes, login);
    }
    if (frame.id == 209) {
      EXPECT_EQ(frame.bytes, raw);
    }
  }
  // Lengths count the id but not the length field: the 103 is 2 + 14 + two 32-byte texts = 80.
  // Both scripted replies and the raw frame are logged like ordinary output.
  EXPECT_EQ(seen, "<101:10 >201:7 >201:7 <103:80 >203:13 >209:5 ");
  // A limit of zero also empties what was already kept.
  Hooks().KeepFrameLog(0);
  EXPECT_TRUE(Hooks().FrameLog().empty());

  // A script for every connection, for clients whose port a test does not know.
  Hooks().ScriptReply(0, 105, CRoomTestClient::Frame(205, CRoomTestClient::U16(0)));
  auto other = Connect();
  // The heart-beat draws no answer, so the first frame read below belongs to the 105.
  other->Send(100, "");
  other->Send(105, "");
  EXPECT_EQ(other->Next().body, CRoomTestClient::U16(0)) << "not logged in: the server itself would not answer";
  // The ports are expected in the order of connecting.
  EXPECT_EQ(Hooks().ConnectionPorts(), (std::vector<uint16_t>{client->LocalPort(), other->LocalPort()}));
}

TEST_F(RoomServerHooksTest, ClosingWithFinOrResetTakesThePlayerOutOfItsRoom) {
  auto host = Player(1);
  const uint32_t room = host->Create("Depot");
  for (const bool reset : {false, true}) {
    // A different PSID each round lets the 207 show which guest it is about.
    auto guest = Player(reset ? 3 : 2);
    ASSERT_EQ(guest->Enter(room), 0);
    host->WaitFor(206);
    ASSERT_TRUE(Hooks().CloseConnection(guest->LocalPort(), reset));
    EXPECT_TRUE(guest->WaitClosed());
    EXPECT_EQ(guest->WasReset(), reset);
    const CRoomTestClient::SFrame left = host->WaitFor(207);
    EXPECT_EQ(left.U32(0), reset ? 3u : 2u);
    EXPECT_EQ(left.U8(12), 1) << "connection lost";
    // The host has already heard of the loss, so the port no longer names a connection and the
    // hook returns false.
    EXPECT_FALSE(Hooks().CloseConnection(guest->LocalPort(), reset));
  }
}

}  // namespace
