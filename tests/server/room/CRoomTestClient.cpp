/*
 * Talks to a room server over one loopback TCP connection, writing and reading the wire bytes
 * directly. Outgoing bodies are put together from little-endian fields, wrapped by Frame and
 * written whole by SendBytes. Incoming bytes gather in m_In, and Next cuts one frame at a time
 * from its front. The waiting and conversation methods read through Next, so a frame that one of
 * them skips is gone for the others. WaitClosed is the exception: it reads the socket itself and
 * discards what arrives.
 */
#include "CRoomTestClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

CRoomTestClient::CRoomTestClient(int port) {
  m_nSocket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(m_nSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(m_nSocket);
    // Back to -1, so that Connected says no and the destructor does not close the descriptor a
    // second time.
    m_nSocket = -1;
    return;
  }
  const int yes = 1;
  // Small frames leave at once instead of being held back to be joined with later ones.
  setsockopt(m_nSocket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  socklen_t size = sizeof address;
  getsockname(m_nSocket, reinterpret_cast<sockaddr*>(&address), &size);
  m_nLocalPort = ntohs(address.sin_port);
}

CRoomTestClient::~CRoomTestClient() {
  if (m_nSocket >= 0) close(m_nSocket);
}

bool CRoomTestClient::SendBytes(const std::string& bytes) {
  for (size_t sent = 0; sent < bytes.size();) {
    // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a closed
    // connection into a false result instead of a SIGPIPE that ends the process.
    const ssize_t put = send(m_nSocket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (put <= 0) return false;
    sent += static_cast<size_t>(put);
  }
  return true;
}

CRoomTestClient::SFrame CRoomTestClient::Next(int timeoutMs) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (m_In.size() >= 6) {
      // The length counts the two id bytes but not itself: a body of 5 bytes has length 7 and
      // fills 11 bytes of m_In. Anything after it stays for the next call.
      const uint32_t length = SFrame{0, m_In}.U32(0);
      if (m_In.size() >= 4 + static_cast<size_t>(length)) {
        SFrame frame;
        frame.id = SFrame{0, m_In}.U16(4);
        frame.body = m_In.substr(6, length - 2);
        m_In.erase(0, 4 + length);
        return frame;
      }
    }
    // Worked out anew on each pass, so a frame arriving in pieces cannot stretch the wait past
    // timeoutMs.
    const int left = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count());
    pollfd ready{m_nSocket, POLLIN, 0};
    if (m_nSocket < 0 || left <= 0 || poll(&ready, 1, left) <= 0) return SFrame();
    char chunk[65536];
    const ssize_t got = recv(m_nSocket, chunk, sizeof chunk, 0);
    if (got <= 0) return SFrame();
    m_In.append(chunk, static_cast<size_t>(got));
  }
}

CRoomTestClient::SFrame CRoomTestClient::WaitFor(uint16_t id, int timeoutMs) {
  // The timeout starts again with each frame, so a stream of other ids can make the whole wait
  // longer than timeoutMs.
  for (SFrame frame = Next(timeoutMs); frame.id != 0; frame = Next(timeoutMs)) {
    if (frame.id == id) return frame;
  }
  return SFrame();
}

bool CRoomTestClient::WaitClosed(int timeoutMs) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const int left = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count());
    pollfd ready{m_nSocket, POLLIN, 0};
    if (left <= 0 || poll(&ready, 1, left) <= 0) return false;
    char chunk[65536];
    const ssize_t got = recv(m_nSocket, chunk, sizeof chunk, 0);
    // A recv of 0 is an orderly end. Other errors also count as closed, but only ECONNRESET sets
    // the flag.
    m_bReset = got < 0 && errno == ECONNRESET;
    if (got <= 0) return true;
  }
}

bool CRoomTestClient::Quiet(int ms) {
  const SFrame frame = Next(ms);
  // A closed connection also counts as quiet, and a frame that breaks the silence is consumed.
  return frame.id == 0;
}

uint8_t CRoomTestClient::Login(uint32_t psid) {
  Send(101, U32(psid) + U32(1));
  const SFrame reply = WaitFor(201);
  return reply.id == 201 ? reply.U8(4) : 0xFF;
}

uint32_t CRoomTestClient::Create(const std::string& name, const std::string& password, uint16_t settings,
                                 uint8_t maxPlayers, uint8_t* result) {
  Send(103, CreateBody(name, password, settings, maxPlayers));
  const SFrame reply = WaitFor(203);
  if (result != nullptr) *result = reply.id == 203 ? reply.U8(0) : 0xFF;
  if (reply.id != 203 || reply.U8(0) != 0) return ~0u;
  // The creator hears that it is host and owner.
  WaitFor(301);
  return reply.U32(6);
}

uint8_t CRoomTestClient::Enter(uint32_t session, const std::string& password, uint32_t psid) {
  Send(106, U32(session) + Text32(password));
  for (SFrame reply = WaitFor(206); reply.id == 206; reply = WaitFor(206)) {
    // With a psid, successful entries of other players are passed over. A refusal ends the wait
    // whoever it names, and psid 0 takes the first reply.
    if (reply.U8(0) != 0 || psid == 0 || reply.U32(1) == psid) return reply.U8(0);
  }
  return 0xFF;
}

std::string CRoomTestClient::Frame(uint16_t id, const std::string& body) {
  return U32(static_cast<uint32_t>(body.size() + 2)) + U16(id) + body;
}

std::string CRoomTestClient::U32(uint32_t value) {
  // Lowest byte first: 258 becomes 02 01 00 00.
  return std::string{static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
                     static_cast<char>(value >> 24)};
}

std::string CRoomTestClient::U16(uint16_t value) {
  return std::string{static_cast<char>(value), static_cast<char>(value >> 8)};
}

std::string CRoomTestClient::Text32(const std::string& text) {
  // Cut to 31 bytes so that the 32-byte field always ends in a zero.
  std::string field = text.substr(0, 31);
  field.resize(32, '\0');
  return field;
}

std::string CRoomTestClient::CreateBody(const std::string& name, const std::string& password, uint16_t settings,
                                        uint8_t maxPlayers, uint16_t level, uint16_t mode, uint32_t version) {
  return U16(level) + U16(mode) + U16(settings) + U16(1) + std::string(1, static_cast<char>(0xC3)) +
         std::string(1, static_cast<char>(maxPlayers)) + U32(version) + Text32(name) + Text32(password);
}

std::string CRoomTestClient::GameMessage(int32_t sender, uint16_t id, int32_t target, const std::string& body) {
  return U32(static_cast<uint32_t>(sender)) + U16(id) + U32(static_cast<uint32_t>(target)) + body;
}

std::string CRoomTestClient::ToPlayer(uint32_t target, const std::string& data) {
  return Frame(112, U32(target) + U16(static_cast<uint16_t>(data.size())) + data);
}

std::string CRoomTestClient::ToAll(const std::string& data) {
  return Frame(113, U16(static_cast<uint16_t>(data.size())) + data);
}

std::string CRoomTestClient::ToFiltered(const std::string& data, uint32_t filter) {
  return Frame(114, U32(filter) + U16(static_cast<uint16_t>(data.size())) + data);
}

uint32_t CRoomTestClient::SFrame::U32(size_t at) const {
  uint32_t value = 0;
  // U8 gives 0 past the end, so a body that is too short reads as zeros.
  for (size_t i = 0; i < 4; ++i) value |= static_cast<uint32_t>(U8(at + i)) << (8 * i);
  return value;
}

uint16_t CRoomTestClient::SFrame::U16(size_t at) const { return static_cast<uint16_t>(U8(at) | (U8(at + 1) << 8)); }
