/*
 * Runs the room connections on one thread and lets other threads step in through hooks under the
 * same lock. Received bytes go from Receive through the splitter to Dispatch, which answers from a
 * script or passes the frame to the sessions; their answers come back through Send into output
 * buffers. Nothing is removed while events are handled: Close and Queue only mark a client, and
 * Settle then publishes, flushes and removes. Each hook that sends or changes rooms must therefore
 * end with Settle.
 */
#include "server/room/CRoomServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "server/CServerLog.h"
#include "server/room/CRoomFrameWriter.h"
#include "server/room/CRoomSessions.h"
#include "server/room/RoomWire.h"

namespace {

// Connections are tagged with their 32-bit client number, so these two 64-bit values cannot match
// one.
constexpr uint64_t kRoomListenTag = ~0ull;
constexpr uint64_t kRoomWakeTag = ~0ull - 1;
constexpr size_t kRoomReadChunk = 64u << 10;

void WatchRoomSocket(int epoll, int op, int fd, uint64_t tag, uint32_t events) {
  epoll_event event{};
  event.events = events;
  event.data.u64 = tag;
  epoll_ctl(epoll, op, fd, &event);
}

}  // namespace

CRoomServer::CRoomServer(CServerLog& log) : m_Log(log) {}

CRoomServer::~CRoomServer() { Stop(); }

