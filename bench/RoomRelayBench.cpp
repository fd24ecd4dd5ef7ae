// The room relays against bare sockets on the same machine.
//  - RoundTrip: the game's session client A sends a game message of 64 B,
//    1 KiB or 16 KiB to B through the room server, B sends it back, both
//    busy-polling Update; against a ping-pong of the same frames through a
//    thread that only forwards bytes between two loopback connections, in the
//    same run. Median and p99 of each side (us) and the ratio of the medians
//    (target at most 2).
//  - Fan-out: the room server relaying for 200 clients on one epoll thread
//    in 50 rooms of 4, each sending numbered game messages to all (113) that
//    reach the other three as 210. Against a bare fan-out relay (one epoll
//    thread that forwards each frame to the other three of its group,
//    nothing else) with the same clients, in alternating blocks of one run.
//    Saturation: a round is every client sending 4 messages at once and all
//    2,400 deliveries read; items_per_second counts deliveries, "x_bare" is
//    the room server's rate as a share of the bare relay's (target >= 0.5).
//    GameRate: every client sends 8 a second for 2 s; the deliveries per
//    second and the worst delay (ms) are reported.
//    Both check that nothing is lost or reordered (the run fails otherwise).
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/AlternatingBlocks.h"
#include "net/room/CSessionClient.h"
#include "net/room/SocketLog.h"
#include "server/CServerLog.h"
#include "server/room/CRoomServer.h"
#include "server/room/CRoomTestClient.h"

namespace {

// A message id that any member may send, and the game message's header.
constexpr uint16_t kAnyoneMessage = 7;
// Taken off the size argument when the round trip builds its body, so header and body together
// have the stated size: 64 leaves 54 bytes of filler.
constexpr size_t kGameHeader = 10;
using Clock = std::chrono::steady_clock;

// Binds to port 0 of the loopback address, so the kernel picks a free port, which getsockname then
// reads back into `port`. On failure it returns -1, leaves `port` untouched and keeps no
// descriptor open; on success the caller owns the descriptor.
int Listener(int* port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 256) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    if (fd >= 0) close(fd);
    return -1;
  }
  *port = ntohs(address.sin_port);
  return fd;
}

// A blocking loopback connection; -1 when it fails.
int Dial(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
  if (fd >= 0) close(fd);
  return -1;
}

// Loops because send may take only part of the data. False means the connection failed, possibly
// after some bytes had already gone out, so the stream can't be used for further frames.
bool SendAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error return; without it SIGPIPE
    // would end the whole benchmark.
    const ssize_t sent = send(fd, data, size, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    data += sent;
    size -= static_cast<size_t>(sent);
  }
  return true;
}

