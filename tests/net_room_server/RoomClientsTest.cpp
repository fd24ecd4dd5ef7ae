// The game's session clients against zorvo-server's room server in this
// process: logins, rooms, relays, a host that leaves, a peer that dies, and
// the bytes the server saw on the wire.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/room/CSessionClient.h"
#include "net/room/SocketLog.h"
#include "net/room/messages/_MSG_S2C_CREATE_SESSION.h"
#include "net/room/messages/_MSG_S2C_ENTER_SESSION.h"
#include "net/room/messages/_MSG_S2C_EXIT_SESSION.h"
#include "net/room/messages/_MSG_S2C_MODIFY_PLAYER_STATE_IN_ROOM.h"
#include "net/room/messages/_MSG_S2C_SESSION_HOST.h"
#include "net/room/messages/_MSG_S2C_SESSION_OWNER.h"
#include "server/CServerLog.h"
#include "server/room/CRoomServer.h"
#include "support/RoomGoldenFrames.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint8_t kTeamRed = 1;
constexpr uint8_t kTeamBlue = 2;
constexpr uint16_t kSettingPassword = 1u << 3;
constexpr uint8_t kStateLoading = 3;
constexpr uint8_t kStateGaming = 4;
// A game message id the server lets any member send.
constexpr uint16_t kAnyoneMessage = 7;

std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, because a plain char may be negative from 0x80 up and would then index outside the
  // digits. 0xC3 gives 12 and 3, so "C3".
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

std::string Hex(const room_golden::Bytes& bytes) { return Hex(std::string(bytes.begin(), bytes.end())); }

// The game's room client, noting what the server told it.
class CRoomPlayer : public CSessionClient {
 public:
  // The workers are stopped while this class is still whole; in the base destructor its vectors
  // would be gone and virtual calls would no longer reach the overrides below.
  ~CRoomPlayer() override { StopWorkers(); }

  // The data of every relayed game message, oldest first.
  std::vector<std::string> m_Relays;
  // Ids of the room notices in the order they came.
  std::vector<uint16_t> m_Notices;
  // This client's own team and the result of its last entry (0xFF: none).
  uint8_t m_uTeam = 0;
  uint8_t m_uEnterResult = 0xFF;
  int m_nStateNotices = 0;

 protected:
  void OnRelayData(uint32_t bodySize) override {
    // An empty body is noted as an empty string, so m_Relays counts that relay too.
    std::string data(bodySize, '\0');
    if (bodySize > 0) Read(&data[0], bodySize);
    m_Relays.push_back(data);
  }
  void OnCreateSession(_MSG_S2C_CREATE_SESSION& message) override {
    CSessionClient::OnCreateSession(message);
    if (message.m_uResult == 0) m_uTeam = message.m_uTeam;
  }
  void OnEnterSession(_MSG_S2C_ENTER_SESSION& message) override {
    CSessionClient::OnEnterSession(message);
    // Entries of other players are handled by the base class alone. Without this check a later
    // member's entry would overwrite this client's own team and result.
    if (static_cast<int32_t>(message.m_uPlayerId) != GetPlayerId()) return;
    m_uEnterResult = message.m_uResult;
    if (message.m_uResult == 0) m_uTeam = message.m_uTeam;
  }
  void OnModifyPlayerStateInRoom(_MSG_S2C_MODIFY_PLAYER_STATE_IN_ROOM& message) override {
    CSessionClient::OnModifyPlayerStateInRoom(message);
    // Counts a notice whichever player's state it tells of, so a test can wait for the changes of
    // several members through one client.
    ++m_nStateNotices;
  }
  void OnExitSession(_MSG_S2C_EXIT_SESSION& message) override {
    CSessionClient::OnExitSession(message);
    m_Notices.push_back(_MSG_S2C_EXIT_SESSION::kId);
  }
  void OnSessionHost(_MSG_S2C_SESSION_HOST& message) override {
    CSessionClient::OnSessionHost(message);
    m_Notices.push_back(_MSG_S2C_SESSION_HOST::kId);
  }
  void OnSessionOwner(_MSG_S2C_SESSION_OWNER& message) override {
    CSessionClient::OnSessionOwner(message);
    m_Notices.push_back(_MSG_S2C_SESSION_OWNER::kId);
  }
};