bool CRoomServer::Start(const SSettings& settings, std::string& error) {
  m_Settings = settings;
  m_nFrameLogCap = settings.frameLogBytes;
  m_nListen = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(settings.port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  const int yes = 1;
  // With port 0 the system picks one, and getsockname puts it into `address` for m_nPort. The
  // error text is built before Stop, whose calls may change errno.
  if (m_nListen < 0 || setsockopt(m_nListen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) != 0 ||
      bind(m_nListen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(m_nListen, 128) != 0 ||
      getsockname(m_nListen, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    error = std::string("room server: cannot listen on ") + kHost + ":" + std::to_string(settings.port) + ": " +
            strerror(errno);
    Stop();
    return false;
  }
  m_nPort = ntohs(address.sin_port);
  m_nEpoll = epoll_create1(EPOLL_CLOEXEC);
  m_nWake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (m_nEpoll < 0 || m_nWake < 0) {
    error = std::string("room server: ") + strerror(errno);
    Stop();
    return false;
  }
  WatchRoomSocket(m_nEpoll, EPOLL_CTL_ADD, m_nListen, kRoomListenTag, EPOLLIN);
  WatchRoomSocket(m_nEpoll, EPOLL_CTL_ADD, m_nWake, kRoomWakeTag, EPOLLIN);
  m_Snapshot.SetServer(kHost, m_nPort, settings.maxRooms);
  IRoomOutlet& outlet = *this;
  m_pSessions = std::make_unique<CRoomSessions>(outlet, m_Log, settings.maxRooms);
  m_Started = std::chrono::steady_clock::now();
  m_bStopping = false;
  m_bAccepting = true;
  m_Log.Line("room server on %s:%d, %u rooms at most", kHost, m_nPort, static_cast<unsigned>(settings.maxRooms));
  // Started last: the loop uses the descriptors, the sessions and the settings from its first
  // pass.
  m_Thread = std::thread(&CRoomServer::Loop, this);
  return true;
}

// Also cleans up after a failed Start and may run twice: without a thread the join is skipped, and
// descriptors already closed are -1.
void CRoomServer::Stop() {
  if (m_Thread.joinable()) {
    {
      // The lock is released before the join; the loop takes it on each pass and could not finish
      // if it were held here.
      std::lock_guard<std::mutex> hold(m_Lock);
      m_bStopping = true;
    }
    // The loop may be waiting without a timeout, so the flag alone would not be seen.
    const uint64_t one = 1;
    if (write(m_nWake, &one, sizeof one) < 0) m_Log.Line("room server: cannot wake the loop: %s", strerror(errno));
    m_Thread.join();
  }
  std::lock_guard<std::mutex> hold(m_Lock);
  for (auto& entry : m_Connections) close(entry.second.fd);
  m_Connections.clear();
  // Hooks called from now on find no sessions and return false, 0 or nothing done.
  m_pSessions.reset();
  for (int* fd : {&m_nListen, &m_nEpoll, &m_nWake}) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
  }
  // The directory outlives the loop, so its last list is replaced with an empty one.
  m_Snapshot.Publish({});
}

void CRoomServer::Loop() {
  epoll_event events[64];
  for (;;) {
    // While accepting is paused the loop looks again every tenth of a second.
    const int count = epoll_wait(m_nEpoll, events, 64, m_bAccepting ? -1 : 100);
    // After EINTR the count is -1: no event is handled, but the pass still settles and checks
    // whether to accept again.
    if (count < 0 && errno != EINTR) {
      m_Log.Line("room server: epoll_wait: %s", strerror(errno));
      return;
    }
    // Taken only after the wait, so hooks can run while the loop sleeps; then held for the whole
    // batch.
    std::lock_guard<std::mutex> hold(m_Lock);
    if (m_bStopping) return;
    for (int i = 0; i < count; ++i) {
      const uint64_t tag = events[i].data.u64;
      if (tag == kRoomListenTag) {
        Accept();
      } else if (tag == kRoomWakeTag) {
        uint64_t ignored = 0;
        // Reading resets the counter, which would otherwise keep waking the loop.
        if (read(m_nWake, &ignored, sizeof ignored) < 0) continue;
      } else {
        const uint32_t client = static_cast<uint32_t>(tag);
        auto found = m_Connections.find(client);
        // An earlier event, or a hook that ran before the lock was taken, may have closed this
        // client. Its number is not handed to the next connection, as a descriptor can be.
        if (found == m_Connections.end() || found->second.closing) continue;
        if ((events[i].events & EPOLLOUT) != 0) Flush(client, found->second);
        // A hang-up or error is read too: recv then gives the end or the errno that becomes the
        // close reason.
        if ((events[i].events & (EPOLLIN | EPOLLHUP | EPOLLERR)) != 0) Receive(client);
      }
    }
    Settle();
    // The time check matters for a pause caused by lack of descriptors or memory, which the
    // connection count does not show.
    if (!m_bAccepting && m_Connections.size() < m_Settings.maxConnections &&
        std::chrono::steady_clock::now() - m_AcceptPaused >= std::chrono::milliseconds(100)) {
      m_bAccepting = true;
      WatchRoomSocket(m_nEpoll, EPOLL_CTL_ADD, m_nListen, kRoomListenTag, EPOLLIN);
      m_Log.Line("room server: accepting again at %u connections", static_cast<unsigned>(m_Connections.size()));
    }
  }
}

void CRoomServer::PauseAccepting(const char* reason) {
  // Left in the listener's queue, waiting connections would wake the loop
  // without end; they wait in the backlog until a place is free.
  m_bAccepting = false;
  m_AcceptPaused = std::chrono::steady_clock::now();
  epoll_ctl(m_nEpoll, EPOLL_CTL_DEL, m_nListen, nullptr);
  m_Log.Line("room server: not accepting for now: %s", reason);
}

void CRoomServer::Accept() {
  for (;;) {
    // Connections marked closing still count until Settle removes them.
    if (m_Connections.size() >= m_Settings.maxConnections) {
      PauseAccepting(("at " + std::to_string(m_Connections.size()) + " connections").c_str());
      return;
    }
    sockaddr_in address{};
    socklen_t size = sizeof address;
    const int fd = accept4(m_nListen, reinterpret_cast<sockaddr*>(&address), &size, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      // The waiting connection stays queued after these errors, so the listener would report it
      // again at once.
      if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
        PauseAccepting(strerror(errno));
      } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != ECONNABORTED) {
        m_Log.Line("room server: accept: %s", strerror(errno));
      }
      // After an interrupted or aborted accept, the level-triggered listener reports again if more
      // are waiting.
      return;
    }
    const int yes = 1;
    // Frames are small and already gathered per batch, so they should not wait for earlier ones to
    // be acknowledged.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    const uint32_t client = m_nNextClient++;
    SConnection& connection = m_Connections[client];
    connection.fd = fd;
    connection.peerPort = ntohs(address.sin_port);
    char ip[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address.sin_addr, ip, sizeof ip);
    connection.peer = std::string(ip) + ":" + std::to_string(connection.peerPort);
    WatchRoomSocket(m_nEpoll, EPOLL_CTL_ADD, fd, client, EPOLLIN);
    // The connection is stored first, so Send can find it if Open answers.
    m_pSessions->Open(client, connection.peer);
  }
}

