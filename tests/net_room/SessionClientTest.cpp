// The session client against scripted server frames: most tests write the
// frames straight into its receive ring and read what it sends from its
// send ring; one talks to a scripted peer over a loopback socket.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <thread>

#include "net/CCacheBuffer.h"
#include "net/room/CSessionClient.h"
#include "net_room/SessionRings.h"
#include "net/room/SocketLog.h"
#include "net/room/messages/SSessionBlock.h"
#include "net/room/messages/_MSG_S2C_EXIT_SESSION.h"
#include "net/room/messages/_MSG_S2C_SESSION_INFO.h"
#include "net_room/NetConnectPeer.h"
#include "support/Quietly.h"
#include "support/RoomGoldenFrames.h"
#include "support/TempFolder.h"

using room_golden::Bytes;

namespace {

constexpr uint32_t kMe = 7;
constexpr uint32_t kOther = 8;

// Bytes as the receiver would have appended them.
void FeedTo(CSessionClient& client, const Bytes& bytes) { FeedSessionClient(client, bytes); }

// ASSERT_TRUE leaves only this helper. A test that calls it goes on after a failed login, with the
// failure recorded.
void LogInTo(CSessionClient& client) {
  FeedTo(client, room_golden::LoginReply(kMe, 0));
  client.Update(0.0f);
  ASSERT_TRUE(client.IsLoggedIn());
}

// The peer's next frame from the client that is not a heart-beat; empty
// when none comes in time.
Bytes NextFrame(CNetConnectPeer& peer) {
  // Loops because heart-beats may arrive between the frames a test waits for.
  for (;;) {
    Bytes head, rest;
    if (!peer.Receive(4, &head)) return {};
    // The length is little-endian. The top byte is cast first, since shifting an int of 0x80 or
    // more by 24 bits would not fit its sign.
    const uint32_t length = head[0] | head[1] << 8 | head[2] << 16 | uint32_t(head[3]) << 24;
    // The length includes the 2-byte id, so less than 2 cannot be a frame. 1,024 is a bound of
    // this helper alone; a longer frame returns empty, just as a missing one does.
    if (length < 2 || length > 1024 || !peer.Receive(length, &rest)) return {};
    if (rest[0] == CNetConnect::kHeartBeatId && rest[1] == 0) continue;
    // Puts the head back in front, so the result can be compared with a whole golden frame.
    head.insert(head.end(), rest.begin(), rest.end());
    return head;
  }
}

}  // namespace

// Notes what a 302's default handler leaves in the ring; told to, reads
// past its frame as a faulty handler of the game's could.
class CInfoProbe : public CSessionClient {
 public:
  // Stays at 0xFFFFFFFF until a 302 has been handled, so 0 means that the ring was really empty.
  uint32_t m_uLeftAfterInfo = 0xFFFFFFFF;
  // How many bytes to read past the frame; 0 reads none, and more than 16 counts as 16.
  uint32_t m_uOverRead = 0;
  bool m_bLeaveOnExit = false;

 protected:
  // As the game's exit handler does.
  void OnExitSession(_MSG_S2C_EXIT_SESSION& message) override {
    // The base handler goes first, so the client has already left the session when Disconnect is
    // called from inside the dispatch.
    CSessionClient::OnExitSession(message);
    if (m_bLeaveOnExit) Disconnect();
  }
  void OnSessionInfo(_MSG_S2C_SESSION_INFO& message) override {
    CSessionClient::OnSessionInfo(message);
    // Noted before the extra read below, so the count shows what the base handler alone has left.
    m_uLeftAfterInfo = GetRecvBuffer()->GetCount();
    uint8_t extra[16];
    if (m_uOverRead > 0) Read(extra, m_uOverRead < sizeof extra ? m_uOverRead : uint32_t(sizeof extra));
  }
};

class SessionClientTest : public testing::Test {
 protected:
  void SetUp() override { SetSocketLogLevel(0); }
  void TearDown() override { SetSocketLogLevel(1); }

