/*
 * Runs a real room connection against a scripted peer on loopback and checks connecting,
 * heart-beats, framing, loss of the peer, ring limits, teardown and byte counts. The fixture puts
 * a recording reporter into the global neighbour table before it builds the connection, so reports
 * from the connection's threads land in a list the tests can read. Results appear on those
 * threads, so tests poll for them with a time limit, and sleep a fixed while where they must show
 * that something does not happen. Holding the rings from the test thread stalls the workers at a
 * chosen point, which is how the races between dispatch, loss and reconnect are set up.
 */
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/resource.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "net/room/CNetConnect.h"
#include "net_room/NetConnectPeer.h"

namespace {

// The analytics seam: what the connection reports, from any thread.
class CNetConnectReports : public IGameReporting {
 public:
  // Runs on whichever thread reports, while the test thread may be reading, hence the lock. A null
  // argument is stored as "", because a std::string cannot be built from a null pointer.
  int LogAnalyticsEvent(const char* name, const char* label) override {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Events.emplace_back(name != nullptr ? name : "", label != nullptr ? label : "");
    return 1;
  }
  void ReportLeaderboardScore(int, int32_t) override {}
  // Hands out a copy made under the lock, so a test can walk it while a worker appends to the
  // original.
  std::vector<std::pair<std::string, std::string>> Events() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Events;
  }

 private:
  std::mutex m_Mutex;
  std::vector<std::pair<std::string, std::string>> m_Events;
};

// The real connection, with its protected ring and counter operations open
// to the tests.
class CNetConnectUnderTest : public CNetConnect {
 public:
  // Stops the workers while the object is still whole, before the base destructor begins.
  ~CNetConnectUnderTest() override { StopWorkers(); }
  using CNetConnect::LockRings;
  using CNetConnect::QueueFrame;
  using CNetConnect::SwitchCounterPeriod;
  using CNetConnect::UnlockRings;

  uint32_t RecvCount() {
    LockRings();
    const uint32_t count = GetRecvBuffer()->GetCount();
    UnlockRings();
    return count;
  }
  // Count and read happen under one lock, so the receiver cannot change the amount in between. An
  // empty ring skips Read, as data() of an empty vector may be null.
  std::vector<uint8_t> ReadAll() {
    LockRings();
    std::vector<uint8_t> bytes(GetRecvBuffer()->GetCount());
    if (!bytes.empty()) Read(bytes.data(), static_cast<uint32_t>(bytes.size()));
    UnlockRings();
    return bytes;
  }
};

// Checks the condition before the clock, so one that already holds returns at once, even with a
// limit of 0. Otherwise it looks again about every 5 ms until the limit has passed.
bool NetConnectWaitFor(const std::function<bool()>& done, double seconds = 3.0) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// User plus system time of the whole process, so a spinning worker shows up even while the calling
// thread sleeps. For example 1 s 200000 us of user time and 0 s 300000 us of system time give 1.5.
double NetConnectProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A port on which nothing listens.
int NetConnectClosedPort() {
  // The peer binds a free port and its destructor closes the listener on return, after the number
  // has been copied out.
  CNetConnectPeer gone;
  return gone.Port();
}

// The count includes the entries "." and ".." and the descriptor opendir itself holds, so it is
// too high by the same amount each time. Compare two results; a single one means little.
int NetConnectOpenDescriptors() {
  int count = 0;
  if (DIR* folder = opendir("/proc/self/fd")) {
    while (readdir(folder) != nullptr) ++count;
    closedir(folder);
  }
  return count;
}

// The number is an errno value, so a test compares the whole label for the error it expects.
std::string NetConnectLabel(int error) { return "socketDisconnect(err=" + std::to_string(error) + ")"; }