// A game message: header {sender, id, target}, then the text.
std::string GameMessage(int32_t sender, int32_t target, const std::string& text, uint16_t id = kAnyoneMessage) {
  // The header takes 4 + 2 + 4 bytes, so "one" makes a message of 13. A target of -1 goes out as
  // 0xFFFFFFFF. This target is part of the message itself, apart from the one handed to
  // SendToPlayer.
  room_golden::Bytes head;
  room_golden::PutU32(head, static_cast<uint32_t>(sender));
  room_golden::PutU16(head, id);
  room_golden::PutU32(head, static_cast<uint32_t>(target));
  return std::string(head.begin(), head.end()) + text;
}

// Runs a server of its own for each test, with clients connected to its port from the same
// process. A test acts through one client, pumps them all until the effect shows, then compares
// what the clients noted with the server's own records.
class RoomClientsTest : public testing::Test {
 protected:
  void SetUp() override {
    SetSocketLogLevel(0);
    std::string error;
    ASSERT_TRUE(m_Server.Start(CRoomServer::SSettings(), error)) << error;
  }
  void TearDown() override {
    // The clients go before the server stops, so their destructors end the workers while the other
    // end is still there.
    m_Players.clear();
    m_Server.Stop();
    SetSocketLogLevel(1);
  }

