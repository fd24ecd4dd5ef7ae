/*
 * Moves bytes between two rings and one TCP socket. Write or QueueFrame puts a frame in the send
 * ring and KickSender wakes the sender, which drains the ring into the socket; the receiver cuts
 * the incoming stream into frames and puts them in the receive ring for Read. Connect publishes a
 * socket under a new generation number and sets the events the workers wait on, and Disconnect
 * takes both back. Workers borrow the socket through AcquireSocket and ReleaseSocket, so a
 * descriptor is not closed under them. Locks go receive ring, send ring, then m_SocketLock.
 */
#include "net/room/CNetConnect.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "VoEngine/src/core/VoLog.h"
#include "cocos2d/core/CCCommon.h"
#include "net/room/SocketLog.h"

namespace {

// The heart-beat frame: length 2, id 100, no body.
const uint8_t kNetConnectHeartBeat[6] = {2, 0, 0, 0, CNetConnect::kHeartBeatId & 0xFF, CNetConnect::kHeartBeatId >> 8};

// A line from a worker thread: the game's log line without the debug
// console, which only the main thread may print on.
void NetConnectWorkerLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A line longer than 255 characters is cut by vsnprintf. The finished text goes out through "%s",
// so a percent sign in it is not read as a format again.
void NetConnectWorkerLog(const char* format, ...) {
  char line[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof(line), format, args);
  va_end(args);
  cocos2d::CCLog("%s", line);
  Engine::LogMessage("%s\n", line);
}

// The length is little-endian on the wire whatever the host's order: bytes 16, 1, 0, 0 give 16 +
// 256 = 272. Each byte is widened before its shift because a uint8_t would be promoted to signed
// int, which a shift by 24 can overflow.
uint32_t ReadLengthField(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// Waits for a non-blocking connect to finish within the milliseconds; the
// connect's own result (0 or an error number).
int FinishConnect(int socket, int64_t milliseconds) {
  // A fixed deadline rather than a fixed wait: when a signal interrupts poll after 1200 of 5000
  // ms, the next round waits only the remaining 3800 or so.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd entry{socket, POLLOUT, 0};
    // A deadline already passed must become 0, since a negative timeout makes poll wait without
    // limit.
    const int64_t wait = std::min<int64_t>(std::max<int64_t>(left.count(), 0), INT_MAX);
    const int ready = poll(&entry, 1, static_cast<int>(wait));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return errno;
    if (ready == 0) return ETIMEDOUT;
    // Writable says only that the connect has ended; SO_ERROR says whether it succeeded (0) or why
    // it failed.
    int error = 0;
    socklen_t size = sizeof(error);
    if (getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size) != 0) return errno;
    return error;
  }
}

}  // namespace

CNetConnect::CNetConnect() {
  // Before the threads start, because the sender waits on this semaphore. It begins at 0: nothing
  // is queued yet.
  sem_init(&m_Semaphore, 0, 0);
  m_Sender = std::thread(&CNetConnect::SendLoop, this);
  m_Receiver = std::thread(&CNetConnect::ReceiveLoop, this);
  m_KeepAlive = std::thread(&CNetConnect::KeepAliveLoop, this);
}

// The semaphore goes last: destroying it while the sender could still wait on it is undefined.
CNetConnect::~CNetConnect() {
  StopWorkers();
  CNetConnect::Disconnect();
  sem_destroy(&m_Semaphore);
}

void CNetConnect::StopWorkers() {
  // Cleared before any wake-up, so each woken worker reads 0 and returns. FailConnection reads it
  // too and stays silent about the shutdown made below.
  m_nRunning.store(0);
  if (!m_Sender.joinable() && !m_Receiver.joinable() && !m_KeepAlive.joinable()) return;
  // The receiver may be inside a receive: the shut-down socket lets it out.
  {
    // The lock keeps another thread from closing the descriptor between the load and the shutdown,
    // when its number could already belong to something else.
    std::lock_guard<std::mutex> lock(m_SocketLock);
    const int socket = m_nSocket.load();
    if (socket >= 0) shutdown(socket, SHUT_RDWR);
  }
  // The sender can be asleep at either of its two waits, so it needs both the semaphore and its
  // event.
  sem_post(&m_Semaphore);
  m_SendEvent.Set();
  m_RecvEvent.Set();
  m_KeepAliveEvent.Set();
  if (m_Sender.joinable()) m_Sender.join();
  if (m_Receiver.joinable()) m_Receiver.join();
  if (m_KeepAlive.joinable()) m_KeepAlive.join();
}