class NetConnectTest : public ::testing::Test {
 protected:
  // The reporter goes in before the connection exists, so no report can reach the previous one.
  void SetUp() override {
    m_Previous = g_GameNeighbours.reporting;
    g_GameNeighbours.reporting = &m_Reports;
    m_Connection.reset(new CNetConnectUnderTest());
  }
  void TearDown() override {
    // The connection goes first: its destructor stops the workers, which could otherwise still
    // report through the global pointer while it is being put back.
    m_Connection.reset();
    g_GameNeighbours.reporting = m_Previous;
  }
  // One thread can do both steps in this order because the kernel completes the handshake from the
  // listen backlog before Accept is called. Accept also closes the client the peer held before, so
  // a repeated call gives a fresh pair.
  void ConnectToPeer() {
    ASSERT_TRUE(m_Connection->Connect("127.0.0.1", m_Peer.Port(), 3));
    ASSERT_TRUE(m_Peer.Accept());
  }

  // Declared ahead of m_Connection: members are destroyed in reverse order, so the reporter
  // outlives the connection that uses it.
  CNetConnectReports m_Reports;
  IGameReporting* m_Previous = nullptr;
  CNetConnectPeer m_Peer;
  std::unique_ptr<CNetConnectUnderTest> m_Connection;
};

TEST_F(NetConnectTest, ConnectRefusedOrBadAddressFailsAndLeavesTheErrorFlag) {
  const int closed = NetConnectClosedPort();
  // INT_MAX seconds is there for the time arithmetic: in milliseconds it no longer fits 32 bits.
  // Port 70000 lies above 65535 and would turn into 4464 if cut to 16 bits. The address cases
  // cover null, empty, a host name and an octet above 255.
  const struct {
    const char* address;
    int port;
    int seconds;
  } cases[] = {{"127.0.0.1", closed, 2},  {"127.0.0.1", closed, INT_MAX}, {nullptr, closed, 2},
               {"", closed, 2},           {"localhost", closed, 2},       {"127.0.0.256", closed, 2},
               {"127.0.0.1", 0, 2},       {"127.0.0.1", 70000, 2}};
  for (const auto& c : cases) {
    EXPECT_FALSE(m_Connection->Connect(c.address, c.port, c.seconds))
        << (c.address ? c.address : "null") << ":" << c.port << " in " << c.seconds << " s";
    EXPECT_FALSE(m_Connection->IsConnected());
    // The flag stands for the loss of an open connection, so an attempt that fails must leave it
    // unset here and, as the last check shows, report nothing.
    EXPECT_FALSE(m_Connection->HasError());
  }
  EXPECT_TRUE(m_Reports.Events().empty());
}

TEST_F(NetConnectTest, ConnectToAFullBacklogGivesUpAfterItsSeconds) {
  // Backlog 0 queues one connection; the SYNs after it go unanswered.
  CNetConnectPeer full(0);
  CNetConnectUnderTest filler;
  // The result is ignored; what counts is the place this connection takes in the queue.
  filler.Connect("127.0.0.1", full.Port(), 1);
  const auto start = std::chrono::steady_clock::now();
  const bool connected = m_Connection->Connect("127.0.0.1", full.Port(), 1);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (connected) GTEST_SKIP() << "this kernel answered a full backlog";
  // The lower bound shows that the attempt waited out its limit of one second and was not refused
  // at once; both bounds leave room for timer slack.
  EXPECT_GE(seconds, 0.9);
  EXPECT_LT(seconds, 3.0);
  EXPECT_FALSE(m_Connection->IsConnected());
}

TEST_F(NetConnectTest, AnIdleConnectionSendsAHeartBeatEachSecond) {
  ConnectToPeer();
  // Length 2 as a little-endian u32, then the id 100 in two bytes and no body: 4 + 2 = 6 bytes.
  const std::vector<uint8_t> heartBeat = {2, 0, 0, 0, 100, 0};
  int beats = 0;
  std::vector<uint8_t> frame;
  // Beats after about 1, 2 and 3 seconds fit into the window, so three are expected and the bounds
  // of 2 and 4 allow for shifts at its edges.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(3500);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
    // Each wait gets just the time left in the window. Receive also returns false when the
    // connection ends, which is why the test checks IsConnected afterwards.
    if (left <= 0 || !m_Peer.Receive(6, &frame, static_cast<int>(left))) break;
    EXPECT_EQ(frame, heartBeat);
    ++beats;
  }
  EXPECT_GE(beats, 2);
  EXPECT_LE(beats, 4);
  EXPECT_TRUE(m_Connection->IsConnected());
}