  // Every client's frames dispatched until the condition holds or the
  // seconds pass.
  bool PumpUntil(const std::function<bool()>& done, double seconds = 3.0) {
    const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                     std::chrono::duration<double>(seconds));
    for (;;) {
      // All clients are updated, not just the one waited for, since one player's action shows in
      // the others' notices. The overrides above run from here on the test's thread, so conditions
      // can read their fields without a lock.
      for (auto& player : m_Players) player->Update(0.0f);
      // Checked ahead of the clock, so a condition that comes true in the last round still counts.
      if (done()) return true;
      if (Clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  CRoomPlayer& Connected() {
    // Each player is held by pointer, so the references given out stay good when the vector grows
    // with later players.
    m_Players.push_back(std::make_unique<CRoomPlayer>());
    CRoomPlayer& player = *m_Players.back();
    EXPECT_TRUE(player.Connect(CRoomServer::kHost, m_Server.Port(), 3));
    return player;
  }
  CRoomPlayer& LoggedIn(uint32_t psid) {
    CRoomPlayer& player = Connected();
    // Login returns before the server has answered; the client counts as logged in only after the
    // reply has been dispatched. The psid then serves as the player id: psid 32 is later found as
    // host id 32.
    EXPECT_EQ(player.Login(psid), 1);
    EXPECT_TRUE(PumpUntil([&] { return player.IsLoggedIn(); })) << psid;
    return player;
  }
  // A room of up to 12 made by a new player; its session id.
  uint32_t Host(CRoomPlayer& player, const char* password = "", uint8_t mask = 0xC3) {
    // Bit 3 tells the server that a password is set: with one the settings are 8 | 3 = 11, without
    // one 3.
    const uint16_t settings = password[0] != '\0' ? kSettingPassword | 3 : 3;
    EXPECT_EQ(player.CreateSession("Depot", password, 2001, 101, settings, 1, mask, 12, 7), 1);
    EXPECT_TRUE(PumpUntil([&] { return player.IsInSession(); }));
    return player.GetSessionId();
  }
  void Enter(CRoomPlayer& player, uint32_t session, const char* password = "") {
    // Cleared first, or the result of an earlier try, such as the 10 for a wrong password, would
    // end the wait before the new answer came.
    player.m_uEnterResult = 0xFF;
    EXPECT_EQ(player.EnterSession(session, password), 1);
    EXPECT_TRUE(PumpUntil([&] { return player.m_uEnterResult != 0xFF; }));
    EXPECT_EQ(player.m_uEnterResult, 0);
    EXPECT_TRUE(player.IsInSession());
  }
  // The server's frames from the connection that logged in as `psid`.
  std::vector<IRoomTestHooks::SFrame> FramesOf(uint32_t psid) {
    // The log is copied once and gone through twice: first for the port the login came from, then
    // for the incoming frames of that port, which include those ahead of the login.
    const std::vector<IRoomTestHooks::SFrame> log = m_Server.TestHooks().FrameLog();
    uint16_t port = 0;
    for (const IRoomTestHooks::SFrame& frame : log) {
      // The psid is matched by its low byte at offset 6 with three zero bytes behind it, so 11 is
      // 0B 00 00 00. Psids must stay below 256: asking for 300 would look for 2C, the login of 44.
      // With several matches the latest port wins.
      if (frame.incoming && frame.id == 101 && frame.bytes.size() >= 10 &&
          static_cast<uint8_t>(frame.bytes[6]) == (psid & 0xFF) && frame.bytes.compare(7, 3, std::string(3, '\0')) == 0)
        port = frame.peerPort;
    }
    std::vector<IRoomTestHooks::SFrame> out;
    for (const IRoomTestHooks::SFrame& frame : log) {
      // Port 0 means no login was found, and the result is then empty.
      if (frame.incoming && port != 0 && frame.peerPort == port) out.push_back(frame);
    }
    return out;
  }

  // The order of these members matters. They are destroyed from the last to the first, so clients
  // go before the server, the server before its log, and the log before the lock and text its
  // callback uses. The lock is there because the server also works on threads of its own.
  std::mutex m_LogLock;
  std::string m_Lines;
  CServerLog m_Log{[this](const std::string& line) {
    std::lock_guard<std::mutex> hold(m_LogLock);
    m_Lines += line + "\n";
  }};
  CRoomServer m_Server{m_Log};
  std::vector<std::unique_ptr<CRoomPlayer>> m_Players;
};

TEST_F(RoomClientsTest, TheRightPasswordEntersAndTeamsAlternate) {
  CRoomPlayer& host = LoggedIn(11);
  const uint32_t session = Host(host, "pw");
  EXPECT_EQ(host.m_uTeam, kTeamBlue);

  CRoomPlayer& second = LoggedIn(12);
  // The call itself succeeds, as the request goes out; the refusal arrives later as the entry's
  // result.
  EXPECT_EQ(second.EnterSession(session, "wrong"), 1);
  ASSERT_TRUE(PumpUntil([&] { return second.m_uEnterResult != 0xFF; }));
  EXPECT_EQ(second.m_uEnterResult, 10);
  EXPECT_FALSE(second.IsInSession());
  EXPECT_EQ(second.GetSessionId(), CSessionClient::kNoSession);

  // The same connection tries again, so a refusal must leave the client able to enter.
  Enter(second, session, "pw");
  CRoomPlayer& third = LoggedIn(13);
  Enter(third, session, "pw");
  CRoomPlayer& fourth = LoggedIn(14);
  Enter(fourth, session, "pw");
  // The host is blue, so the entries go red, blue, red. The second player's refused try must not
  // have shifted that order.
  EXPECT_EQ(second.m_uTeam, kTeamRed);
  EXPECT_EQ(third.m_uTeam, kTeamBlue);
  EXPECT_EQ(fourth.m_uTeam, kTeamRed);
  for (auto& player : m_Players) EXPECT_EQ(player->GetSessionId(), session);
}

TEST_F(RoomClientsTest, RelaysReachExactlyTheirMembers) {
  CRoomPlayer& sender = LoggedIn(21);
  const uint32_t session = Host(sender);
  CRoomPlayer& waiting = LoggedIn(22);
  CRoomPlayer& loading = LoggedIn(23);
  CRoomPlayer& gaming = LoggedIn(24);
  for (CRoomPlayer* player : {&waiting, &loading, &gaming}) Enter(*player, session);
  CRoomPlayer& outsider = LoggedIn(25);
  // The outsider is a member of another room, so this checks that relays stay within their room,
  // not merely that a player without one hears nothing.
  Host(outsider);
  ASSERT_EQ(loading.ModifyPlayerStateInRoom(kStateLoading), 1);
  ASSERT_EQ(gaming.ModifyPlayerStateInRoom(kStateGaming), 1);
  // The states are the server's once their notices reach the sender.
  ASSERT_TRUE(PumpUntil([&] { return sender.m_nStateNotices == 2; }));

  const std::string one = GameMessage(sender.GetPlayerId(), 23, "one");
  const std::string all = GameMessage(sender.GetPlayerId(), -1, "all");
  const std::string battle = GameMessage(sender.GetPlayerId(), -1, "battle");
  const std::string end = GameMessage(sender.GetPlayerId(), -1, "end");
  ASSERT_EQ(sender.SendToPlayer(23, one.data(), static_cast<uint16_t>(one.size())), 1);
  ASSERT_EQ(sender.SendToPlayerAll(all.data(), static_cast<uint16_t>(all.size())), 1);
  ASSERT_EQ(sender.SendToPlayerFilterAll(battle.data(), static_cast<uint16_t>(battle.size()), 16), 1);
  ASSERT_EQ(sender.SendToPlayerAll(end.data(), static_cast<uint16_t>(end.size())), 1);
  // The server keeps one sender's order: behind "end" nothing else comes.
  ASSERT_TRUE(PumpUntil([&] {
    for (CRoomPlayer* player : {&waiting, &loading, &gaming}) {
      if (player->m_Relays.empty() || player->m_Relays.back() != end) return false;
    }
    return true;
  }));
  // The sender and the outsider get no "end" to wait for, so a little more pumping gives a stray
  // relay to them time to show.
  PumpUntil([] { return false; }, 0.1);
  // The waiting player misses "one", addressed to 23, and "battle", which the filter lets through
  // to the loading and gaming players.
  EXPECT_EQ(waiting.m_Relays, (std::vector<std::string>{all, end}));
  EXPECT_EQ(loading.m_Relays, (std::vector<std::string>{one, all, battle, end}));
  EXPECT_EQ(gaming.m_Relays, (std::vector<std::string>{all, battle, end}));
  // A message to all does not come back to its sender.
  EXPECT_TRUE(sender.m_Relays.empty());
  EXPECT_TRUE(outsider.m_Relays.empty());
}

TEST_F(RoomClientsTest, TheEarliestStayerFollowsALeavingHost) {
  CRoomPlayer& host = LoggedIn(31);
  const uint32_t session = Host(host);
  CRoomPlayer& earliest = LoggedIn(32);
  Enter(earliest, session);
  CRoomPlayer& later = LoggedIn(33);
  Enter(later, session);
  ASSERT_NE(host.GetFlags() & CSessionClient::kFlagHost, 0u);
  // Drops what was noted while the room filled, such as the second stayer's entry, so that the
  // comparison below sees the notices of this exit alone.
  earliest.m_Notices.clear();
  later.m_Notices.clear();

  ASSERT_EQ(host.ExitSession(), 1);
  const std::vector<uint16_t> told = {207, 300, 301};
  // The leaver hears of its own exit too.
  EXPECT_TRUE(PumpUntil([&] { return !host.IsInSession(); }));
  // At least three rather than exactly three: a surplus notice then fails the comparison below
  // instead of running out the wait.
  ASSERT_TRUE(PumpUntil([&] { return earliest.m_Notices.size() >= 3 && later.m_Notices.size() >= 3; }));
  EXPECT_EQ(earliest.m_Notices, told);
  EXPECT_EQ(later.m_Notices, told);
  for (CRoomPlayer* stayer : {&earliest, &later}) {
    EXPECT_EQ(stayer->GetHostId(), 32);
    EXPECT_EQ(stayer->GetOwnerId(), 32);
  }
  const uint32_t both = CSessionClient::kFlagHost | CSessionClient::kFlagOwner;
  // The earliest stayer must hold both roles and the later one neither, so a split of host and
  // owner between them would fail.
  EXPECT_EQ(earliest.GetFlags() & both, both);
  EXPECT_EQ(later.GetFlags() & both, 0u);

  // The room is listed until its last member leaves.
  EXPECT_EQ(m_Server.Directory().Rooms().size(), 1u);
  ASSERT_EQ(earliest.ExitSession(), 1);
  ASSERT_EQ(later.ExitSession(), 1);
  EXPECT_TRUE(PumpUntil([&] { return m_Server.Directory().Rooms().empty(); }));
}

TEST_F(RoomClientsTest, GameMessagesTheSenderMayNotSendAreDropped) {
  CRoomPlayer& host = LoggedIn(51);
  const uint32_t session = Host(host);
  CRoomPlayer& member = LoggedIn(52);
  Enter(member, session);
  // Builds the body that names a player. The member is 52, so naming 51 is refused as another's
  // state while naming 52 passes.
  const auto named = [](uint32_t psid) {
    room_golden::Bytes body;
    room_golden::PutU32(body, psid);
    return std::string(body.begin(), body.end());
  };
  struct SCase {
    const char* name;
    bool fromHost;
    uint16_t id;
    std::string body;
    CRelaySenderRules::EVerdict verdict;
  };
  const SCase cases[] = {
      {"room rules by a member", false, 103, "", CRelaySenderRules::NOT_HOST},
      {"room rules by the host", true, 103, "", CRelaySenderRules::PASS},
      {"owner's order by a member", false, 406, "", CRelaySenderRules::NOT_OWNER},
      {"another player's state", false, 404, named(51), CRelaySenderRules::OTHER_PSID},
      {"the sender's own state", false, 404, named(52), CRelaySenderRules::PASS},
  };
  for (const SCase& c : cases) {
    CRoomPlayer& sender = c.fromHost ? host : member;
    CRoomPlayer& receiver = c.fromHost ? member : host;
    // The last case's "end" must go: with the same sender its bytes are identical, and the wait
    // below would end before this case's messages came.
    receiver.m_Relays.clear();
    // The server lives through all the cases and its counts go on, so the drop is measured as a
    // difference.
    const uint64_t before = m_Server.TestHooks().Dropped(c.verdict);
    const std::string message = GameMessage(sender.GetPlayerId(), -1, c.body, c.id);
    const std::string end = GameMessage(sender.GetPlayerId(), -1, "end");
    ASSERT_EQ(sender.SendToPlayerAll(message.data(), static_cast<uint16_t>(message.size())), 1) << c.name;
    // This second message has an id that anyone may send, so it arrives in either case. As one
    // sender's order is kept, the first message has been relayed or dropped by then, and no
    // timeout is needed to prove an absence.
    ASSERT_EQ(sender.SendToPlayerAll(end.data(), static_cast<uint16_t>(end.size())), 1) << c.name;
    ASSERT_TRUE(PumpUntil([&] { return !receiver.m_Relays.empty() && receiver.m_Relays.back() == end; })) << c.name;
    // Two relays mean the message and then "end"; a dropped message leaves "end" alone.
    const bool delivered = receiver.m_Relays.size() == 2 && receiver.m_Relays.front() == message;
    EXPECT_EQ(delivered, c.verdict == CRelaySenderRules::PASS) << c.name;
    if (c.verdict != CRelaySenderRules::PASS) {
      EXPECT_EQ(m_Server.TestHooks().Dropped(c.verdict), before + 1) << c.name;
    }
  }
}

TEST_F(RoomClientsTest, ADeadPeerIsSeenWithinThreeSeconds) {
  struct SCase {
    const char* name;
    bool reset;
    uint32_t psid;
  };
  // Each case has its own psid, so FramesOf finds the connection of this case and not the one
  // closed before it.
  for (const SCase& c : {SCase{"FIN", false, 41}, SCase{"RST", true, 42}}) {
    CRoomPlayer& player = LoggedIn(c.psid);
    const std::vector<IRoomTestHooks::SFrame> frames = FramesOf(c.psid);
    ASSERT_FALSE(frames.empty()) << c.name;
    ASSERT_TRUE(m_Server.TestHooks().CloseConnection(frames.front().peerPort, c.reset)) << c.name;
    // The test sends nothing after the close, so the client has to notice it unprompted within the
    // three seconds PumpUntil allows by default. An orderly close must raise the error just as a
    // reset does.
    EXPECT_TRUE(PumpUntil([&] { return !player.IsConnected() && player.HasError(); })) << c.name;
  }
}

TEST_F(RoomClientsTest, TheServerSeesTheClientsBytes) {
  CRoomPlayer& idle = Connected();
  // Taken right after the connection is made, because the heart-beat window below is measured from
  // it.
  const Clock::time_point connected = Clock::now();
  ASSERT_EQ(idle.Login(1), 1);
  CRoomPlayer& host = LoggedIn(2);
  Host(host, "", 0xC3);

  // The server records a frame on its own thread, after the reply may have
  // come back: the frames are read once they are there.
  std::vector<IRoomTestHooks::SFrame> frames;
  ASSERT_TRUE(PumpUntil([&] { return !(frames = FramesOf(1)).empty(); }));
  EXPECT_EQ(Hex(frames.front().bytes), Hex(room_golden::LoginPsid1()));
  std::vector<IRoomTestHooks::SFrame> made;
  const IRoomTestHooks::SFrame* create = nullptr;
  ASSERT_TRUE(PumpUntil([&] {
    made = FramesOf(2);
    // The pointer leads into the vector just replaced, so it is cleared before the search. The
    // loop ends in the round that finds the frame, and nothing touches the vector afterwards, so
    // the pointer stays good for the checks below.
    create = nullptr;
    for (const IRoomTestHooks::SFrame& frame : made) create = frame.id == 103 ? &frame : create;
    return create != nullptr;
  }));
  ASSERT_EQ(create->bytes.size(), 84u);
  // The mask Host was given lies at offset 14, and the 7 it passes last fills the four bytes from
  // 16, lowest byte first.
  EXPECT_EQ(static_cast<uint8_t>(create->bytes[14]), 0xC3);
  EXPECT_EQ(Hex(create->bytes.substr(16, 4)), "07 00 00 00");

  // The idle client's heart-beats over 3.5 s from its connection.
  std::this_thread::sleep_until(connected + std::chrono::milliseconds(3500));
  // Time counts from this connection's first frame, the login. No client is updated during the
  // sleep above, so beats sent in it do not depend on the test's pumping.
  const int64_t first = frames.front().microseconds;
  int beats = 0;
  for (const IRoomTestHooks::SFrame& frame : FramesOf(1)) {
    if (frame.id != 100) continue;
    EXPECT_EQ(Hex(frame.bytes), Hex(room_golden::HeartBeat()));
    // The sleep may overrun on a busy machine, so a beat counts only if the server stamped it
    // within 3.5 s of the login; later ones are still checked for their bytes.
    beats += frame.microseconds - first < 3500000;
  }
  // One beat a second would give about three; the bounds leave room for one fewer or one more.
  EXPECT_GE(beats, 2);
  EXPECT_LE(beats, 4);
}

}  // namespace
