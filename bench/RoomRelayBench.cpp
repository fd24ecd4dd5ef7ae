// The room server's relays against bare sockets on the same machine.
//
// Round trip: the game's session client A sends a game message to B through
// the room server, B sends it back, both busy-polling Update; against a
// ping-pong of the same frames through a thread that only forwards bytes
// between two loopback connections. Counters: median and p99 of each side in
// microseconds and the ratio of the medians.
//
// Fan-out: 200 clients on one epoll thread of the bench, 50 rooms of 4, each
// client sending numbered messages to the others of its room; messages
// delivered per second at saturation (all of them queued at once) and at the
// game's rate (8 a second each), every receiver checking each sender's
// numbers for loss and reordering. At saturation the same clients also run
// against a bare fan-out relay (one epoll thread forwarding each frame to the
// other members): the ratio of the two rates.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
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
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "net/room/CSessionClient.h"
#include "net/room/SocketLog.h"
#include "server/CServerLog.h"
#include "server/room/CRoomServer.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint16_t kLogin = 101;
constexpr uint16_t kCreate = 103;
constexpr uint16_t kEnter = 106;
constexpr uint16_t kToPlayer = 112;
constexpr uint16_t kToAll = 113;
constexpr uint16_t kLoginReply = 201;
constexpr uint16_t kCreateReply = 203;
constexpr uint16_t kEntered = 206;
constexpr uint16_t kRelayed = 210;
// A game message id that any member may send.
constexpr uint16_t kAnyoneMessage = 7;
constexpr size_t kGameHeader = 10;

std::string U16(uint16_t value) { return std::string{char(value), char(value >> 8)}; }
std::string U32(uint32_t value) {
  return std::string{char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
}
uint32_t ReadU32(const char* at) {
  const auto* b = reinterpret_cast<const uint8_t*>(at);
  return b[0] | b[1] << 8 | b[2] << 16 | uint32_t(b[3]) << 24;
}
std::string Frame(uint16_t id, const std::string& body) {
  return U32(static_cast<uint32_t>(body.size() + 2)) + U16(id) + body;
}
std::string Text32(const std::string& text) { return text + std::string(32 - text.size(), '\0'); }
// A game message of `size` bytes in all: header {sender, id, target}, then
// the number and filler.
std::string GameMessage(uint32_t sender, uint32_t target, uint32_t number, size_t size) {
  std::string data = U32(sender) + U16(kAnyoneMessage) + U32(target) + U32(number);
  data.resize(std::max(size, data.size()), 'x');
  return data;
}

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

bool SendAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t sent = send(fd, data, size, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    data += sent;
    size -= static_cast<size_t>(sent);
  }
  return true;
}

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

CServerLog& QuietLog() {
  static CServerLog log{[](const std::string&) {}};
  return log;
}

// The game's room client that keeps the data of the last relayed message.
class CRelayProbe : public CSessionClient {
 public:
  ~CRelayProbe() override { StopWorkers(); }
  std::string m_Data;
  bool m_bArrived = false;