bool CNetConnect::Connect(const char* address, int port, int timeoutSeconds) {
  sockaddr_in target{};
  target.sin_family = AF_INET;
  if (address == nullptr || inet_pton(AF_INET, address, &target.sin_addr) != 1 || port <= 0 || port > 65535) {
    GameLog("room connection: bad address %s port %d", address != nullptr ? address : "(none)", port);
    return false;
  }
  target.sin_port = htons(static_cast<uint16_t>(port));
  // Negative seconds count as 0, which gives a pending connect one poll without waiting.
  const int seconds = timeoutSeconds > 0 ? timeoutSeconds : 0;

  // Non-blocking only for the connect, so that FinishConnect can limit its duration. The rings are
  // not taken until the connection stands, so a slow connect does not hold up their users through
  // a ring lock.
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (socket < 0) return false;
  const int on = 1;
  setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
  int error = 0;
  if (connect(socket, reinterpret_cast<const sockaddr*>(&target), sizeof(target)) != 0) {
    error = errno == EINPROGRESS ? FinishConnect(socket, static_cast<int64_t>(seconds) * 1000) : errno;
  }
  // Back to blocking; sends give up after the seconds.
  const int flags = fcntl(socket, F_GETFL);
  // The workers rely on a blocking socket: ReceiveAll would take the EAGAIN of an idle
  // non-blocking one for a lost connection. Each of these steps runs only while error is 0, so the
  // first failure is the one logged.
  if (error == 0 && (flags < 0 || fcntl(socket, F_SETFL, flags & ~O_NONBLOCK) != 0)) error = errno;
  timeval sendTimeout{seconds, 0};
  if (error == 0 && setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &sendTimeout, sizeof(sendTimeout)) != 0) error = errno;
  if (error != 0) {
    GameLog("room connection: connect to %s:%d failed (err=%d)", address, port, error);
    close(socket);
    return false;
  }

  // On a thread already inside LockRings, a second lock would wait for itself.
  const bool held = HoldsRings();
  if (!held) LockRings();
  {
    std::lock_guard<std::mutex> lock(m_SocketLock);
    // A connection the caller left open is ended, not leaked.
    const int previous = m_nSocket.exchange(socket);
    if (previous >= 0) RetireSocketLocked(previous);
    // Raised under the same lock as the socket exchange, so AcquireSocket gets a matching pair of
    // socket and number.
    m_uGeneration.fetch_add(1);
  }
  m_nError.store(0);
  // The workers are woken after the socket is published; earlier they could find -1 and go back to
  // waiting.
  m_SendEvent.Set();
  m_RecvEvent.Set();
  m_KeepAliveEvent.Set();
  if (!held) UnlockRings();
  return true;
}

// Leaves m_nError alone, so HasError still tells a lost connection from one closed on purpose.
void CNetConnect::Disconnect() {
  const bool held = HoldsRings();
  if (!held) LockRings();
  DisconnectHoldingRings();
  if (!held) UnlockRings();
}

void CNetConnect::DisconnectHoldingRings() {
  // Reset first, so that workers thrown out of the old socket stop at their events.
  m_SendEvent.Reset();
  m_RecvEvent.Reset();
  m_KeepAliveEvent.Reset();
  {
    std::lock_guard<std::mutex> lock(m_SocketLock);
    // The exchange makes a repeated call harmless: it finds -1 and retires nothing.
    const int socket = m_nSocket.exchange(-1);
    if (socket >= 0) RetireSocketLocked(socket);
  }
  m_SendRing.Reset();
  m_RecvRing.Reset();
}