// The client must be in the map, as Loop has checked; the [] would otherwise add an empty
// connection.
void CRoomServer::Receive(uint32_t client) {
  SConnection& connection = m_Connections[client];
  // One buffer serves all connections, because Append copies the bytes before the next read.
  static thread_local char chunk[kRoomReadChunk];
  // A few reads per turn, so one busy peer does not hold up the others.
  for (int turn = 0; turn < 4 && !connection.closing; ++turn) {
    const ssize_t got = recv(connection.fd, chunk, sizeof chunk, 0);
    if (got > 0) {
      connection.input.Append(chunk, static_cast<size_t>(got));
      Dispatch(client, connection);
      // A short read means the socket was probably drained. Anything left is reported again, as it
      // is after four full reads (256 KiB).
      if (static_cast<size_t>(got) < sizeof chunk) return;
    } else if (got == 0) {
      Close(client, connection, "closed by the peer");
    } else if (errno == EINTR) {
      continue;
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      return;
    } else {
      Close(client, connection, std::string("receive failed: ") + strerror(errno));
    }
  }
}

// Handles every whole frame held. Close only marks the connection, so the reference stays valid
// and the loop condition ends the work.
void CRoomServer::Dispatch(uint32_t client, SConnection& connection) {
  uint16_t id = 0;
  const uint8_t* body = nullptr;
  size_t size = 0;
  const char* bad = nullptr;
  while (!connection.closing) {
    const CRoomFrameSplitter::EResult next = connection.input.Next(id, body, size, bad);
    if (next == CRoomFrameSplitter::NEED_MORE) return;
    if (next == CRoomFrameSplitter::BAD) {
      Close(client, connection, bad);
      return;
    }
    // The body points into the splitter's buffer right behind its head, so stepping back gives the
    // whole raw frame.
    LogBytes(true, connection.peerPort,
             std::string(reinterpret_cast<const char*>(body) - RoomWire::kFrameHead, size + RoomWire::kFrameHead));
    // A scripted answer replaces the room logic: the sessions never see this frame.
    if (const std::string* script = ScriptFor(connection.peerPort, id)) {
      Queue(client, connection, *script);
      continue;
    }
    std::string reason;
    if (!m_pSessions->OnFrame(client, id, body, size, reason)) Close(client, connection, reason);
  }
}

// Called back by the sessions while the lock is held, so it must not take it. Frames for virtual
// members are stored under their PSID; those for an unknown client are dropped.
void CRoomServer::Send(uint32_t client, const std::string& frame) {
  auto member = m_VirtualPsid.find(client);
  if (member != m_VirtualPsid.end()) {
    LogBytes(false, 0, frame);
    m_VirtualFrames[member->second].push_back(frame);
    return;
  }
  auto found = m_Connections.find(client);
  if (found != m_Connections.end()) Queue(client, found->second, frame);
}

void CRoomServer::Queue(uint32_t client, SConnection& connection, const std::string& bytes) {
  if (connection.closing) return;
  LogBytes(false, connection.peerPort, bytes);
  // Marked only when the buffer was empty: one with bytes in it is already marked or waiting for
  // EPOLLOUT.
  if (connection.output.empty()) m_Dirty.push_back(client);
  connection.output += bytes;
  // Checked after appending, so a buffer of exactly the cap is still allowed.
  if (connection.output.size() > m_Settings.outputCap) {
    Close(client, connection,
          "does not read its output: over " + std::to_string(m_Settings.outputCap) + " bytes waiting");
  }
}