 protected:
  void OnRelayData(uint32_t bodySize) override {
    m_Data.resize(bodySize);
    if (bodySize > 0) Read(&m_Data[0], bodySize);
    m_bArrived = true;
  }
};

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
  CForwarder() { m_nListen = Listener(&m_nPort); }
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
    for (int fd : ends) setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    std::vector<char> buffer(256 * 1024);
    pollfd polled[2] = {{ends[0], POLLIN, 0}, {ends[1], POLLIN, 0}};
    for (bool open = ends[0] >= 0 && ends[1] >= 0; open;) {
      if (poll(polled, 2, -1) < 0 && errno != EINTR) break;
      for (int side = 0; side < 2 && open; ++side) {
        if (polled[side].revents == 0) continue;
        const ssize_t got = recv(ends[side], buffer.data(), buffer.size(), 0);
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
  std::string error;
  if (!server.Start(CRoomServer::SSettings(), error)) return state.SkipWithError(error.c_str());
  CRelayProbe a, b;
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
  const std::string message = GameMessage(1, 2, 0, size);
  const std::string frame = Frame(kToPlayer, U32(2) + U16(static_cast<uint16_t>(size)) + message);
  std::string received(frame.size(), '\0');

  std::vector<double> relay, bare;
  bool failed = false;
  for (auto _ : state) {
    a.m_bArrived = b.m_bArrived = false;
    bool echoed = false;
    const Clock::time_point start = Clock::now();
    a.SendToPlayer(2, message.data(), static_cast<uint16_t>(message.size()));
    const Clock::time_point end = start + std::chrono::seconds(2);
    while (!a.m_bArrived && !failed) {
      a.Update(0.0f);
      b.Update(0.0f);
      if (b.m_bArrived && !echoed) {
        b.SendToPlayer(1, b.m_Data.data(), static_cast<uint16_t>(b.m_Data.size()));
        b.Update(0.0f);
        echoed = true;
      }
      failed = Clock::now() > end;
    }
    relay.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    failed = failed || a.m_Data != message;

    const Clock::time_point bareStart = Clock::now();
    failed = failed || !SendAll(x, frame.data(), frame.size()) || !ReceiveAll(y, &received[0], received.size()) ||
             !SendAll(y, received.data(), received.size()) || !ReceiveAll(x, &received[0], received.size());
    bare.push_back(std::chrono::duration<double, std::micro>(Clock::now() - bareStart).count());
    if (failed) {
      state.SkipWithError("a round trip failed or lost its data");
      break;
    }
  }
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

constexpr int kClients = 200;
constexpr int kRoomSize = 4;
constexpr size_t kMessageSize = 32;

// One simulated player: a non-blocking socket and what it has seen.
struct SSimClient {
  int fd = -1;
  uint32_t psid = 0;
  int room = 0;
  int seat = 0;
  std::string out;
  std::string in;
  bool ready = false;  // logged in (and in its room, or known to the bare relay)
  uint32_t session = 0;
  uint32_t sent = 0;
  Clock::time_point nextSend;
  std::map<uint32_t, uint32_t> nextNumber;  // sender -> the number it sends next
  uint64_t received = 0;
  uint64_t misordered = 0;
};

// The bench's side of the fan-out: every client on one epoll loop.
class CSimulatedClients {
 public:
  using Handler = std::function<void(SSimClient&, uint16_t id, const std::string& body)>;
  struct SResult {
    double seconds = 0.0;
    uint64_t delivered = 0;
    uint64_t expected = 0;
    uint64_t misordered = 0;
  };

  CSimulatedClients() : m_Clients(kClients), m_nEpoll(epoll_create1(EPOLL_CLOEXEC)) {
    for (int i = 0; i < kClients; ++i) {
      m_Clients[i].psid = 1000 + static_cast<uint32_t>(i);
      m_Clients[i].room = i / kRoomSize;
      m_Clients[i].seat = i % kRoomSize;
    }
  }
  ~CSimulatedClients() {
    for (SSimClient& client : m_Clients) {
      if (client.fd >= 0) close(client.fd);
    }
    if (m_nEpoll >= 0) close(m_nEpoll);
  }

  // Logged in, each room made by its first client and entered by the others.
  bool JoinRoomServer(int port) {
    auto joined = [&](int from, int to, const std::function<std::string(SSimClient&)>& request, uint16_t reply,
                      const std::function<bool(SSimClient&, const std::string&)>& accept) {
      for (int i = from; i < to; ++i) {
        m_Clients[i].ready = false;
        const std::string frame = request(m_Clients[i]);
        if (frame.empty()) m_Clients[i].ready = true;
        else Queue(m_Clients[i], frame);
      }
      return PollUntil(from, to, [&](SSimClient& client, uint16_t id, const std::string& body) {
        if (id == reply && !client.ready) client.ready = accept(client, body);
      });
    };
    // 64 clients at a time, so that the listener's queue never fills.
    for (int from = 0; from < kClients; from += 64) {
      const int to = std::min(kClients, from + 64);
      if (!Connect(port, from, to)) return false;
      if (!joined(from, to, [](SSimClient& c) { return Frame(kLogin, U32(c.psid) + U32(1)); }, kLoginReply,
                  [](SSimClient&, const std::string& body) { return body.size() == 5 && body[4] == 0; }))
        return false;
    }
    const std::string create = U16(2001) + U16(101) + U16(3) + U16(1) + std::string{char(0xC3), char(kRoomSize)} +
                               U32(7) + Text32("Bench") + Text32("");
    auto made = [&](SSimClient& c) { return c.seat == 0 ? Frame(kCreate, create) : std::string(); };
    if (!joined(0, kClients, made, kCreateReply, [](SSimClient& c, const std::string& body) {
          c.session = body.size() == 11 ? ReadU32(&body[6]) : 0;
          return body.size() == 11 && body[0] == 0;
        }))
      return false;
    auto enter = [&](SSimClient& c) {
      const uint32_t session = m_Clients[c.room * kRoomSize].session;
      return c.seat == 0 ? std::string() : Frame(kEnter, U32(session) + Text32(""));
    };
    return joined(0, kClients, enter, kEntered, [](SSimClient& c, const std::string& body) {
      return body.size() >= 5 && body[0] == 0 && ReadU32(&body[1]) == c.psid;
    });
  }

  // Known to the bare relay by a first frame naming its room, acknowledged.
  bool JoinBareRelay(int port) {
    for (int from = 0; from < kClients; from += 64) {
      const int to = std::min(kClients, from + 64);
      if (!Connect(port, from, to)) return false;
      for (int i = from; i < to; ++i) {
        Queue(m_Clients[i], Frame(kLogin, U32(m_Clients[i].psid) + U32(static_cast<uint32_t>(m_Clients[i].room))));
      }
      if (!PollUntil(from, to, [](SSimClient& c, uint16_t id, const std::string&) { c.ready = id == kLoginReply; }))
        return false;
    }
    return true;
  }

  // Every client sends `messages` numbered messages to the rest of its room,
  // all at once when `interval` is 0, else one every `interval` seconds
  // (spread over the clients); waits for every delivery.
  SResult Relay(uint32_t messages, double interval) {
    const Clock::time_point start = Clock::now();
    const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval));
    SResult result;
    result.expected = static_cast<uint64_t>(kClients) * (kRoomSize - 1) * messages;
    for (int i = 0; i < kClients; ++i) m_Clients[i].nextSend = start + step * i / kClients;
    const Clock::time_point deadline = start + std::chrono::duration_cast<Clock::duration>(
                                                   std::chrono::duration<double>(interval * messages + 10.0));
    uint64_t delivered = 0;
    Clock::time_point last = start;
    const Handler count = [&](SSimClient& c, uint16_t id, const std::string& body) {
      // The room server strips the count; the bare relay forwards the frame.
      const size_t at = id == kRelayed ? 0 : id == kToAll ? 2 : body.size();
      if (body.size() < at + kGameHeader + 4) return;
      const uint32_t sender = ReadU32(&body[at]);
      const uint32_t number = ReadU32(&body[at + kGameHeader]);
      uint32_t& next = c.nextNumber[sender];
      c.misordered += number != next;
      next = number + 1;
      ++c.received;
      ++delivered;
      last = Clock::now();
    };
    while (delivered < result.expected && Clock::now() < deadline) {
      Clock::time_point wake = deadline;
      const Clock::time_point now = Clock::now();
      for (SSimClient& c : m_Clients) {
        while (c.sent < messages && c.nextSend <= now) {
          const std::string data = GameMessage(c.psid, 0xFFFFFFFFu, c.sent++, kMessageSize);
          Queue(c, Frame(kToAll, U16(static_cast<uint16_t>(data.size())) + data));
          c.nextSend += step;
        }
        if (c.sent < messages) wake = std::min(wake, c.nextSend);
      }
      const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(wake - Clock::now()).count();
      if (!Poll(static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(wait, 50))), count)) break;
    }
    result.seconds = std::chrono::duration<double>(last - start).count();
    result.delivered = delivered;
    for (const SSimClient& c : m_Clients) result.misordered += c.misordered;
    return result;
  }

 private:
  bool Connect(int port, int from, int to) {
    for (int i = from; i < to; ++i) {
      SSimClient& client = m_Clients[i];
      client.fd = Dial(port);
      if (client.fd < 0) return false;
      fcntl(client.fd, F_SETFL, fcntl(client.fd, F_GETFL) | O_NONBLOCK);
      epoll_event event{};
      event.events = EPOLLIN;
      event.data.u32 = static_cast<uint32_t>(i);
      if (epoll_ctl(m_nEpoll, EPOLL_CTL_ADD, client.fd, &event) != 0) return false;
    }
    return true;
  }

  void Queue(SSimClient& client, const std::string& bytes) {
    const bool idle = client.out.empty();
    client.out += bytes;
    if (idle) Flush(client, true);
  }

  // Writes what the socket takes; asks for EPOLLOUT while something is left.
  void Flush(SSimClient& client, bool fromQueue) {
    size_t done = 0;
    while (done < client.out.size()) {
      const ssize_t sent = send(client.fd, client.out.data() + done, client.out.size() - done, MSG_NOSIGNAL);
      if (sent < 0 && errno == EINTR) continue;
      if (sent <= 0) break;
      done += static_cast<size_t>(sent);
    }
    client.out.erase(0, done);
    const bool waiting = !client.out.empty();
    if (fromQueue && !waiting) return;
    epoll_event event{};
    event.events = EPOLLIN | (waiting ? EPOLLOUT : 0u);
    event.data.u32 = static_cast<uint32_t>(&client - m_Clients.data());
    epoll_ctl(m_nEpoll, EPOLL_CTL_MOD, client.fd, &event);
  }

  // One epoll wait; every whole frame that came goes to the handler. False
  // when a connection ended.
  bool Poll(int timeoutMs, const Handler& handler) {
    epoll_event events[256];
    const int count = epoll_wait(m_nEpoll, events, 256, timeoutMs);
    char buffer[65536];
    for (int e = 0; e < count; ++e) {
      SSimClient& client = m_Clients[events[e].data.u32];
      if (events[e].events & EPOLLOUT) Flush(client, false);
      if (!(events[e].events & (EPOLLIN | EPOLLHUP | EPOLLERR))) continue;
      for (;;) {
        const ssize_t got = recv(client.fd, buffer, sizeof buffer, 0);
        if (got == 0) return false;
        if (got < 0) {
          if (errno == EINTR) continue;
          if (errno == EAGAIN || errno == EWOULDBLOCK) break;
          return false;
        }
        client.in.append(buffer, static_cast<size_t>(got));
      }
      size_t at = 0;
      while (client.in.size() - at >= 6) {
        const uint32_t length = ReadU32(&client.in[at]);
        if (length < 2 || client.in.size() - at - 4 < length) break;
        const uint16_t id = static_cast<uint16_t>(uint8_t(client.in[at + 4]) | uint8_t(client.in[at + 5]) << 8);
        handler(client, id, client.in.substr(at + 6, length - 2));
        at += 4 + length;
      }
      client.in.erase(0, at);
    }
    return count >= 0 || errno == EINTR;
  }

  bool PollUntil(int from, int to, const Handler& handler) {
    const Clock::time_point end = Clock::now() + std::chrono::seconds(5);
    auto ready = [&] {
      for (int i = from; i < to; ++i) {
        if (!m_Clients[i].ready) return false;
      }
      return true;
    };
    while (!ready()) {
      if (Clock::now() > end || !Poll(10, handler)) return false;
    }
    return true;
  }

  std::vector<SSimClient> m_Clients;
  int m_nEpoll = -1;
};