// A closed number can be given to the next socket at once, and a worker still using the old number
// would then read or send on the wrong connection. With the receiver inside recv on descriptor 57,
// slot 1 holds 57, so 57 is shut down and parked, and ReleaseSocket(1) closes it.
void CNetConnect::RetireSocketLocked(int socket) {
  shutdown(socket, SHUT_RDWR);
  bool inUse = false;
  for (int held : m_aSocketInUse) inUse = inUse || held == socket;
  if (!inUse) {
    close(socket);
    return;
  }
  for (int& parked : m_aParkedSocket) {
    if (parked < 0) {
      parked = socket;
      return;
    }
  }
  // Each parked descriptor is held by a worker, so there are never more
  // than the workers; this line is never reached.
  NetConnectWorkerLog("room connection: no room to park socket %d", socket);
}

// Each call needs a ReleaseSocket for the same slot, also when it returns -1; a slot left marked
// would keep its descriptor parked.
int CNetConnect::AcquireSocket(int slot, uint32_t* generation) {
  std::lock_guard<std::mutex> lock(m_SocketLock);
  const int socket = m_nSocket.load();
  m_aSocketInUse[slot] = socket;
  *generation = m_uGeneration.load();
  return socket;
}

void CNetConnect::ReleaseSocket(int slot) {
  std::lock_guard<std::mutex> lock(m_SocketLock);
  m_aSocketInUse[slot] = -1;
  for (int& parked : m_aParkedSocket) {
    if (parked < 0) continue;
    bool inUse = false;
    // Two workers can share a parked descriptor, so the last one to leave closes it.
    for (int held : m_aSocketInUse) inUse = inUse || held == parked;
    if (!inUse) {
      close(parked);
      parked = -1;
    }
  }
}

void CNetConnect::FailConnection(uint32_t generation, int error) {
  // During StopWorkers a broken socket is expected and not reported.
  if (m_nRunning.load() == 0) return;
  const bool held = HoldsRings();
  if (!held) LockRings();
  // Under the rings no Connect or Disconnect runs: the check, the Disconnect
  // and the report concern the same connection, and a later Connect clears
  // the flag after them, not before.
  if (m_nSocket.load() >= 0 && m_uGeneration.load() == generation) {
    // The flag goes up before the socket reads -1: the main thread's frame
    // that sees the connection gone must see it lost, not closed.
    m_nError.store(1);
    // After this the socket reads -1, so a second worker failing on the same connection does not
    // report it again.
    Disconnect();
    OnSocketError(error);
  }
  if (!held) UnlockRings();
}

// Tells only that a socket is set; a peer that vanished still counts as connected until a worker
// notices.
bool CNetConnect::IsConnected() const { return m_nSocket.load() != -1; }

bool CNetConnect::IsConnectedTo(const char* address, int port) {
  in_addr wanted{};
  if (address == nullptr || inet_pton(AF_INET, address, &wanted) != 1) return false;
  sockaddr_in peer{};
  socklen_t size = sizeof(peer);
  std::lock_guard<std::mutex> lock(m_SocketLock);
  const int socket = m_nSocket.load();
  // The lock is held across getpeername so that the descriptor cannot be closed meanwhile.
  // Addresses are compared in network order, the port after ntohs.
  if (socket < 0 || getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &size) != 0) return false;
  return peer.sin_family == AF_INET && peer.sin_addr.s_addr == wanted.s_addr && ntohs(peer.sin_port) == port;
}

void CNetConnect::OnSocketError(int error) {
  m_nError.store(1);
  char label[48];
  // The longest label is 21 characters, an 11-character number and the bracket, 33 in all, so 48
  // is enough.
  std::snprintf(label, sizeof(label), "socketDisconnect(err=%d)", error);
  NetConnectWorkerLog("room connection lost: %s", label);
  if (IGameReporting* reporting = g_GameNeighbours.reporting) reporting->LogAnalyticsEvent("error_rtmp", label);
}

bool CNetConnect::HasError() const { return m_nError.load() != 0; }

int32_t CNetConnect::Read(void* destination, uint32_t length) {
  const int32_t taken = m_RecvRing.Read(destination, length);
  if (taken > 0) m_BytesReceived[m_nCurrentPeriod.load()].fetch_add(taken);
  return taken;
}

void CNetConnect::CountReceived(uint32_t bytes) {
  if (bytes > 0) m_BytesReceived[m_nCurrentPeriod.load()].fetch_add(static_cast<int32_t>(bytes));
}

// Bytes count when queued, not when sent: a batch the sender later drops stays in the total.
int32_t CNetConnect::Write(const void* source, uint32_t length) {
  const int32_t written = m_SendRing.Write(source, length);
  if (written > 0) m_BytesSent[m_nCurrentPeriod.load()].fetch_add(written);
  return written;
}