// Sends until the buffer is empty or the socket is full. If 60 of 100 bytes go out, 40 stay and
// EPOLLOUT is watched to send the rest.
void CRoomServer::Flush(uint32_t client, SConnection& connection) {
  size_t sent = 0;
  while (sent < connection.output.size()) {
    // Without MSG_NOSIGNAL, writing to a connection the peer has closed could raise SIGPIPE and
    // end the process.
    const ssize_t put = send(connection.fd, connection.output.data() + sent, connection.output.size() - sent,
                             MSG_NOSIGNAL | MSG_DONTWAIT);
    if (put > 0) {
      sent += static_cast<size_t>(put);
    } else if (put < 0 && errno == EINTR) {
      continue;
    } else if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      break;
    } else {
      Close(client, connection, std::string("send failed: ") + strerror(errno));
      return;
    }
  }
  connection.output.erase(0, sent);
  const bool waiting = !connection.output.empty();
  // EPOLLOUT is watched only while bytes wait; on an idle socket it would wake the loop endlessly.
  if (waiting != connection.writing) {
    connection.writing = waiting;
    WatchRoomSocket(m_nEpoll, EPOLL_CTL_MOD, connection.fd, client, waiting ? EPOLLIN | EPOLLOUT : EPOLLIN);
  }
}

void CRoomServer::FlushAll() {
  std::vector<uint32_t> dirty;
  dirty.swap(m_Dirty);
  for (uint32_t client : dirty) {
    auto found = m_Connections.find(client);
    // A connection already waiting for EPOLLOUT is left to that event, and one marked closing
    // sends no more.
    if (found != m_Connections.end() && !found->second.closing && !found->second.writing) Flush(client, found->second);
  }
}

// Only marks, so callers keep valid references and iterators until Settle. The first reason stays;
// later calls change nothing.
void CRoomServer::Close(uint32_t client, SConnection& connection, const std::string& reason, bool reset) {
  if (connection.closing) return;
  connection.closing = true;
  connection.reset = reset;
  connection.closeReason = reason;
  m_Closing.push_back(client);
}

void CRoomServer::Settle() {
  // The rooms are published before the answers leave, so a client that has
  // its answer finds the change listed. Leaving rooms sends to the stayers,
  // which may mark more to close.
  for (;;) {
    std::vector<IRoomDirectory::SRoom> rooms;
    if (m_pSessions->TakeChanges(rooms)) m_Snapshot.Publish(std::move(rooms));
    // Leaves only with both lists empty and the latest changes published, including those made by
    // the Closed calls of the pass before.
    if (m_Closing.empty() && m_Dirty.empty()) return;
    FlushAll();
    std::vector<uint32_t> closing;
    // Swapped out because Closed, below, can add to m_Closing during the loop.
    closing.swap(m_Closing);
    for (uint32_t client : closing) {
      auto found = m_Connections.find(client);
      if (found == m_Connections.end()) continue;
      SConnection& connection = found->second;
      // Logged before the peer can see the close.
      m_Log.Line("room: connection %s closed: %s", connection.peer.c_str(), connection.closeReason.c_str());
      epoll_ctl(m_nEpoll, EPOLL_CTL_DEL, connection.fd, nullptr);
      if (connection.reset) {
        // Lingering for zero seconds makes close send a reset and discard unsent data.
        const linger abort{1, 0};
        setsockopt(connection.fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
      }
      close(connection.fd);
      // Erased before the sessions hear of it, so anything they still send to this client is
      // dropped.
      m_Connections.erase(found);
      m_pSessions->Closed(client);
    }
  }
}

// Cuts the bytes into one entry per frame. From 20 bytes whose length field says 5, the first
// entry takes 9 and the next starts there; a length of 30 does not fit, so all 20 become one
// entry.
void CRoomServer::LogBytes(bool incoming, uint16_t peerPort, const std::string& bytes) {
  if (m_nFrameLogCap == 0) return;
  const int64_t now =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - m_Started).count();
  // Raw bytes from the hooks may hold several frames, or none whole.
  for (size_t at = 0; at < bytes.size();) {
    SFrame frame;
    frame.microseconds = now;
    frame.incoming = incoming;
    frame.peerPort = peerPort;
    size_t size = bytes.size() - at;
    if (size >= RoomWire::kFrameHead) {
      const uint8_t* head = reinterpret_cast<const uint8_t*>(bytes.data()) + at;
      frame.length = static_cast<uint32_t>(head[0]) | (static_cast<uint32_t>(head[1]) << 8) |
                     (static_cast<uint32_t>(head[2]) << 16) | (static_cast<uint32_t>(head[3]) << 24);
      frame.id = static_cast<uint16_t>(head[4] | (head[5] << 8));
      if (frame.length >= 2 && frame.length <= size - 4) size = frame.length + 4;
    }
    frame.bytes = bytes.substr(at, size);
    at += size;
    m_nFrameLogBytes += frame.bytes.size();
    m_FrameLog.push_back(std::move(frame));
    TrimFrameLog();
  }
}