// The least a relay can do: cut frames, and send each one as it is to the
// other members of its sender's room (named by the sender's first frame).
class CBareFanOut {
 public:
  CBareFanOut() : m_nEpoll(epoll_create1(EPOLL_CLOEXEC)), m_nWake(eventfd(0, 0)) {
    m_nListen = Listener(&m_nPort);
    fcntl(m_nListen, F_SETFL, fcntl(m_nListen, F_GETFL) | O_NONBLOCK);
    Watch(m_nListen, EPOLLIN);
    Watch(m_nWake, EPOLLIN);
    m_Thread = std::thread([this] { Run(); });
  }
  ~CBareFanOut() {
    const uint64_t one = 1;
    if (write(m_nWake, &one, sizeof one) < 0) {}
    m_Thread.join();
    for (auto& entry : m_Peers) close(entry.first);
    for (int fd : {m_nListen, m_nEpoll, m_nWake}) {
      if (fd >= 0) close(fd);
    }
  }
  int Port() const { return m_nPort; }

 private:
  struct SPeer {
    std::string in;
    std::string out;
    int room = -1;
  };

  void Watch(int fd, uint32_t events, int op = EPOLL_CTL_ADD) {
    epoll_event event{};
    event.events = events;
    event.data.fd = fd;
    epoll_ctl(m_nEpoll, op, fd, &event);
  }