// Kicks add up. Extra ones only make the sender find an empty ring and send nothing.
void CNetConnect::KickSender() { sem_post(&m_Semaphore); }

// The index not being counted into is the finished period: with m_nCurrentPeriod 0, this reads
// entry 1.
int32_t CNetConnect::GetRecvBytesPerSecond() const { return m_BytesReceived[1 - m_nCurrentPeriod.load()].load(); }

int32_t CNetConnect::GetSendBytesPerSecond() const { return m_BytesSent[1 - m_nCurrentPeriod.load()].load(); }

// Returns 1 even when the ring had no room; only the log line depends on the frame being queued.
int32_t CNetConnect::WriteHeartBeat() {
  if (Write(kNetConnectHeartBeat, sizeof(kNetConnectHeartBeat)) > 0) WriteSocketLog("MSG_C2S_HEART", 2, kHeartBeatId);
  return 1;
}

void CNetConnect::SwitchCounterPeriod() {
  const int next = 1 - m_nCurrentPeriod.load();
  m_BytesSent[next].store(0);
  m_BytesReceived[next].store(0);
  // Published after both counters are cleared, so the new period does not start with old bytes.
  // From 0 the index goes to 1, and entry 0 becomes the finished total.
  m_nCurrentPeriod.store(next);
}

void CNetConnect::LockRings() {
  m_RecvRing.Lock();
  m_SendRing.Lock();
  // Stored once both locks are held. A thread can read its own id here only if it stored it
  // itself, which is why HoldsRings needs no lock.
  m_RingHolder.store(std::this_thread::get_id());
}

void CNetConnect::UnlockRings() {
  // Cleared before the unlocks; afterwards it could wipe out the id of the next holder.
  m_RingHolder.store(std::thread::id());
  m_SendRing.Unlock();
  m_RecvRing.Unlock();
}

bool CNetConnect::HoldsRings() const { return m_RingHolder.load() == std::this_thread::get_id(); }

// HoldsRings knows only of LockRings. A thread that locked m_SendRing directly, as KeepAliveLoop
// does, must call Write instead or it would lock twice. The sender is not woken here.
int32_t CNetConnect::QueueFrame(const void* frame, uint32_t length) {
  const bool held = HoldsRings();
  if (!held) m_SendRing.Lock();
  const int32_t written = Write(frame, length);
  if (!held) m_SendRing.Unlock();
  if (written > 0) return written;
  GameLog("room connection: send ring full, frame of %u bytes dropped", length);
  return 0;
}

// The event says there is a connection, the semaphore that something may be queued; the sender
// passes both before each batch.
void CNetConnect::SendLoop() {
  for (;;) {
    m_SendEvent.Wait();
    while (sem_wait(&m_Semaphore) != 0 && errno == EINTR) {
    }
    if (m_nRunning.load() == 0) return;
    // The batch and the socket are taken together: frames queued for one
    // connection never leave on the next.
    uint32_t generation = 0;
    m_SendRing.Lock();
    const int socket = AcquireSocket(kSenderSlot, &generation);
    // The ring is copied out whole, so its lock is free again before send can block. With no
    // socket the bytes taken are discarded.
    const int32_t taken = m_SendRing.Read(m_SendBatch, kRingSize);
    m_SendRing.Unlock();
    int error = 0;
    for (int32_t sent = 0; socket >= 0 && sent < taken;) {
      // MSG_NOSIGNAL turns a broken pipe into an error number; otherwise SIGPIPE would by default
      // end the process. A send can take part of the batch: after 600 of 1000 bytes, the next
      // starts at offset 600 with 400 left.
      const ssize_t result = send(socket, m_SendBatch + sent, static_cast<size_t>(taken - sent), MSG_NOSIGNAL);
      if (result > 0) {
        sent += static_cast<int32_t>(result);
      } else if (result < 0 && errno == EINTR) {
        continue;
      } else {
        // The rest of the batch is dropped.
        error = result < 0 ? errno : EPIPE;
        break;
      }
    }
    // The slot is left before FailConnection, so that its Disconnect need not park the descriptor
    // on this worker's account.
    ReleaseSocket(kSenderSlot);
    if (error != 0) FailConnection(generation, error);
  }
}