void CRoomServer::TrimFrameLog() {
  // The oldest go first; a frame larger than the cap is dropped itself, leaving the log empty.
  while (m_nFrameLogBytes > m_nFrameLogCap && !m_FrameLog.empty()) {
    m_nFrameLogBytes -= m_FrameLog.front().bytes.size();
    m_FrameLog.pop_front();
  }
}

bool CRoomServer::AddVirtualMember(uint32_t room, uint32_t psid) {
  std::lock_guard<std::mutex> hold(m_Lock);
  if (!m_pSessions) return false;
  // Virtual clients count from 0x80000000 and socket clients from 1, which keeps the two apart in
  // the sessions.
  const uint32_t client = m_nNextVirtual++;
  // Mapped before entering, so frames sent during the entry are recorded. The frame list stays
  // even if the entry fails.
  m_VirtualPsid[client] = psid;
  m_VirtualFrames[psid];
  const bool entered = m_pSessions->AddMember(client, room, psid);
  if (!entered) m_VirtualPsid.erase(client);
  Settle();
  return entered;
}

uint32_t CRoomServer::OpenVirtualRoom(uint32_t psid, const std::string& createBody) {
  std::lock_guard<std::mutex> hold(m_Lock);
  if (!m_pSessions) return 0;
  const uint32_t client = m_nNextVirtual++;
  m_VirtualPsid[client] = psid;
  m_VirtualFrames[psid];
  const uint32_t room =
      m_pSessions->AddOwner(client, psid, reinterpret_cast<const uint8_t*>(createBody.data()), createBody.size());
  // With no room made, the mapping still stays if the sessions hold this client under the PSID, so
  // its later frames are recorded.
  if (room == 0 && m_pSessions->ClientOf(psid) != client) m_VirtualPsid.erase(client);
  Settle();
  return room;
}

std::vector<std::string> CRoomServer::VirtualFrames(uint32_t psid) const {
  std::lock_guard<std::mutex> hold(m_Lock);
  auto found = m_VirtualFrames.find(psid);
  return found != m_VirtualFrames.end() ? found->second : std::vector<std::string>();
}