  void Send(int fd, SPeer& peer, const char* bytes, size_t size) {
    const bool idle = peer.out.empty();
    peer.out.append(bytes, size);
    if (idle) Flush(fd, peer, true);
  }

  void Flush(int fd, SPeer& peer, bool fromSend) {
    size_t done = 0;
    while (done < peer.out.size()) {
      const ssize_t sent = send(fd, peer.out.data() + done, peer.out.size() - done, MSG_NOSIGNAL);
      if (sent < 0 && errno == EINTR) continue;
      if (sent <= 0) break;
      done += static_cast<size_t>(sent);
    }
    peer.out.erase(0, done);
    if (fromSend && peer.out.empty()) return;
    Watch(fd, EPOLLIN | (peer.out.empty() ? 0u : EPOLLOUT), EPOLL_CTL_MOD);
  }

  void Run() {
    epoll_event events[256];
    char buffer[65536];
    for (;;) {
      const int count = epoll_wait(m_nEpoll, events, 256, -1);
      if (count < 0 && errno != EINTR) return;
      for (int e = 0; e < count; ++e) {
        const int fd = events[e].data.fd;
        if (fd == m_nWake) return;
        if (fd == m_nListen) {
          for (int peer; (peer = accept4(m_nListen, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
            const int yes = 1;
            setsockopt(peer, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
            m_Peers[peer];
            Watch(peer, EPOLLIN);
          }
          continue;
        }
        SPeer& peer = m_Peers[fd];
        if (events[e].events & EPOLLOUT) Flush(fd, peer, false);
        ssize_t got;
        while ((got = recv(fd, buffer, sizeof buffer, 0)) > 0) peer.in.append(buffer, static_cast<size_t>(got));
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
          epoll_ctl(m_nEpoll, EPOLL_CTL_DEL, fd, nullptr);  // closed when the relay goes
        }
        size_t at = 0;
        while (peer.in.size() - at >= 6) {
          const uint32_t length = ReadU32(&peer.in[at]);
          if (length < 2 || peer.in.size() - at - 4 < length) break;
          if (peer.room < 0) {
            peer.room = length >= 10 ? static_cast<int>(ReadU32(&peer.in[at + 10])) : 0;
            m_Rooms[peer.room].push_back(fd);
            const std::string ack = Frame(kLoginReply, "");
            Send(fd, peer, ack.data(), ack.size());
          } else {
            for (int member : m_Rooms[peer.room]) {
              if (member != fd) Send(member, m_Peers[member], &peer.in[at], 4 + length);
            }
          }
          at += 4 + length;
        }
        peer.in.erase(0, at);
      }
    }
  }

  int m_nListen = -1;
  int m_nPort = 0;
  int m_nEpoll = -1;
  int m_nWake = -1;
  std::map<int, SPeer> m_Peers;
  std::map<int, std::vector<int>> m_Rooms;
  std::thread m_Thread;
};

void Report(benchmark::State& state, const char* name, const CSimulatedClients::SResult& result) {
  state.counters[std::string(name) + "_msgs_per_s"] = result.seconds > 0.0 ? result.delivered / result.seconds : 0.0;
  if (result.delivered != result.expected || result.misordered != 0) state.SkipWithError("messages lost or reordered");
}

// The simulated clients in their rooms on a room server of their own,
// relaying; false (the bench skipped) when they could not meet.
bool RelayThroughRoomServer(benchmark::State& state, uint32_t messages, double interval,
                            CSimulatedClients::SResult* result) {
  CRoomServer server(QuietLog());
  std::string error;
  if (!server.Start(CRoomServer::SSettings(), error)) {
    state.SkipWithError(error.c_str());
    return false;
  }
  CSimulatedClients clients;
  if (!clients.JoinRoomServer(server.Port())) {
    state.SkipWithError("the clients could not join rooms");
    return false;
  }
  *result = clients.Relay(messages, interval);
  return true;
}

// 113 numbered messages from each client, all queued at once.
void BM_FanOutSaturation(benchmark::State& state) {
  for (auto _ : state) {
    CSimulatedClients::SResult room;
    if (!RelayThroughRoomServer(state, 113, 0.0, &room)) return;
    CBareFanOut bare;
    CSimulatedClients bareClients;
    if (!bareClients.JoinBareRelay(bare.Port())) return state.SkipWithError("the clients could not join the relay");
    const CSimulatedClients::SResult plain = bareClients.Relay(113, 0.0);
    Report(state, "room", room);
    Report(state, "bare", plain);
    state.counters["rate_ratio"] = plain.seconds > 0.0 && room.seconds > 0.0 ? plain.seconds / room.seconds : 0.0;
  }
}
BENCHMARK(BM_FanOutSaturation)->Iterations(1)->Unit(benchmark::kMillisecond);

// Eight messages a second from each client for 2.5 s.
void BM_FanOutGameRate(benchmark::State& state) {
  for (auto _ : state) {
    CSimulatedClients::SResult room;
    if (!RelayThroughRoomServer(state, 20, 0.125, &room)) return;
    Report(state, "room", room);
    state.counters["offered_msgs_per_s"] = kClients * 8.0 * (kRoomSize - 1);
  }
}
BENCHMARK(BM_FanOutGameRate)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