TEST_F(NetConnectTest, QueuedFramesLeaveWholeAndInOrder) {
  ConnectToPeer();
  std::vector<uint8_t> expected;
  // The fill is the low byte of the length, so the frames differ: 0x02, 0xA0 (100000 is 0x186A0)
  // and 0x07. The large one sits between two small ones to show a mix-up of order or a partial
  // write.
  for (uint32_t length : {2u, 100000u, 7u}) {
    const std::vector<uint8_t> frame = NetConnectFrame(length, static_cast<uint8_t>(length));
    ASSERT_EQ(m_Connection->QueueFrame(frame.data(), static_cast<uint32_t>(frame.size())),
              static_cast<int32_t>(frame.size()));
    expected.insert(expected.end(), frame.begin(), frame.end());
  }
  m_Connection->KickSender();
  // A heart-beat may go out before or after the batch, never inside it.
  const std::vector<uint8_t> heartBeat = {2, 0, 0, 0, 100, 0};
  std::vector<uint8_t> got;
  // The first queued frame is 4 + 2 = 6 bytes long, the size of a heart-beat, so this read ends on
  // a frame border whichever of the two came first.
  ASSERT_TRUE(m_Peer.Receive(6, &got));
  if (got == heartBeat) {
    ASSERT_TRUE(m_Peer.Receive(6, &got));
  }
  std::vector<uint8_t> rest;
  // The frames take 6 + 100004 + 11 = 100021 bytes; six are already read, so 100015 remain.
  ASSERT_TRUE(m_Peer.Receive(expected.size() - 6, &rest));
  got.insert(got.end(), rest.begin(), rest.end());
  EXPECT_EQ(got, expected);
}

TEST_F(NetConnectTest, ADeadPeerIsFoundWithinThreeSecondsAndReportedWithoutSpinning) {
  const struct {
    const char* name;
    bool reset;
    bool frames;
  } cases[] = {{"FIN", false, false}, {"RST", true, false}, {"FIN, then frames", false, true},
               {"RST, then frames", true, true}};
  // All cases share one connection object, so each round after the first also reconnects after a
  // loss.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ConnectToPeer();
    // Reports pile up over the rounds, so each round is measured from its own starting count.
    const size_t reportsBefore = m_Reports.Events().size();
    const double cpuBefore = NetConnectProcessCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    if (c.reset) {
      m_Peer.Reset();
    } else {
      m_Peer.Fin();
    }
    // Frames sent into the dead socket raise no SIGPIPE (its default action
    // would end this process).
    const std::vector<uint8_t> frame = NetConnectFrame(40);
    for (int i = 0; c.frames && i < 20; ++i) {
      m_Connection->QueueFrame(frame.data(), static_cast<uint32_t>(frame.size()));
      m_Connection->KickSender();
    }
    ASSERT_TRUE(NetConnectWaitFor([&] { return !m_Connection->IsConnected(); }));
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 3.0);
    EXPECT_TRUE(m_Connection->HasError());
    // An idle second: a worker that spun on the dead socket would burn it.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_LT(NetConnectProcessCpuSeconds() - cpuBefore, 0.05);
    const auto events = m_Reports.Events();
    // Receiver and sender can both run into the dead socket, yet the loss must be reported once.
    // An orderly end has no errno of its own, since recv just returns 0, and is still expected
    // under one of the two labels below.
    ASSERT_EQ(events.size(), reportsBefore + 1);
    EXPECT_EQ(events.back().first, "error_rtmp");
    // The receiver meets the end or the reset, or the sender the broken pipe,
    // whichever comes first.
    EXPECT_TRUE(events.back().second == NetConnectLabel(ECONNRESET) || events.back().second == NetConnectLabel(EPIPE))
        << events.back().second;
    // A failed connect afterwards leaves the flag as it is.
    EXPECT_FALSE(m_Connection->Connect("127.0.0.1", NetConnectClosedPort(), 1));
    EXPECT_TRUE(m_Connection->HasError());
  }
}