// Sends a frame to the socket clients in the virtual member's room, without passing through the
// room logic. True means the sender was accepted, even if nobody was there to receive it.
bool CRoomServer::InjectFromVirtual(uint32_t psid, uint16_t id, const std::string& body) {
  namespace W = RoomWire;
  const uint16_t allowed[] = {W::kEntered, W::kExited, W::kTeamChanged, W::kStateChanged,
                              W::kHost,    W::kOwner,  W::kSessionInfo, W::kRelayed};
  if (std::find(std::begin(allowed), std::end(allowed), id) == std::end(allowed)) return false;
  std::lock_guard<std::mutex> hold(m_Lock);
  if (!m_pSessions) return false;
  const uint32_t client = m_pSessions->ClientOf(psid);
  // The PSID must belong to a virtual client; a player on a real connection cannot be spoken for.
  if (m_VirtualPsid.count(client) == 0) return false;
  const std::string frame = CRoomFrameWriter(id).Bytes(body.data(), body.size()).Frame();
  for (uint32_t member : m_pSessions->Members(m_pSessions->RoomOf(psid))) {
    if (m_VirtualPsid.count(member) == 0) Send(member, frame);
  }
  Settle();
  return true;
}

void CRoomServer::ScriptReply(uint16_t peerPort, uint16_t id, const std::string& frames) {
  std::lock_guard<std::mutex> hold(m_Lock);
  // Replaces an earlier script for the same pair. Port 0 covers every connection, and empty
  // `frames` swallow the request without an answer.
  m_Scripts[peerPort][id] = frames;
}

const std::string* CRoomServer::ScriptFor(uint16_t peerPort, uint16_t id) const {
  // The connection's own port wins; port 0 is tried when that port has no script for this id. The
  // pointer is into m_Scripts, so it is good only under the lock.
  for (uint16_t port : {peerPort, uint16_t{0}}) {
    auto scripts = m_Scripts.find(port);
    if (scripts == m_Scripts.end()) continue;
    auto script = scripts->second.find(id);
    if (script != scripts->second.end()) return &script->second;
  }
  return nullptr;
}

std::vector<uint16_t> CRoomServer::ConnectionPorts() const {
  std::lock_guard<std::mutex> hold(m_Lock);
  std::vector<uint16_t> ports;
  for (const auto& entry : m_Connections) {
    if (!entry.second.closing) ports.push_back(entry.second.peerPort);
  }
  return ports;
}

// The bytes go out as given, so a test can send part of a frame or a malformed one.
bool CRoomServer::SendRaw(uint16_t peerPort, const std::string& bytes) {
  std::lock_guard<std::mutex> hold(m_Lock);
  for (auto& entry : m_Connections) {
    if (entry.second.peerPort != peerPort || entry.second.closing) continue;
    Queue(entry.first, entry.second, bytes);
    // Settle may erase this very entry, so the iteration must end here.
    Settle();
    return true;
  }
  return false;
}

bool CRoomServer::CloseConnection(uint16_t peerPort, bool reset) {
  std::lock_guard<std::mutex> hold(m_Lock);
  for (auto& entry : m_Connections) {
    if (entry.second.peerPort != peerPort || entry.second.closing) continue;
    // What is queued goes first, so a closing test sees the frames it sent.
    Flush(entry.first, entry.second);
    // If the flush failed, the connection is already marked, and that reason stays in place of
    // this one.
    Close(entry.first, entry.second, reset ? "reset by a test" : "closed by a test", reset);
    Settle();
    return true;
  }
  return false;
}

std::vector<IRoomTestHooks::SFrame> CRoomServer::FrameLog() const {
  std::lock_guard<std::mutex> hold(m_Lock);
  // Copied under the lock, as the loop goes on adding and trimming.
  return std::vector<SFrame>(m_FrameLog.begin(), m_FrameLog.end());
}

void CRoomServer::KeepFrameLog(size_t maxBytes) {
  std::lock_guard<std::mutex> hold(m_Lock);
  m_nFrameLogCap = maxBytes;
  // A lower cap takes effect at once; 0 empties the log and stops LogBytes from adding.
  TrimFrameLog();
}

uint64_t CRoomServer::Dropped(CRelaySenderRules::EVerdict verdict) const {
  std::lock_guard<std::mutex> hold(m_Lock);
  // Reads 0 before Start and after Stop, when there are no sessions.
  return m_pSessions ? m_pSessions->Dropped(verdict) : 0;
}
