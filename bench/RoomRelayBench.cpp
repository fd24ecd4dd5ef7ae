// The room server's relay under load: 200 clients on one epoll thread in 50
// rooms of 4, each sending numbered game messages to all (113) that reach the
// other three as 210. Against a bare fan-out relay (one epoll thread that
// forwards each frame to the other three of its group, nothing else) with
// the same clients, in alternating blocks of the same run.
//  - Saturation: a round is every client sending 4 messages at once and all
//    2,400 deliveries read; items_per_second counts deliveries, "x_bare" is
//    the room server's rate as a share of the bare relay's (target >= 0.5).
//  - GameRate: every client sends 8 a second for 2 s; the deliveries per
//    second and the worst delay (ms) are reported.
// Both check that nothing is lost or reordered (the run fails otherwise).
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/AlternatingBlocks.h"
#include "server/CServerLog.h"
#include "server/room/CRoomServer.h"
#include "server/room/CRoomTestClient.h"

namespace {

constexpr int kRoomBenchClients = 200;
constexpr int kRoomBenchGroup = 4;
constexpr int kRoomBenchBurst = 4;

std::string Le32(uint32_t value) { return CRoomTestClient::U32(value); }

// Forwards every 113 to the other members of its group as 210: the least a
// relay can do with these clients.
class CBareRelay {
 public:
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
  void Put(SPeer& peer, const char* data, size_t size) {
    if (peer.out.empty()) {
      const ssize_t sent = send(peer.fd, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (sent == static_cast<ssize_t>(size)) return;
      const size_t done = sent > 0 ? static_cast<size_t>(sent) : 0;
      peer.out.append(data + done, size - done);
      epoll_event event{};
      event.events = EPOLLIN | EPOLLOUT;
      event.data.u64 = static_cast<uint64_t>(&peer - m_Peers.data());
      epoll_ctl(m_nEpoll, EPOLL_CTL_MOD, peer.fd, &event);
    } else {
      peer.out.append(data, size);
    }
  }
  void Loop() {
    m_Peers.reserve(kRoomBenchClients);
    epoll_event events[64];
    char chunk[65536];
    while (!m_bStop) {
      const int count = epoll_wait(m_nEpoll, events, 64, -1);
      for (int i = 0; i < count; ++i) {
        const int64_t tag = static_cast<int64_t>(events[i].data.u64);
        if (tag == -1) {
          for (int fd; (fd = accept4(m_nListen, nullptr, nullptr, SOCK_NONBLOCK)) >= 0;) {
            const int yes = 1;
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
            m_Peers.push_back(SPeer());
            m_Peers.back().fd = fd;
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
        const ssize_t got = recv(peer.fd, chunk, sizeof chunk, MSG_DONTWAIT);
        if (got <= 0) continue;
        peer.in.append(chunk, static_cast<size_t>(got));
        size_t at = 0;
        while (peer.in.size() - at >= 8) {
          uint32_t length = 0;
          memcpy(&length, peer.in.data() + at, 4);
          if (peer.in.size() - at < 4 + length) break;
          // 113: {u16 n, data} becomes 210: {data}.
          std::string frame = Le32(length - 2) + std::string("\xD2\x00", 2);
          frame.append(peer.in, at + 8, length - 4);
          const size_t group = static_cast<size_t>(tag) / kRoomBenchGroup * kRoomBenchGroup;
          for (size_t other = group; other < group + kRoomBenchGroup && other < m_Peers.size(); ++other) {
            if (other != static_cast<size_t>(tag)) Put(m_Peers[other], frame.data(), frame.size());
          }
          at += 4 + length;
        }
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
    m_Expected.assign(m_Sockets.size(), std::vector<uint32_t>(m_Sockets.size(), 0));
  }
  ~CSwarm() { close(m_nEpoll); }

  // Client `i` sends its next numbered message to all.
  void Send(size_t i) {
    const std::string data = CRoomTestClient::GameMessage(static_cast<int32_t>(i), 7, -1,
                                                          Le32(m_Next[i]++) + Le64(Now()) + std::string(32, 'm'));
    const std::string frame = CRoomTestClient::ToAll(data);
    for (size_t sent = 0; sent < frame.size();) {
      const ssize_t put = send(m_Sockets[i], frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
      if (put > 0) sent += static_cast<size_t>(put);
      if (put <= 0) Pump(0, 1);  // let the relay drain into our buffers
    }
  }
  // Reads until `deliveries` more arrived or `timeoutMs` passed; the count.
  int64_t Pump(int64_t deliveries, int timeoutMs) {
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
    return m_nDelivered;
  }
  int64_t Delivered() const { return m_nDelivered; }
  int64_t Faults() const { return m_nFaults; }
  double WorstDelayMs() const { return m_fWorstMs; }
  void ResetDelay() { m_fWorstMs = 0; }

 private:
  static std::string Le64(uint64_t value) { return Le32(static_cast<uint32_t>(value)) + Le32(value >> 32); }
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
      if (id == 210 && length >= 2 + 10 + 12) {
        int32_t sender = 0;
        uint32_t number = 0;
        uint64_t sentAt = 0;
        memcpy(&sender, in.data() + at + 6, 4);
        memcpy(&number, in.data() + at + 16, 4);
        memcpy(&sentAt, in.data() + at + 20, 8);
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
  int64_t m_nFaults = 0;
  double m_fWorstMs = 0;
};

// Both relays with their clients, set up once for the run.
class CRelays {
 public:
  static CRelays& Get() {
    static CRelays relays;
    return relays;
  }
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
      m_BareClients.push_back(std::make_unique<CRoomTestClient>(m_Bare.Port()));
      if (m_RoomClients.back()->Login(static_cast<uint32_t>(i + 1)) != 0) return;
      roomSockets.push_back(m_RoomClients.back()->Socket());
      bareSockets.push_back(m_BareClients.back()->Socket());
    }
    for (int group = 0; group < kRoomBenchClients; group += kRoomBenchGroup) {
      const uint32_t room = m_RoomClients[static_cast<size_t>(group)]->Create("bench", "", 3, kRoomBenchGroup);
      for (int i = group + 1; i < group + kRoomBenchGroup; ++i) {
        if (m_RoomClients[static_cast<size_t>(i)]->Enter(room, "", static_cast<uint32_t>(i + 1)) != 0) return;
      }
      // Every member has heard of every later entrant.
      for (int i = group; i < group + kRoomBenchGroup; ++i) {
        for (int later = i + 1; later < group + kRoomBenchGroup; ++later) {
          if (m_RoomClients[static_cast<size_t>(i)]->WaitFor(206).id != 206) return;
        }
      }
    }
    m_pRoomSwarm = std::make_unique<CSwarm>(roomSockets);
    m_pBareSwarm = std::make_unique<CSwarm>(bareSockets);
    m_bReady = true;
  }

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
    swarm.Pump(0, 0);
  }
  return swarm.Pump(expected - (swarm.Delivered() - before), 5000) - before == expected;
}

void BM_RoomRelaySaturation(benchmark::State& state) {
  CRelays& relays = CRelays::Get();
  if (!relays.Ready()) return state.SkipWithError("the relays did not start");
  CAlternatingBlocks blocks(5);
  bool whole = true;
  blocks.Start();
  for (auto _ : state) {
    whole = Round(relays.Room()) && whole;
    blocks.AfterFrame(state, [&] { whole = Round(relays.Bare()) && whole; });
  }
  if (!whole || relays.Room().Faults() != 0 || relays.Bare().Faults() != 0) {
    return state.SkipWithError("a message was lost or reordered");
  }
  state.SetItemsProcessed(state.iterations() * kRoomBenchClients * kRoomBenchBurst * (kRoomBenchGroup - 1));
  const double ratio = blocks.Ratio();
  state.counters["x_bare"] = ratio > 0.0 ? 1.0 / ratio : 0.0;
  state.counters["bare_per_second"] =
      blocks.OtherFrameSeconds() > 0.0
          ? kRoomBenchClients * kRoomBenchBurst * (kRoomBenchGroup - 1) / blocks.OtherFrameSeconds()
          : 0.0;
}
BENCHMARK(BM_RoomRelaySaturation)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RoomRelayGameRate(benchmark::State& state) {
  CRelays& relays = CRelays::Get();
  if (!relays.Ready()) return state.SkipWithError("the relays did not start");
  CSwarm& swarm = state.range(0) == 0 ? relays.Room() : relays.Bare();
  constexpr int kTicks = 16;  // 2 s at 8 a second
  for (auto _ : state) {
    swarm.ResetDelay();
    const int64_t before = swarm.Delivered();
    const auto start = std::chrono::steady_clock::now();
    for (int tick = 0; tick < kTicks; ++tick) {
      // The clients' sends spread over the tick.
      for (size_t i = 0; i < kRoomBenchClients; ++i) {
        swarm.Send(i);
        if (i % 25 == 24) swarm.Pump(0, 0);
      }
      const auto next = start + std::chrono::milliseconds(125 * (tick + 1));
      while (std::chrono::steady_clock::now() < next) swarm.Pump(0, 0);
    }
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
BENCHMARK(BM_RoomRelayGameRate)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