TEST_F(NetConnectTest, ADeadPeerFoundDuringTheDispatchIsTakenDownAfterItAndSeenLost) {
  // Rounds, since the frame that looks at the wrong moment is a matter of
  // timing.
  for (int round = 0; round < 30; ++round) {
    ConnectToPeer();
    // The dispatch holds both rings: the worker that found the dead socket
    // waits for them, so the dispatch sees one connection from start to end.
    m_Connection->LockRings();
    m_Peer.Reset();
    // Time for the worker to meet the reset while the rings are held; the two checks after it must
    // still see the connection as open.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_TRUE(m_Connection->IsConnected());
    EXPECT_FALSE(m_Connection->HasError());
    m_Connection->UnlockRings();
    // The frame that first sees the connection gone sees it lost.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // Spins without a sleep on purpose: it has to catch the first moment at which IsConnected
    // turns false. If the error flag were set after that moment, the check below could see it
    // missing.
    while (m_Connection->IsConnected() && std::chrono::steady_clock::now() < end) {
    }
    ASSERT_FALSE(m_Connection->IsConnected());
    ASSERT_TRUE(m_Connection->HasError()) << "round " << round;
  }
}

TEST_F(NetConnectTest, AFrameOfTwoBytesLandsAsSixBytes) {
  ConnectToPeer();
  // The id 0x1234 travels low byte first. The ring keeps the length prefix as well, so the frame
  // takes 4 + 2 = 6 bytes there.
  ASSERT_TRUE(m_Peer.Send({2, 0, 0, 0, 0x34, 0x12}));
  ASSERT_TRUE(NetConnectWaitFor([&] { return m_Connection->RecvCount() == 6; }));
  EXPECT_EQ(m_Connection->ReadAll(), (std::vector<uint8_t>{2, 0, 0, 0, 0x34, 0x12}));
}

TEST_F(NetConnectTest, AnImpossibleFrameLengthClosesTheConnectionWithTheErrorFlag) {
  // 0 and 1 are too short for the two-byte id, the third is one past the limit, and 0xFFFFFFFF
  // would wrap to 3 if 4 were added in 32 bits.
  for (uint32_t length : {0u, 1u, CNetConnect::kMaxFrameLength + 1, 0xFFFFFFFFu}) {
    SCOPED_TRACE(length);
    ConnectToPeer();
    const size_t reportsBefore = m_Reports.Events().size();
    // Just the four length bytes are sent, so the connection has to decide on them without waiting
    // for a body.
    ASSERT_TRUE(m_Peer.Send({static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8),
                             static_cast<uint8_t>(length >> 16), static_cast<uint8_t>(length >> 24)}));
    // The report follows the close, from the connection's own thread.
    ASSERT_TRUE(NetConnectWaitFor(
        [&] { return !m_Connection->IsConnected() && m_Reports.Events().size() > reportsBefore; }));
    EXPECT_TRUE(m_Connection->HasError());
    EXPECT_EQ(m_Reports.Events().back().second, NetConnectLabel(EPROTO));
    std::vector<uint8_t> ignored;
    EXPECT_TRUE(m_Peer.ReceiveUntilEnd(&ignored)) << "the server's end is closed too";
    EXPECT_EQ(m_Connection->RecvCount(), 0u);
  }
}