// Blocks until exactly `size` bytes are in. An orderly close by the other end (recv returns 0)
// counts as failure too, and `data` may then be partly filled.
bool ReceiveAll(int fd, char* data, size_t size) {
  while (size > 0) {
    const ssize_t got = recv(fd, data, size, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    data += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

double Percentile(std::vector<double>& values, double fraction) {
  if (values.empty()) return 0.0;
  const size_t at = std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
  return values[at];
}

// Drops each line it is given, so that writing log output takes no part in the timings. The log is
// built on the first call and shared by later runs of the benchmark.
CServerLog& QuietLog() {
  static CServerLog log{[](const std::string&) {}};
  return log;
}

// The game's room client that keeps the data of the last relayed message.
class CRelayProbe : public CSessionClient {
 public:
  // Has to happen here and not be left to the base destructor: by the time that one runs, m_Data
  // is gone and the override of OnRelayData is no longer in effect.
  ~CRelayProbe() override { StopWorkers(); }
  std::string m_Data;
  bool m_bArrived = false;

 protected:
  // Replaces the previous message instead of appending to it. The flag is raised last, once the
  // data is complete, and stays up until the benchmark clears it; an empty body raises it as well.
  void OnRelayData(uint32_t bodySize) override {
    m_Data.resize(bodySize);
    if (bodySize > 0) Read(&m_Data[0], bodySize);
    m_bArrived = true;
  }
};

// Updates both clients in turn without sleeping until `done` holds, for 3 seconds at most. `done`
// is asked first, so a condition that already holds costs no update.
bool Pump(CRelayProbe& a, CRelayProbe& b, const std::function<bool()>& done) {
  const Clock::time_point end = Clock::now() + std::chrono::seconds(3);
  while (!done()) {
    a.Update(0.0f);
    b.Update(0.0f);
    if (Clock::now() > end) return false;
  }
  return true;
}

// Forwards bytes between the first two connections it accepts until either
// ends.
class CForwarder {
 public:
  // Only opens the listener. Connections can already be made before Start, because the kernel
  // completes them in the listen queue.
  CForwarder() { m_nListen = Listener(&m_nPort); }
  // The thread ends only when one of its two connections does, so the owner must shut down or
  // close its ends before this runs, or the join waits forever. A forwarder that was never started
  // has nothing to join.
  ~CForwarder() {
    if (m_Thread.joinable()) m_Thread.join();
    if (m_nListen >= 0) close(m_nListen);
  }
  int Port() const { return m_nPort; }
  void Start() { m_Thread = std::thread([this] { Run(); }); }

 private:
  void Run() {
    int ends[2] = {accept(m_nListen, nullptr, nullptr), accept(m_nListen, nullptr, nullptr)};
    const int yes = 1;
    // Without TCP_NODELAY small frames could be held back to be merged with later ones, which
    // would inflate the bare side's times.
    for (int fd : ends) setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    std::vector<char> buffer(256 * 1024);
    pollfd polled[2] = {{ends[0], POLLIN, 0}, {ends[1], POLLIN, 0}};
    for (bool open = ends[0] >= 0 && ends[1] >= 0; open;) {
      if (poll(polled, 2, -1) < 0 && errno != EINTR) break;
      for (int side = 0; side < 2 && open; ++side) {
        // Any event leads to the recv, hang-ups and errors included: recv then returns 0 or -1,
        // and that is what ends the loop.
        if (polled[side].revents == 0) continue;
        const ssize_t got = recv(ends[side], buffer.data(), buffer.size(), 0);
        // Whatever came in goes out on the opposite side, `1 - side`, with no regard for frame
        // borders. SendAll blocks until the kernel has taken it all, so the buffer is free again
        // for the next read.
        open = got > 0 && SendAll(ends[1 - side], buffer.data(), static_cast<size_t>(got));
      }
    }
    for (int fd : ends) {
      if (fd >= 0) close(fd);
    }
  }

  int m_nListen = -1;
  int m_nPort = 0;
  std::thread m_Thread;
};

void BM_RelayRoundTrip(benchmark::State& state) {
  SetSocketLogLevel(0);
  const size_t size = static_cast<size_t>(state.range(0));
  CRoomServer server(QuietLog());
  CRoomServer::SSettings settings;
  settings.frameLogBytes = 0;  // as the program runs it
  std::string error;
  if (!server.Start(settings, error)) return state.SkipWithError(error.c_str());
  CRelayProbe a, b;
  // Each step runs only if the one before succeeded. The order matters: both must be logged in
  // before A creates the session, and A must be in it before its id can be handed to B. The logins
  // 1 and 2 are the player numbers the messages are addressed to below.
  const bool joined =
      a.Connect(CRoomServer::kHost, server.Port(), 3) && b.Connect(CRoomServer::kHost, server.Port(), 3) &&
      a.Login(1) == 1 && b.Login(2) == 1 && Pump(a, b, [&] { return a.IsLoggedIn() && b.IsLoggedIn(); }) &&
      a.CreateSession("Bench", "", 2001, 101, 3, 1, 0xC3, 12, 7) == 1 && Pump(a, b, [&] { return a.IsInSession(); }) &&
      b.EnterSession(a.GetSessionId(), "") == 1 && Pump(a, b, [&] { return b.IsInSession(); });
  if (!joined) return state.SkipWithError("the room clients could not meet in a room");

  // Both wait in the listener's queue until the forwarder takes them.
  CForwarder forwarder;
  const int x = Dial(forwarder.Port());
  const int y = Dial(forwarder.Port());
  if (x < 0 || y < 0) {
    for (int fd : {x, y}) {
      if (fd >= 0) close(fd);
    }
    return state.SkipWithError("no loopback connection for the bare ping-pong");
  }
  forwarder.Start();
  const std::string message = CRoomTestClient::GameMessage(1, kAnyoneMessage, 2, std::string(size - kGameHeader, 'x'));
  // The bare side sends the message wrapped in its frame, so both sides carry the same payload and
  // the ratio compares only the way it is handled.
  const std::string frame = CRoomTestClient::ToPlayer(2, message);
  std::string received(frame.size(), '\0');

  std::vector<double> relay, bare;
  bool failed = false;
  for (auto _ : state) {
    // Both flags are still up from the previous iteration; left so, the loop below would end
    // before anything was sent.
    a.m_bArrived = b.m_bArrived = false;
    bool echoed = false;
    const Clock::time_point start = Clock::now();
    a.SendToPlayer(2, message.data(), static_cast<uint16_t>(message.size()));
    const Clock::time_point end = start + std::chrono::seconds(2);
    while (!a.m_bArrived && !failed) {
      a.Update(0.0f);
      b.Update(0.0f);
      // m_bArrived stays up for the rest of the iteration, so without `echoed` B would answer
      // again on each turn. B gets another update right after its reply, ahead of A's next turn.
      if (b.m_bArrived && !echoed) {
        b.SendToPlayer(1, b.m_Data.data(), static_cast<uint16_t>(b.m_Data.size()));
        b.Update(0.0f);
        echoed = true;
      }
      // Gives up 2 seconds after the send, so that a lost message ends the run instead of hanging
      // it.
      failed = Clock::now() > end;
    }
    relay.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    // The whole message must come back unchanged, header included, not just one of the right
    // length.
    failed = failed || a.m_Data != message;

    const Clock::time_point bareStart = Clock::now();
    // Once `failed` is set nothing more is sent here. The frame is read in full at `y` before it
    // goes back, as B too answers only a complete message.
    failed = failed || !SendAll(x, frame.data(), frame.size()) || !ReceiveAll(y, &received[0], received.size()) ||
             !SendAll(y, received.data(), received.size()) || !ReceiveAll(x, &received[0], received.size());
    bare.push_back(std::chrono::duration<double, std::micro>(Clock::now() - bareStart).count());
    if (failed) {
      state.SkipWithError("a round trip failed or lost its data");
      break;
    }
  }
  // Makes the forwarder's recv return 0, so its thread leaves the loop and the join in its
  // destructor can finish.
  for (int fd : {x, y}) shutdown(fd, SHUT_RDWR);
  const double relayMedian = Percentile(relay, 0.5);
  const double bareMedian = Percentile(bare, 0.5);
  state.counters["relay_median_us"] = relayMedian;
  state.counters["relay_p99_us"] = Percentile(relay, 0.99);
  state.counters["bare_median_us"] = bareMedian;
  state.counters["bare_p99_us"] = Percentile(bare, 0.99);
  state.counters["median_ratio"] = bareMedian > 0.0 ? relayMedian / bareMedian : 0.0;
  for (int fd : {x, y}) close(fd);
}
BENCHMARK(BM_RelayRoundTrip)->Arg(64)->Arg(1024)->Arg(16384)->Unit(benchmark::kMicrosecond);

// The client count must be a multiple of the group size: the set-up walks whole groups and would
// otherwise index past the last client. 200 clients in groups of 4 make 50 rooms, and bursts of 4
// make 200 * 4 * 3 = 2,400 deliveries a round.
constexpr int kRoomBenchClients = 200;
constexpr int kRoomBenchGroup = 4;
constexpr int kRoomBenchBurst = 4;

std::string Le32(uint32_t value) { return CRoomTestClient::U32(value); }

// Forwards every 113 to the other members of its group as 210: the least a
// relay can do with these clients.
class CBareRelay {
 public:
  // The epoll tag tells the loop what is ready: -1 is the listener, -2 the wake-up, and 0 or more
  // an index into m_Peers. The listener is non-blocking so that the accept loop ends when its
  // queue is empty. The thread starts last, when all it uses is in place.
  CBareRelay() {
    m_nListen = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    bind(m_nListen, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(m_nListen, 256);
    getsockname(m_nListen, reinterpret_cast<sockaddr*>(&address), &size);
    m_nPort = ntohs(address.sin_port);
    m_nEpoll = epoll_create1(0);
    m_nWake = eventfd(0, EFD_NONBLOCK);
    Watch(m_nListen, -1);
    Watch(m_nWake, -2);
    m_Thread = std::thread([this] { Loop(); });
  }
  ~CBareRelay() {
    // The flag must be set before the write: the loop waits without a timeout, and once woken it
    // has to find the flag up. The peers are closed only after the join, as the thread uses them
    // until then.
    m_bStop = true;
    const uint64_t one = 1;
    if (write(m_nWake, &one, sizeof one) < 0) return;
    m_Thread.join();
    for (SPeer& peer : m_Peers) close(peer.fd);
    close(m_nListen);
    close(m_nEpoll);
    close(m_nWake);
  }
  int Port() const { return m_nPort; }

 private:
  // `in` keeps the start of a frame whose rest hasn't arrived; `out` keeps what the socket would
  // not take. EPOLLOUT is watched exactly while `out` has bytes in it.
  struct SPeer {
    int fd = -1;
    std::string in;
    std::string out;
  };
  void Watch(int fd, int64_t tag) {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.u64 = static_cast<uint64_t>(tag);
    epoll_ctl(m_nEpoll, EPOLL_CTL_ADD, fd, &event);
  }
  // Sends directly while nothing is waiting, and queues the rest if the socket takes only part.
  // When `out` already holds bytes, new data must go behind them, or frames would overtake each
  // other or land in the middle of one.
  void Put(SPeer& peer, const char* data, size_t size) {
    if (peer.out.empty()) {
      const ssize_t sent = send(peer.fd, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (sent == static_cast<ssize_t>(size)) return;
      const size_t done = sent > 0 ? static_cast<size_t>(sent) : 0;
      peer.out.append(data + done, size - done);
      epoll_event event{};
      event.events = EPOLLIN | EPOLLOUT;
      // MOD replaces the tag as well as the events, so the index is worked out again from the
      // peer's place in m_Peers; `peer` must therefore be an element of that vector.
      event.data.u64 = static_cast<uint64_t>(&peer - m_Peers.data());
      epoll_ctl(m_nEpoll, EPOLL_CTL_MOD, peer.fd, &event);
    } else {
      peer.out.append(data, size);
    }
  }
  void Loop() {
    // With the full capacity up front, accepting these clients never moves the peers already
    // there.
    m_Peers.reserve(kRoomBenchClients);
    epoll_event events[64];
    char chunk[65536];
    while (!m_bStop) {
      // An interrupted wait gives -1, which skips the inner loop and waits again.
      const int count = epoll_wait(m_nEpoll, events, 64, -1);
      for (int i = 0; i < count; ++i) {
        const int64_t tag = static_cast<int64_t>(events[i].data.u64);
        if (tag == -1) {
          for (int fd; (fd = accept4(m_nListen, nullptr, nullptr, SOCK_NONBLOCK)) >= 0;) {
            const int yes = 1;
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
            m_Peers.push_back(SPeer());
            m_Peers.back().fd = fd;
            // The index follows the order of acceptance, and groups are formed from it, so the
            // clients must connect group by group.
            Watch(fd, static_cast<int64_t>(m_Peers.size() - 1));
          }
          continue;
        }
        if (tag < 0) continue;
        SPeer& peer = m_Peers[static_cast<size_t>(tag)];
        if ((events[i].events & EPOLLOUT) != 0) {
          const ssize_t sent = send(peer.fd, peer.out.data(), peer.out.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
          if (sent > 0) peer.out.erase(0, static_cast<size_t>(sent));
          if (peer.out.empty()) {
            epoll_event event{};
            event.events = EPOLLIN;
            event.data.u64 = static_cast<uint64_t>(tag);
            epoll_ctl(m_nEpoll, EPOLL_CTL_MOD, peer.fd, &event);
          }
        }
        // Also reached when only EPOLLOUT was reported. MSG_DONTWAIT then makes recv fail at once
        // instead of stalling the one thread that serves all peers.
        const ssize_t got = recv(peer.fd, chunk, sizeof chunk, MSG_DONTWAIT);
        if (got <= 0) continue;
        peer.in.append(chunk, static_cast<size_t>(got));
        size_t at = 0;
        // Needs the 4-byte length, the 2-byte id and the 2-byte n. The id is not looked at, so the
        // clients may send nothing but 113 here.
        while (peer.in.size() - at >= 8) {
          uint32_t length = 0;
          memcpy(&length, peer.in.data() + at, 4);
          if (peer.in.size() - at < 4 + length) break;
          // 113: {u16 n, data} becomes 210: {data}.
          std::string frame = Le32(length - 2) + std::string("\xD2\x00", 2);
          // For the swarm's 54-byte message the incoming length is 58: id, n and data. The copy
          // starts behind length, id and n and takes 58 - 4 = 54 bytes; the new length is 56, as n
          // is dropped.
          frame.append(peer.in, at + 8, length - 4);
          // Integer division finds the first of the group: peer 6 gives 6 / 4 * 4 = 4, so its
          // frames go to 4, 5 and 7.
          const size_t group = static_cast<size_t>(tag) / kRoomBenchGroup * kRoomBenchGroup;
          for (size_t other = group; other < group + kRoomBenchGroup && other < m_Peers.size(); ++other) {
            if (other != static_cast<size_t>(tag)) Put(m_Peers[other], frame.data(), frame.size());
          }
          at += 4 + length;
        }
        // Removes the handled frames in one go after the loop, so the remaining bytes move once
        // per read and not once per frame.
        peer.in.erase(0, at);
      }
    }
  }

  int m_nListen = -1;
  int m_nEpoll = -1;
  int m_nWake = -1;
  int m_nPort = 0;
  std::vector<SPeer> m_Peers;
  std::atomic<bool> m_bStop{false};
  std::thread m_Thread;
};

// The 200 clients on one epoll: sends numbered messages, reads the relays
// and checks each sender's numbers arrive in order at each receiver.
class CSwarm {
 public:
  // m_In is sized from the member m_Sockets, not from the moved-from parameter, so m_Sockets must
  // stay declared before it. The swarm uses the descriptors but doesn't close them; the test
  // clients must outlive it.
  explicit CSwarm(std::vector<int> sockets) : m_Sockets(std::move(sockets)), m_In(m_Sockets.size()) {
    m_nEpoll = epoll_create1(0);
    for (size_t i = 0; i < m_Sockets.size(); ++i) {
      fcntl(m_Sockets[i], F_SETFL, fcntl(m_Sockets[i], F_GETFL) | O_NONBLOCK);
      epoll_event event{};
      event.events = EPOLLIN;
      event.data.u64 = i;
      epoll_ctl(m_nEpoll, EPOLL_CTL_ADD, m_Sockets[i], &event);
    }
    m_Next.assign(m_Sockets.size(), 0);
    // One counter for each pair, receiver first and sender second, because each receiver sees a
    // separate stream from each sender.
    m_Expected.assign(m_Sockets.size(), std::vector<uint32_t>(m_Sockets.size(), 0));
  }
  ~CSwarm() { close(m_nEpoll); }

  // Client `i` sends its next numbered message to all.
  void Send(size_t i) {
    // The body is the number (4 bytes), the send time (8) and 32 bytes of filler; Take reads the
    // first two back. The sender field holds the client's index from 0, not its login number, so
    // that it can index m_Expected.
    const std::string data = CRoomTestClient::GameMessage(static_cast<int32_t>(i), 7, -1,
                                                          Le32(m_Next[i]++) + Le64(Now()) + std::string(32, 'm'));
    const std::string frame = CRoomTestClient::ToAll(data);
    // The frame must be out completely before the next one starts on this socket, so a partial
    // send goes on where it stopped.
    for (size_t sent = 0; sent < frame.size();) {
      const ssize_t put = send(m_Sockets[i], frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
      if (put > 0) sent += static_cast<size_t>(put);
      if (put <= 0) Pump(0, 1);  // let the relay drain into our buffers
    }
  }
  // Reads until `deliveries` more arrived or `timeoutMs` passed; the count.
  int64_t Pump(int64_t deliveries, int timeoutMs) {
    // With `deliveries` 0 the goal is met from the start, so the loop makes exactly one pass
    // without waiting, whatever the timeout. Otherwise each wait is cut at 10 ms so that the
    // deadline gets checked.
    const int64_t goal = m_nDelivered + deliveries;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    epoll_event events[64];
    char chunk[65536];
    do {
      const int count = epoll_wait(m_nEpoll, events, 64, deliveries > 0 ? 10 : 0);
      for (int e = 0; e < count; ++e) {
        const size_t i = events[e].data.u64;
        for (ssize_t got; (got = recv(m_Sockets[i], chunk, sizeof chunk, 0)) > 0;) m_In[i].append(chunk, got);
        Take(i);
      }
    } while (m_nDelivered < goal && std::chrono::steady_clock::now() < until);
    // This is the total since the swarm was built, not the count of this call; callers subtract
    // the total they noted before.
    return m_nDelivered;
  }
  int64_t Delivered() const { return m_nDelivered; }
  int64_t Faults() const { return m_nFaults; }
  double WorstDelayMs() const { return m_fWorstMs; }
  void ResetDelay() { m_fWorstMs = 0; }

 private:
  static std::string Le64(uint64_t value) { return Le32(static_cast<uint32_t>(value)) + Le32(value >> 32); }
  // Sender and receiver share this process and its steady clock, so the difference of two readings
  // is a true delay.
  static uint64_t Now() {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
  }
  void Take(size_t receiver) {
    std::string& in = m_In[receiver];
    size_t at = 0;
    while (in.size() - at >= 6) {
      uint32_t length = 0;
      memcpy(&length, in.data() + at, 4);
      if (in.size() - at < 4 + length) break;
      uint16_t id = 0;
      memcpy(&id, in.data() + at + 4, 2);
      // Other messages of the server are skipped without being counted. The minimum covers the id
      // (2), the game header (10), and the number and time (12) read below.
      if (id == 210 && length >= 2 + 10 + 12) {
        int32_t sender = 0;
        uint32_t number = 0;
        uint64_t sentAt = 0;
        memcpy(&sender, in.data() + at + 6, 4);
        memcpy(&number, in.data() + at + 16, 4);
        memcpy(&sentAt, in.data() + at + 20, 8);
        // The range check comes first and keeps a bad sender from indexing the table. The expected
        // number advances even on a mismatch: 0, 2, 1, 3 gives two faults, while after a lost
        // message each later one from that sender is a fault.
        if (sender < 0 || static_cast<size_t>(sender) >= m_Sockets.size() ||
            number != m_Expected[receiver][static_cast<size_t>(sender)]++) {
          ++m_nFaults;
        }
        const double delayMs = static_cast<double>(Now() - sentAt) / 1000.0;
        if (delayMs > m_fWorstMs) m_fWorstMs = delayMs;
        ++m_nDelivered;
      }
      at += 4 + length;
    }
    in.erase(0, at);
  }

  std::vector<int> m_Sockets;
  std::vector<std::string> m_In;
  std::vector<uint32_t> m_Next;
  std::vector<std::vector<uint32_t>> m_Expected;
  int m_nEpoll = -1;
  int64_t m_nDelivered = 0;
  // Never reset, so a fault seen in one benchmark also fails later ones that use the same swarm.
  int64_t m_nFaults = 0;
  double m_fWorstMs = 0;
};

// Both relays with their clients, set up once for the run.
class CRelays {
 public:
  // Built on first use and shared by the saturation and game rate benchmarks, so the message
  // numbers run on from one to the next.
  static CRelays& Get() {
    static CRelays relays;
    return relays;
  }
  // Must be checked before Room or Bare: the swarms exist only if the whole set-up went through,
  // and each early return in the constructor leaves this false.
  bool Ready() const { return m_bReady; }
  CSwarm& Room() { return *m_pRoomSwarm; }
  CSwarm& Bare() { return *m_pBareSwarm; }

 private:
  CRelays() : m_Log([](const std::string&) {}), m_Server(m_Log) {
    CRoomServer::SSettings settings;
    settings.maxRooms = kRoomBenchClients / kRoomBenchGroup;
    settings.frameLogBytes = 0;
    std::string error;
    if (!m_Server.Start(settings, error)) return;
    std::vector<int> roomSockets;
    std::vector<int> bareSockets;
    for (int i = 0; i < kRoomBenchClients; ++i) {
      m_RoomClients.push_back(std::make_unique<CRoomTestClient>(m_Server.Port()));
      // The bare clients never log in: the bare relay would forward a login like any other frame.
      // Only their sockets are used.
      m_BareClients.push_back(std::make_unique<CRoomTestClient>(m_Bare.Port()));
      if (m_RoomClients.back()->Login(static_cast<uint32_t>(i + 1)) != 0) return;
      roomSockets.push_back(m_RoomClients.back()->Socket());
      bareSockets.push_back(m_BareClients.back()->Socket());
    }
    for (int group = 0; group < kRoomBenchClients; group += kRoomBenchGroup) {
      // The first of each group creates the room and the other three enter it, so the rooms hold
      // the same index groups the bare relay forms.
      const uint32_t room = m_RoomClients[static_cast<size_t>(group)]->Create("bench", "", 3, kRoomBenchGroup);
      for (int i = group + 1; i < group + kRoomBenchGroup; ++i) {
        if (m_RoomClients[static_cast<size_t>(i)]->Enter(room, "", static_cast<uint32_t>(i + 1)) != 0) return;
      }
      // Every member has heard of every later entrant.
      for (int i = group; i < group + kRoomBenchGroup; ++i) {
        // The creator waits for three notices, the next for two, then one, then none. This comes
        // before the swarms are built, as they make the sockets non-blocking and read them
        // directly.
        for (int later = i + 1; later < group + kRoomBenchGroup; ++later) {
          if (m_RoomClients[static_cast<size_t>(i)]->WaitFor(206).id != 206) return;
        }
      }
    }
    m_pRoomSwarm = std::make_unique<CSwarm>(roomSockets);
    m_pBareSwarm = std::make_unique<CSwarm>(bareSockets);
    m_bReady = true;
  }

  // The order of the members matters: the log is built before the server that takes it, and
  // destruction runs backwards, so the swarms go before the clients whose sockets they use, and
  // the clients before the relays.
  CServerLog m_Log;
  CRoomServer m_Server;
  CBareRelay m_Bare;
  std::vector<std::unique_ptr<CRoomTestClient>> m_RoomClients;
  std::vector<std::unique_ptr<CRoomTestClient>> m_BareClients;
  std::unique_ptr<CSwarm> m_pRoomSwarm;
  std::unique_ptr<CSwarm> m_pBareSwarm;
  bool m_bReady = false;
};

// One round: every client sends a burst; all deliveries read.
bool Round(CSwarm& swarm) {
  const int64_t before = swarm.Delivered();
  const int64_t expected = int64_t{kRoomBenchClients} * kRoomBenchBurst * (kRoomBenchGroup - 1);
  for (int burst = 0; burst < kRoomBenchBurst; ++burst) {
    for (size_t i = 0; i < kRoomBenchClients; ++i) swarm.Send(i);
    // A single pass between bursts, so that the relays are not left to fill the clients' buffers
    // while all are sending.
    swarm.Pump(0, 0);
  }
  // Deliveries already read while sending count too: if 900 came in by then, this waits for the
  // other 1,500. A surplus fails the round just as a shortfall does.
  return swarm.Pump(expected - (swarm.Delivered() - before), 5000) - before == expected;
}

void BM_RoomRelaySaturation(benchmark::State& state) {
  CRelays& relays = CRelays::Get();
  if (!relays.Ready()) return state.SkipWithError("the relays did not start");
  CAlternatingBlocks blocks(5);
  bool whole = true;
  blocks.Start();
  for (auto _ : state) {
    // Round stands on the left so that it still runs after an earlier failure; the other way round
    // `&&` would skip the work being timed.
    whole = Round(relays.Room()) && whole;
    blocks.AfterFrame(state, [&] { whole = Round(relays.Bare()) && whole; });
  }
  if (!whole || relays.Room().Faults() != 0 || relays.Bare().Faults() != 0) {
    return state.SkipWithError("a message was lost or reordered");
  }
  state.SetItemsProcessed(state.iterations() * kRoomBenchClients * kRoomBenchBurst * (kRoomBenchGroup - 1));
  const double ratio = blocks.Ratio();
  // Inverted to turn a ratio of times into a share of the rate: a ratio of 2 becomes 0.5, which
  // just meets the target.
  state.counters["x_bare"] = ratio > 0.0 ? 1.0 / ratio : 0.0;
  state.counters["bare_per_second"] =
      blocks.OtherFrameSeconds() > 0.0
          ? kRoomBenchClients * kRoomBenchBurst * (kRoomBenchGroup - 1) / blocks.OtherFrameSeconds()
          : 0.0;
}
// The relays work on threads of their own, so the CPU time of the benchmark's thread would miss
// their share; rates are based on wall time.
BENCHMARK(BM_RoomRelaySaturation)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RoomRelayGameRate(benchmark::State& state) {
  CRelays& relays = CRelays::Get();
  if (!relays.Ready()) return state.SkipWithError("the relays did not start");
  CSwarm& swarm = state.range(0) == 0 ? relays.Room() : relays.Bare();
  constexpr int kTicks = 16;  // 2 s at 8 a second
  for (auto _ : state) {
    // The worst delay would otherwise still include messages from the saturation rounds on the
    // same swarm.
    swarm.ResetDelay();
    const int64_t before = swarm.Delivered();
    const auto start = std::chrono::steady_clock::now();
    for (int tick = 0; tick < kTicks; ++tick) {
      // The clients' sends spread over the tick.
      for (size_t i = 0; i < kRoomBenchClients; ++i) {
        swarm.Send(i);
        // Reads after each 25 sends, 8 times a tick, since a delay ends only when its message is
        // parsed and waiting bytes would add to it.
        if (i % 25 == 24) swarm.Pump(0, 0);
      }
      // Counted from the common start, so a late tick doesn't push back those after it: the first
      // ends at 125 ms, the last at 2,000 ms. The rest of the tick is spent polling, not sleeping,
      // to keep the delays accurate.
      const auto next = start + std::chrono::milliseconds(125 * (tick + 1));
      while (std::chrono::steady_clock::now() < next) swarm.Pump(0, 0);
    }
    // 200 * 16 * 3 = 9,600 deliveries. As the ticks take at least 2 s, the reported rate can't
    // exceed 4,800 a second.
    const int64_t expected = int64_t{kRoomBenchClients} * kTicks * (kRoomBenchGroup - 1);
    if (swarm.Pump(expected - (swarm.Delivered() - before), 5000) - before != expected || swarm.Faults() != 0) {
      return state.SkipWithError("a message was lost or reordered");
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["delivered_per_second"] = static_cast<double>(expected) / seconds;
    state.counters["worst_delay_ms"] = swarm.WorstDelayMs();
  }
  state.SetLabel(state.range(0) == 0 ? "room server" : "bare relay");
}
// One iteration is already a full paced run of 2 s; more would only repeat it.
BENCHMARK(BM_RoomRelayGameRate)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