  void Feed(const Bytes& frame) { FeedTo(m_Client, frame); }
  // Feeds and dispatches one frame. Tests that need several frames in one Update call Feed for
  // each and then Update themselves.
  void Receive(const Bytes& frame) {
    Feed(frame);
    m_Client.Update(0.0f);
  }
  // Takes the bytes out of the send ring, so each call gives only what was sent since the last
  // one.
  Bytes Sent() { return TakeSessionClientSent(m_Client); }
  void LogIn() { LogInTo(m_Client); }
  // The login comes first because a session is only entered by a logged-in player. The client is
  // then in slot 2 of session 41, and nothing has been sent.
  void EnterSession() {
    LogIn();
    Receive(room_golden::CreateReply(0, 2, 41, 1));
    ASSERT_TRUE(m_Client.IsInSession());
  }

  CInfoProbe m_Client;
};

// The current directory moved into a fresh folder for the test's
// "Socket.log".
class SessionClientLogTest : public SessionClientTest {
 protected:
  void SetUp() override {
    SessionClientTest::SetUp();
    // With a null buffer getcwd allocates the text itself, so it has to be freed once it is
    // copied.
    char* here = getcwd(nullptr, 0);
    m_Home = here != nullptr ? here : ".";
    free(here);
    ASSERT_EQ(chdir(m_Folder.path().c_str()), 0);
  }
  void TearDown() override {
    // Goes back before m_Folder is destroyed, so the process does not stay in the test's folder.
    EXPECT_EQ(chdir(m_Home.c_str()), 0);
    SessionClientTest::TearDown();
  }
  // Gives an empty text both for an empty log and for one that does not exist yet.
  std::string LogText() {
    std::ifstream file(m_Folder / "Socket.log");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  TempFolder m_Folder{"socket-log"};
  std::string m_Home;
};

TEST_F(SessionClientTest, SendsMakeTheGoldenFrames) {
  // Sending a login does not log the client in; only the reply does. EnterSession can therefore
  // still start with its own login reply.
  EXPECT_EQ(m_Client.Login(1), 1);
  EXPECT_EQ(Sent(), room_golden::LoginPsid1());
  EnterSession();
  const uint8_t data[] = {0xAA, 0xBB, 0xCC};
  EXPECT_EQ(m_Client.SendToPlayerAll(data, 3), 1);
  EXPECT_EQ(Sent(), room_golden::SendToAllAABBCC());
  EXPECT_EQ(m_Client.ModifySessionMapId(0x0203), 1);
  EXPECT_EQ(Sent(), room_golden::U16Notice(116, 0x0203));
  const Bytes big(CSessionClient::kMaxRelayData, 0x5A);
  EXPECT_EQ(m_Client.SendToPlayer(kOther, big.data(), static_cast<uint16_t>(big.size())), 1);
  // 6 bytes of head, then 4 of target id and 2 of data length, then the data.
  EXPECT_EQ(Sent().size(), 6u + 6u + big.size());
}

TEST_F(SessionClientTest, AFrameTheSendRingCannotHoldIsNotCountedAsSent) {
  CCacheBuffer* ring = m_Client.GetSendBuffer();
  // Leaves 10 bytes free, and a login frame needs 14.
  const Bytes filler(ring->GetCapacity() - 10, 0);
  ring->Lock();
  ASSERT_GT(ring->Write(filler.data(), static_cast<uint32_t>(filler.size())), 0);
  ring->Unlock();
  EXPECT_EQ(m_Client.Login(1), 0);
  // None of the 14 bytes went in, not even the 10 that had room. Taking the filler out here also
  // makes space for the second login.
  EXPECT_EQ(Sent().size(), filler.size()) << "the frame went in cut";
  EXPECT_EQ(m_Client.Login(1), 1);
  EXPECT_EQ(Sent(), room_golden::LoginPsid1());
}

TEST_F(SessionClientTest, CreateSessionMakesTheGoldenFrame) {
  LogIn();
  // The same values as the creation message in RoomProtocolTest, so the call and the message are
  // held to one golden frame.
  EXPECT_EQ(m_Client.CreateSession("Depot", "", 0x0105, 2, 3, 1, 0xC3, 8, 7), 1);
  EXPECT_EQ(Sent(), room_golden::CreateSessionMaskC3Version7());
}

TEST_F(SessionClientTest, TheSessionStateRefusesSendsItDoesNotAllow) {
  const uint8_t data[] = {1};
  CSessionClient& c = m_Client;
  struct SCase {
    const char* name;
    int state;  // 0 connected, 1 logged in, 2 in a session
    std::function<int()> send;
  };
  // Each case names the state it starts from. The last one is inside a session, where relays are
  // allowed, so only the null data can be the reason for its refusal.
  const std::vector<SCase> cases = {
      {"login while logged in", 1, [&] { return c.Login(1); }},
      {"login inside a session", 2, [&] { return c.Login(1); }},
      {"list before login", 0, [&] { return c.EnumSessions(); }},
      {"create before login", 0, [&] { return c.CreateSession("a", "", 1, 0, 3, 1, 0xC0, 8, 1); }},
      {"create inside a session", 2, [&] { return c.CreateSession("a", "", 1, 0, 3, 1, 0xC0, 8, 1); }},
      {"enter inside a session", 2, [&] { return c.EnterSession(41, ""); }},
      {"destroy outside", 1, [&] { return c.DestroySession(41); }},
      {"exit outside", 1, [&] { return c.ExitSession(); }},
      {"name outside", 1, [&] { return c.ModifySessionName("b"); }},
      {"password outside", 1, [&] { return c.ModifySessionPassword("b"); }},
      {"settings outside", 1, [&] { return c.ModifySessionSettings(3); }},
      {"status outside", 1, [&] { return c.ModifySessionStatus(2); }},
      {"level outside", 1, [&] { return c.ModifySessionMapId(2); }},
      {"team outside", 1, [&] { return c.ModifyPlayerTeamColor(1); }},
      {"state outside", 1, [&] { return c.ModifyPlayerStateInRoom(2); }},
      {"to one outside", 1, [&] { return c.SendToPlayer(kOther, data, 1); }},
      {"to all outside", 1, [&] { return c.SendToPlayerAll(data, 1); }},
      {"filtered outside", 1, [&] { return c.SendToPlayerFilterAll(data, 1, 16); }},
      {"to one before login", 0, [&] { return c.SendToPlayer(kOther, data, 1); }},
      {"relay without its data", 2, [&] { return c.SendToPlayerAll(nullptr, 4); }},
  };
  for (const SCase& test : cases) {
    // Puts back whatever state the case before left. The steps then build on each other: state 2
    // needs the login of state 1 as well.
    m_Client.Disconnect();
    if (test.state >= 1) LogIn();
    if (test.state >= 2) Receive(room_golden::CreateReply(0, 2, 41, 1));
    EXPECT_EQ(test.send(), 0) << test.name;
    // Returning 0 is not enough; a refused send must not leave bytes in the ring either.
    EXPECT_TRUE(Sent().empty()) << test.name;
  }
}

TEST_F(SessionClientTest, RepliesMoveTheSessionState) {
  Receive(room_golden::LoginReply(kMe, 1));
  EXPECT_FALSE(m_Client.IsLoggedIn()) << "a refused login";
  // The id in a refused reply is not taken over.
  EXPECT_EQ(m_Client.GetPlayerId(), -1);
  Receive(room_golden::LoginReply(kMe, 0));
  EXPECT_TRUE(m_Client.IsLoggedIn());
  EXPECT_EQ(m_Client.GetPlayerId(), int32_t(kMe));
  // A result other than 0 leaves the client logged in and outside, so the next creation can
  // succeed.
  Receive(room_golden::CreateReply(11, 2, 41, 1));
  EXPECT_FALSE(m_Client.IsInSession()) << "a refused creation";
  Receive(room_golden::CreateReply(0, 2, 41, 1));
  EXPECT_TRUE(m_Client.IsInSession());
  EXPECT_EQ(m_Client.GetSlotIndex(), 2);
  EXPECT_EQ(m_Client.GetSessionId(), 41u);

  // Another player's entry and departure leave this client where it is.
  const Bytes block = room_golden::SessionBlock(kMe, kMe, "Depot", "", 5, 8, 2);
  // The reply has result 0, but its player id is not this client's, so slot 3 and session 99 are
  // not taken over.
  Receive(room_golden::EnterReply(0, kOther, 3, 99, block, 2));
  Receive(room_golden::ExitNotice(kOther, kMe, kMe, 0));
  EXPECT_TRUE(m_Client.IsInSession());
  EXPECT_EQ(m_Client.GetSlotIndex(), 2);
  EXPECT_EQ(m_Client.GetSessionId(), 41u);
  EXPECT_EQ(m_Client.GetFlags(), CSessionClient::kFlagLoggedIn | CSessionClient::kFlagInSession);

  // The first id is the player who leaves. Now it is this client, and slot and session go back to
  // their empty values.
  Receive(room_golden::ExitNotice(kMe, kOther, kOther, 0));
  EXPECT_FALSE(m_Client.IsInSession());
  EXPECT_EQ(m_Client.GetSlotIndex(), CSessionClient::kNoSlot);
  EXPECT_EQ(m_Client.GetSessionId(), CSessionClient::kNoSession);
  Receive(room_golden::EnterReply(10, kMe, 4, 99, block, 2));
  EXPECT_FALSE(m_Client.IsInSession()) << "a wrong password";
  Receive(room_golden::EnterReply(0, kMe, 4, 99, block, 2));
  EXPECT_TRUE(m_Client.IsInSession());
  EXPECT_EQ(m_Client.GetSessionId(), 99u);
  // A 204 has no body and so names no player. It ends the session but not the login.
  Receive(room_golden::Frame(204, {}));
  EXPECT_FALSE(m_Client.IsInSession());
  EXPECT_TRUE(m_Client.IsLoggedIn());
}

TEST_F(SessionClientTest, HostAndOwnerNoticesGiveAndTakeTheRoles) {
  EnterSession();
  // 300 names the host and 301 the owner. The client compares the id with its own to set or clear
  // the matching flag.
  Receive(room_golden::U32Notice(300, kMe));
  Receive(room_golden::U32Notice(301, kMe));
  EXPECT_EQ(m_Client.GetHostId(), int32_t(kMe));
  EXPECT_EQ(m_Client.GetOwnerId(), int32_t(kMe));
  EXPECT_EQ(m_Client.GetFlags() & (CSessionClient::kFlagHost | CSessionClient::kFlagOwner),
            CSessionClient::kFlagHost | CSessionClient::kFlagOwner);
  // The roles pass to another player.
  Receive(room_golden::U32Notice(300, kOther));
  EXPECT_EQ(m_Client.GetHostId(), int32_t(kOther));
  // Only the host flag goes. Being owner is a separate role and stays.
  EXPECT_EQ(m_Client.GetFlags() & CSessionClient::kFlagHost, 0u);
  EXPECT_NE(m_Client.GetFlags() & CSessionClient::kFlagOwner, 0u);
  // Out of the session the client holds no role.
  Receive(room_golden::ExitNotice(kMe, kOther, kOther, 1));
  // The owner flag still held before the exit is cleared together with the in-session flag.
  EXPECT_EQ(m_Client.GetFlags(), uint32_t(CSessionClient::kFlagLoggedIn));
  // A flags word replaces everything.
  Receive(room_golden::SetFlags(CSessionClient::kFlagLoggedIn | CSessionClient::kFlagInSession));
  // The flag alone decides: the client counts as inside again without a creation or entry reply.
  EXPECT_TRUE(m_Client.IsInSession());
}

TEST_F(SessionClientTest, OneUpdateDispatchesABatchInOrderPastUnknownIds) {
  LogIn();
  Feed(room_golden::SetFlags(CSessionClient::kFlagLoggedIn | CSessionClient::kFlagHost));
  // An id without a handler is passed over by its length, 5 body bytes here, so the frames behind
  // it are still found.
  Feed(room_golden::Frame(999, {1, 2, 3, 4, 5}));
  Feed(room_golden::Relay({9, 9, 9}));
  Feed(room_golden::SetFlags(CSessionClient::kFlagLoggedIn | CSessionClient::kFlagOwner));
  m_Client.Update(0.0f);
  // The second flags word replaces the first. With the order reversed, the host flag would be left
  // instead of the owner flag.
  EXPECT_EQ(m_Client.GetFlags(), CSessionClient::kFlagLoggedIn | CSessionClient::kFlagOwner);
  // The relay's data is gone as well, although no handler here reads it.
  EXPECT_EQ(m_Client.GetRecvBuffer()->GetCount(), 0u);
}

TEST_F(SessionClientTest, ASessionInfoHandlerLeavesNothingOfItsFrame) {
  const Bytes next = room_golden::LoginReply(kMe, 0);
  Feed(room_golden::Frame(302, room_golden::SessionBlock(kMe, kMe, "Depot", "", 5, 8, 2)));
  Feed(next);
  m_Client.Update(0.0f);
  // Only the 11 bytes of the login reply are left, so the handler has read its 100-byte block to
  // the end.
  EXPECT_EQ(m_Client.m_uLeftAfterInfo, next.size());
  EXPECT_TRUE(m_Client.IsLoggedIn());
}

TEST_F(SessionClientTest, NoHandlerReadsIntoTheFramesBehindItsOwn) {
  // A login reply cut to 3 bytes would take its result and the next
  // frame's head: it is not read at all, and the frame behind it parses.
  Feed(room_golden::Frame(201, {kOther, 0, 0}));
  Feed(room_golden::LoginReply(kMe, 0));
  m_Client.Update(0.0f);
  // Had the cut reply been filled up from the frame behind it, the id would not be this one and
  // that frame could not be parsed.
  EXPECT_EQ(m_Client.GetPlayerId(), int32_t(kMe));

  // A handler that reads past its frame: what is behind it cannot be cut
  // into frames again and is dropped; the connection's stream is whole.
  m_Client.m_uOverRead = 8;
  // The extra 8 bytes come out of the 10-byte host notice, so the 2 bytes left of it no longer
  // start with a length.
  Feed(room_golden::Frame(302, room_golden::SessionBlock(kMe, kMe, "Depot", "", 5, 8, 2)));
  Feed(room_golden::U32Notice(300, kMe));
  Feed(room_golden::U32Notice(301, kMe));
  m_Client.Update(0.0f);
  EXPECT_EQ(m_Client.GetRecvBuffer()->GetCount(), 0u);
  // The owner notice was whole, but nothing tells where it starts any more, so it is dropped with
  // the rest.
  EXPECT_EQ(m_Client.GetOwnerId(), -1);
  // The bytes came in correctly and a handler caused the loss, so the connection stays open
  // without the error flag.
  EXPECT_FALSE(m_Client.HasError());
  m_Client.m_uOverRead = 0;
  Receive(room_golden::U32Notice(301, kMe));
  EXPECT_EQ(m_Client.GetOwnerId(), int32_t(kMe));
}

TEST_F(SessionClientTest, AHandlerThatDisconnectsEndsTheDispatch) {
  EnterSession();
  m_Client.m_bLeaveOnExit = true;
  Feed(room_golden::ExitNotice(kMe, kOther, kOther, 0));
  // Waits behind the exit and must not be dispatched once the exit handler has disconnected.
  Feed(room_golden::U32Notice(300, kMe));
  const std::string log = Quietly([&] { m_Client.Update(0.0f); });
  // Disconnecting empties the ring during the dispatch. That must not be taken for a handler that
  // read too much, so the usual message for it must not appear.
  EXPECT_EQ(log.find("read past"), std::string::npos) << log;
  EXPECT_EQ(m_Client.GetRecvBuffer()->GetCount(), 0u);
  EXPECT_EQ(m_Client.GetHostId(), -1);
  EXPECT_FALSE(m_Client.IsLoggedIn());
  EXPECT_FALSE(m_Client.HasError());
}

TEST_F(SessionClientTest, ALongSessionListKeepsItsBoundAndTheNextFrameParses) {
  LogIn();
  // 2,000 blocks announced, as many as a frame can carry sent (1,300: a
  // length of 130,004), past the list's 1,024.
  std::vector<Bytes> blocks;
  for (uint32_t i = 0; i < 1300; ++i) blocks.push_back(room_golden::SessionBlock(i, i, "r", "", 1, 8, 1));
  Feed(room_golden::EnumReply(blocks, 2000));
  Feed(room_golden::U32Notice(300, kMe));
  m_Client.Update(0.0f);
  ASSERT_EQ(m_Client.GetSessionCount(), CSessionClient::kMaxSessions);
  EXPECT_EQ(SSessionBlock::FromBytes(m_Client.GetSessionBlock(1023)).m_uHostId, 1023u);
  // Asking for the block at the count gives null, not a pointer past the list.
  EXPECT_EQ(m_Client.GetSessionBlock(1024), nullptr);
  // 1,300 - 1,024 = 276 blocks are not kept. They must still be skipped for this notice to be
  // read.
  EXPECT_EQ(m_Client.GetHostId(), int32_t(kMe));
  EXPECT_FALSE(m_Client.HasError());

  // A new list replaces the old one, even when it is empty.
  Receive(room_golden::EnumSessionsEmpty());
  EXPECT_EQ(m_Client.GetSessionCount(), 0);
}

TEST_F(SessionClientTest, AFrameThatCannotBeWholeClosesTheConnectionWithTheErrorFlag) {
  struct SCase {
    const char* name;
    Bytes bytes;
  };
  // With the 4 length bytes in front this would be 131,073 bytes, one more than 1 << 17.
  Bytes huge = {0xFD, 0xFF, 0x01, 0x00, 0xC9, 0x00};  // 131,069
  // Length 1 has no room for the 2-byte id. For 0xFFFFFFFF, adding the 4 length bytes in 32 bits
  // would wrap to 3, so a check on that sum would let it pass. The cut head takes the first byte
  // of the frame fed behind it, a 7, as its top byte and becomes 0x07000007.
  const std::vector<SCase> cases = {
      {"length 0", {0, 0, 0, 0, 0xC9, 0}},
      {"length 1", {1, 0, 0, 0, 0xC9, 0, 0}},
      {"length past the ring", huge},
      {"length 0xFFFFFFFF", {0xFF, 0xFF, 0xFF, 0xFF, 0xC9, 0, 1, 2}},
      {"a body the ring does not hold", {0x20, 0, 0, 0, 0xC9, 0, 1, 2, 3}},
      {"a cut head", {7, 0, 0}},
  };
  for (const SCase& test : cases) {
    // A client of its own for each case, so an error flag can only come from that case's bytes.
    auto client = std::make_unique<CSessionClient>();
    LogInTo(*client);
    ASSERT_FALSE(client->HasError());
    FeedTo(*client, test.bytes);
    // A good frame behind the bad one. It must not be dispatched, and it does not complete the
    // announced 32 bytes either: 5 + 11 are only 16.
    FeedTo(*client, room_golden::LoginReply(kOther, 0));
    client->Update(0.0f);
    EXPECT_TRUE(client->HasError()) << test.name;
    EXPECT_FALSE(client->IsConnected()) << test.name;
    EXPECT_FALSE(client->IsLoggedIn()) << test.name;
    EXPECT_EQ(client->GetRecvBuffer()->GetCount(), 0u) << test.name;
  }
}

TEST_F(SessionClientTest, DisconnectPutsTheSessionStateBack) {
  EnterSession();
  Receive(room_golden::U32Notice(300, kMe));
  // With a host and a one-entry list in place, the checks below see these values really go back
  // and not just stay at their defaults.
  Receive(room_golden::EnumReply({room_golden::SessionBlock(1, 1, "a", "", 1, 8, 1)}, 1));
  ASSERT_EQ(m_Client.GetSessionCount(), 1);
  m_Client.Disconnect();
  EXPECT_EQ(m_Client.GetPlayerId(), -1);
  EXPECT_FALSE(m_Client.IsInSession());
  EXPECT_FALSE(m_Client.IsLoggedIn());
  EXPECT_EQ(m_Client.GetFlags(), 0u);
  EXPECT_EQ(m_Client.GetSlotIndex(), CSessionClient::kNoSlot);
  EXPECT_EQ(m_Client.GetSessionId(), CSessionClient::kNoSession);
  EXPECT_EQ(m_Client.GetHostId(), -1);
  EXPECT_EQ(m_Client.GetOwnerId(), -1);
  EXPECT_EQ(m_Client.GetSessionCount(), 0);
  EXPECT_EQ(m_Client.GetSessionBlock(0), nullptr);
}

// Received frames count whole: head, and the body its handler read in place.
TEST_F(SessionClientTest, TheByteCountersPeriodSwitchesAfterASecondOfFrames) {
  ASSERT_EQ(m_Client.Login(1), 1);
  FeedTo(m_Client, room_golden::LoginReply(kMe, 0));
  // Two steps make 0.8 seconds, less than the period, so both counters still show 0. The third
  // reaches 1.2 and switches them.
  m_Client.Update(0.4f);
  m_Client.Update(0.4f);
  EXPECT_EQ(m_Client.GetSendBytesPerSecond(), 0);
  EXPECT_EQ(m_Client.GetRecvBytesPerSecond(), 0);
  m_Client.Update(0.4f);
  // The sum of the period, not divided by its 1.2 seconds: 14 bytes for the login and 11 for its
  // reply.
  EXPECT_EQ(m_Client.GetSendBytesPerSecond(), 14);
  EXPECT_EQ(m_Client.GetRecvBytesPerSecond(), 11);
}

TEST_F(SessionClientLogTest, SendsAndReceivesWriteTheirLinesByLevel) {
  EnterSession();
  const uint8_t data[] = {1, 2};
  // Raised only after the session is entered, so the log does not hold the lines of the entry.
  SetSocketLogLevel(1);
  EXPECT_EQ(m_Client.SendToPlayer(kOther, data, 2), 1);
  EXPECT_EQ(LogText(), "") << "relays only at level 2";
  EXPECT_EQ(m_Client.ModifySessionSettings(3), 1);
  // regex_match has to cover the whole text, so this also proves that exactly one line was
  // written, the relay's missing one included.
  EXPECT_TRUE(std::regex_match(LogText(), std::regex("\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}\\t"
                                                     "MSG_C2S_MODIFY_SESSION_SETTINGS\\t4\\n")))
      << LogText();

  SetSocketLogLevel(2);
  // The file grows by appending, so the text so far is kept and later lines are found behind it.
  const std::string before = LogText();
  Receive(room_golden::StateInRoom(kOther, 2));
  Receive(room_golden::PasswordNotice("pw"));
  Receive(room_golden::Relay({1, 2, 3}));
  EXPECT_EQ(LogText(), before) << "213, 214 and relayed data write none";
  Receive(room_golden::TeamColor(kOther, 2, 1));
  const std::string added = LogText().substr(before.size());
  EXPECT_TRUE(std::regex_match(added, std::regex(".*\\tMSG_S2C_MODIFY_PLAYER_TEAM_COLOR\\t6\\n"))) << added;

  // A refused send writes no line either.
  Receive(room_golden::ExitNotice(kMe, kOther, kOther, 0));
  // Read again after the exit notice, which may write a line of its own.
  const std::string outside = LogText();
  EXPECT_EQ(m_Client.ModifySessionSettings(3), 0);
  EXPECT_EQ(LogText(), outside);
}

TEST_F(SessionClientTest, FramesTravelThroughALoopbackPeer) {
  CNetConnectPeer peer;
  ASSERT_TRUE(m_Client.Connect("127.0.0.1", peer.Port(), 2));
  ASSERT_TRUE(peer.Accept());
  // Queued by the send, gone once Update kicks the sender.
  ASSERT_EQ(m_Client.Login(kMe), 1);
  m_Client.Update(0.0f);
  Bytes login = room_golden::LoginPsid1();
  // Byte 6 is the first behind the head, the low byte of the PSID. The golden frame has 1 there
  // and zeros above it, so changing this byte is enough.
  login[6] = kMe;
  EXPECT_EQ(NextFrame(peer), login);
  // The peer's answer arrives through the receiver and is dispatched.
  ASSERT_TRUE(peer.Send(room_golden::LoginReply(kMe, 0)));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The receiver works beside this thread, so the reply's arrival is waited for, 5 seconds at
  // most. Update has to run in each round, because it does the dispatching.
  while (!m_Client.IsLoggedIn() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    m_Client.Update(0.002f);
  }
  EXPECT_TRUE(m_Client.IsLoggedIn());
  EXPECT_EQ(m_Client.GetPlayerId(), int32_t(kMe));
  // Allowed only after the login above; before it, the call would return 0 and send nothing.
  ASSERT_EQ(m_Client.EnumSessions(), 1);
  m_Client.Update(0.0f);
  EXPECT_EQ(NextFrame(peer), room_golden::Frame(105, {}));
  m_Client.Disconnect();
}