TEST_F(NetConnectTest, AFrameTheReceiveRingCannotHoldIsDroppedWholeAndTheStreamStaysAligned) {
  ConnectToPeer();
  // The largest frame fills the ring to the last byte.
  ASSERT_TRUE(m_Peer.Send(NetConnectFrame(CNetConnect::kMaxFrameLength, 0x11)));
  ASSERT_TRUE(NetConnectWaitFor([&] { return m_Connection->RecvCount() == CNetConnect::kRingSize; }));
  ASSERT_TRUE(m_Peer.Send(NetConnectFrame(10, 0x22)));
  // The receiver must meet the 14-byte frame while the ring is still full; emptying the ring
  // sooner would make room for it.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(m_Connection->ReadAll().size(), CNetConnect::kRingSize);
  // If part of the dropped frame had stayed in the stream or the ring, this one would not come out
  // byte for byte.
  ASSERT_TRUE(m_Peer.Send(NetConnectFrame(3, 0x33)));
  ASSERT_TRUE(NetConnectWaitFor([&] { return m_Connection->RecvCount() != 0; }));
  // Gives stray bytes time to arrive, so that the exact comparison would show them.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(m_Connection->ReadAll(), NetConnectFrame(3, 0x33));
  EXPECT_TRUE(m_Connection->IsConnected());
}

TEST_F(NetConnectTest, DisconnectEmptiesBothRingsAndAReconnectClearsTheError) {
  ConnectToPeer();
  m_Peer.Reset();
  // Reaches the lost state first, so that the reconnect below has an error flag to clear.
  ASSERT_TRUE(NetConnectWaitFor([&] { return m_Connection->HasError(); }));
  ConnectToPeer();
  EXPECT_TRUE(m_Connection->IsConnected());
  EXPECT_FALSE(m_Connection->HasError());

  ASSERT_TRUE(m_Peer.Send(NetConnectFrame(2)));
  ASSERT_TRUE(NetConnectWaitFor([&] { return m_Connection->RecvCount() == 6; }));
  // Queued and never taken by the sender: Disconnect runs while this thread
  // still holds the rings, as the dispatch does.
  const std::vector<uint8_t> queued = NetConnectFrame(20, 0xAB);
  m_Connection->LockRings();
  // 4 length bytes plus 20 make 24. The rings are held, so the sender cannot take the frame before
  // Disconnect.
  ASSERT_EQ(m_Connection->QueueFrame(queued.data(), static_cast<uint32_t>(queued.size())), 24);
  m_Connection->Disconnect();
  EXPECT_EQ(m_Connection->GetSendBuffer()->GetCount(), 0u);
  EXPECT_EQ(m_Connection->GetRecvBuffer()->GetCount(), 0u);
  m_Connection->UnlockRings();
  EXPECT_FALSE(m_Connection->IsConnected());
  std::vector<uint8_t> seen;
  ASSERT_TRUE(m_Peer.ReceiveUntilEnd(&seen));
  // A heart-beat consists of the bytes 2, 0 and 100, so 0xAB on the wire could come from nothing
  // but the discarded frame.
  for (uint8_t byte : seen) EXPECT_NE(byte, 0xAB);

  ConnectToPeer();
  ASSERT_TRUE(m_Peer.Send(NetConnectFrame(2, 0x44)));
  ASSERT_TRUE(NetConnectWaitFor([&] { return m_Connection->RecvCount() == 6; }));
  EXPECT_EQ(m_Connection->ReadAll(), NetConnectFrame(2, 0x44));
}

TEST_F(NetConnectTest, AFrameOfAnEndedConnectionNeverReachesTheNext) {
  ConnectToPeer();
  // The receiver has the old connection's frame and waits for the ring that
  // the dispatch holds while it ends the connection and opens another.
  m_Connection->LockRings();
  ASSERT_TRUE(m_Peer.Send(NetConnectFrame(2, 0x66)));
  // Lets the receiver read the frame off the old socket and reach the held ring.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  m_Connection->Disconnect();
  CNetConnectPeer next;
  // Connects with the rings still held, so the old frame, if the receiver kept it, would be
  // written when the new connection is already in place.
  ASSERT_TRUE(m_Connection->Connect("127.0.0.1", next.Port(), 3));
  m_Connection->UnlockRings();
  ASSERT_TRUE(next.Accept());
  ASSERT_TRUE(next.Send(NetConnectFrame(2, 0x77)));
  ASSERT_TRUE(NetConnectWaitFor([&] { return m_Connection->RecvCount() != 0; }));
  // A late 0x66 frame would show up in this time and break the exact match.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(m_Connection->ReadAll(), NetConnectFrame(2, 0x77));
}