// One recv can return any part of what was asked for, so it is repeated until length bytes are in.
bool CNetConnect::ReceiveAll(int socket, uint8_t* destination, uint32_t length, int* error) {
  for (uint32_t got = 0; got < length;) {
    const ssize_t result = recv(socket, destination + got, length - got, 0);
    if (result > 0) {
      got += static_cast<uint32_t>(result);
    } else if (result < 0 && errno == EINTR) {
      continue;
    } else {
      // An orderly end from the peer counts as a reset: the connection is gone.
      *error = result < 0 ? errno : ECONNRESET;
      return false;
    }
  }
  return true;
}

void CNetConnect::ReceiveLoop() {
  for (;;) {
    m_RecvEvent.Wait();
    if (m_nRunning.load() == 0) return;
    uint32_t generation = 0;
    const int socket = AcquireSocket(kReceiverSlot, &generation);
    // A Disconnect came between the wake-up and the acquire; wait for the next connection.
    if (socket < 0) {
      ReleaseSocket(kReceiverSlot);
      continue;
    }
    int error = 0;
    uint8_t length[4];
    while (m_nRunning.load() != 0 && ReceiveAll(socket, length, sizeof(length), &error)) {
      const uint32_t frameLength = ReadLengthField(length);
      // 2 is a bare id and 131068 fills the ring with its 4-byte field. The stream has no marker
      // to find the next frame by, so a length outside the range ends the connection.
      if (frameLength < kMinFrameLength || frameLength > kMaxFrameLength) {
        NetConnectWorkerLog("room connection: frame length %u out of range, connection closed", frameLength);
        error = EPROTO;
        break;
      }
      if (!ReceiveAll(socket, m_RecvFrame, frameLength, &error)) break;
      // Locked only after the whole frame has arrived, since recv may block for long.
      m_RecvRing.Lock();
      // A frame of a connection ended meanwhile is not handed to the next.
      const bool current = m_uGeneration.load() == generation && m_nSocket.load() >= 0;
      // All or nothing, because half a frame would make the reader take body bytes for a length.
      // With 72 bytes free, a frame of 68 fits with its field and one of 69 is dropped, while the
      // connection stays up.
      const bool fits = m_RecvRing.GetCapacity() - m_RecvRing.GetCount() >= sizeof(length) + frameLength;
      if (current && fits) {
        m_RecvRing.Write(length, sizeof(length));
        m_RecvRing.Write(m_RecvFrame, frameLength);
      }
      m_RecvRing.Unlock();
      if (current && !fits) NetConnectWorkerLog("room connection: receive ring full, frame of %u bytes dropped", frameLength);
    }
    ReleaseSocket(kReceiverSlot);
    if (error != 0) FailConnection(generation, error);
  }
}

void CNetConnect::KeepAliveLoop() {
  for (;;) {
    m_KeepAliveEvent.Wait();
    if (m_nRunning.load() == 0) return;
    m_KeepAliveEvent.TimedWait(1);
    // Checked again because the stop may have come during the timed wait.
    if (m_nRunning.load() == 0) return;
    uint32_t generation = 0;
    int error = 0;
    const int socket = AcquireSocket(kKeepAliveSlot, &generation);
    if (socket >= 0) {
      // A zero-byte send succeeds on a dead peer; the socket's own error
      // and hang-up state do not.
      pollfd entry{socket, 0, 0};
      socklen_t size = sizeof(error);
      if (getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
      // poll reports these three states even though no events are asked for, and a timeout of 0
      // keeps it from waiting. It gives no error number, so EPIPE stands in.
      if (error == 0 && poll(&entry, 1, 0) > 0 && (entry.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
        error = EPIPE;
      }
    }
    ReleaseSocket(kKeepAliveSlot);
    if (socket < 0) continue;
    if (error != 0) {
      FailConnection(generation, error);
      continue;
    }
    m_SendRing.Lock();
    // Asked again under the send ring's lock, which Disconnect also takes: a heart-beat queued
    // after its reset would wait in the ring for the next connection.
    if (IsConnected()) {
      WriteHeartBeat();
      KickSender();
    }
    m_SendRing.Unlock();
  }
}