TEST_F(NetConnectTest, EveryWayAConnectionEndsReleasesItsDescriptor) {
  // Both ends of each connection live in this process, so the count covers the peer's sockets too;
  // the listener of m_Peer is already part of it.
  const int before = NetConnectOpenDescriptors();
  // Repeating the round makes a leak of one descriptor grow to five.
  for (int round = 0; round < 5; ++round) {
    ConnectToPeer();
    m_Connection->Disconnect();
    ConnectToPeer();
    m_Peer.Reset();
    ASSERT_TRUE(NetConnectWaitFor([&] { return !m_Connection->IsConnected(); }));
    // A connect over an open connection ends the old one instead of leaking it.
    ConnectToPeer();
    CNetConnectPeer second;
    ASSERT_TRUE(m_Connection->Connect("127.0.0.1", second.Port(), 3));
    ASSERT_TRUE(second.Accept());
    std::vector<uint8_t> ignored;
    EXPECT_TRUE(m_Peer.ReceiveUntilEnd(&ignored));
    m_Connection->Disconnect();
    // Closes the peer's accepted socket, which would otherwise remain open in the final count.
    m_Peer.Fin();
  }
  // The workers close what they were still reading or writing as they leave.
  EXPECT_TRUE(NetConnectWaitFor([&] { return NetConnectOpenDescriptors() == before; }))
      << NetConnectOpenDescriptors() << " open, " << before << " before";
}

TEST_F(NetConnectTest, ByteCountersReportTheLastCompletedPeriod) {
  ConnectToPeer();
  ASSERT_TRUE(m_Peer.Send(NetConnectFrame(2)));
  ASSERT_TRUE(NetConnectWaitFor([&] { return m_Connection->RecvCount() == 6; }));
  EXPECT_EQ(m_Connection->ReadAll().size(), 6u);
  // Ends the heart-beats, so the send count stands still for the checks that follow.
  m_Connection->Disconnect();
  // The six bytes belong to the running period, and the getters answer from the completed one,
  // which is still empty.
  EXPECT_EQ(m_Connection->GetRecvBytesPerSecond(), 0);
  EXPECT_EQ(m_Connection->GetSendBytesPerSecond(), 0);
  m_Connection->SwitchCounterPeriod();
  EXPECT_EQ(m_Connection->GetRecvBytesPerSecond(), 6);
  // Only heart-beats were sent while connected.
  EXPECT_EQ(m_Connection->GetSendBytesPerSecond() % 6, 0);

  const std::vector<uint8_t> frame = NetConnectFrame(6);
  // Ten bytes are the whole frame, 4 + 6. Nothing is connected here, so the count must rise on
  // queueing and not on sending.
  EXPECT_EQ(m_Connection->QueueFrame(frame.data(), 10), 10);
  m_Connection->SwitchCounterPeriod();
  EXPECT_EQ(m_Connection->GetSendBytesPerSecond(), 10);
  EXPECT_EQ(m_Connection->GetRecvBytesPerSecond(), 0);
}

TEST_F(NetConnectTest, AFrameTheSendRingCannotHoldIsRefusedWhole) {
  // Without a connection nothing drains the ring. The frame takes kMaxFrameLength - 6 bytes, and
  // as the largest one takes kMaxFrameLength + 4, 10 bytes stay free; the 20 offered next do not
  // fit, and no part of them may be stored.
  const std::vector<uint8_t> frame = NetConnectFrame(CNetConnect::kMaxFrameLength - 10);
  EXPECT_EQ(m_Connection->QueueFrame(frame.data(), static_cast<uint32_t>(frame.size())),
            static_cast<int32_t>(frame.size()));
  EXPECT_EQ(m_Connection->QueueFrame(frame.data(), 20), 0);
  EXPECT_EQ(m_Connection->GetSendBuffer()->GetCount(), frame.size());
}

}  // namespace
