#pragma once
// A scripted room-server end on 127.0.0.1: listens on a free port, accepts
// one connection at a time, reads and writes raw bytes with a time limit,
// and ends the connection with an orderly close (FIN) or a reset (RST).
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <vector>

class CNetConnectPeer {
 public:
  explicit CNetConnectPeer(int backlog = 4) {
    m_Listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    auto* any = reinterpret_cast<sockaddr*>(&address);
    if (bind(m_Listener, any, sizeof(address)) == 0 && listen(m_Listener, backlog) == 0 &&
        getsockname(m_Listener, any, &size) == 0) {
      m_nPort = ntohs(address.sin_port);
    }
  }
  ~CNetConnectPeer() {
    CloseClient();
    if (m_Listener >= 0) close(m_Listener);
  }
  CNetConnectPeer(const CNetConnectPeer&) = delete;
  CNetConnectPeer& operator=(const CNetConnectPeer&) = delete;

  int Port() const { return m_nPort; }
  int Client() const { return m_Client; }

  bool Accept(int milliseconds = 3000) {
    CloseClient();
    pollfd entry{m_Listener, POLLIN, 0};
    if (poll(&entry, 1, milliseconds) != 1) return false;
    m_Client = accept4(m_Listener, nullptr, nullptr, SOCK_CLOEXEC);
    return m_Client >= 0;
  }

  bool Send(const std::vector<uint8_t>& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
      const ssize_t result = send(m_Client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (result <= 0) return false;
      sent += static_cast<size_t>(result);
    }
    return true;
  }

  // Exactly count bytes within the time; false on a timeout or an end.
  bool Receive(size_t count, std::vector<uint8_t>* out, int milliseconds = 3000) {
    out->resize(count);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (size_t got = 0; got < count;) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
      pollfd entry{m_Client, POLLIN, 0};
      if (left <= 0 || poll(&entry, 1, static_cast<int>(left)) != 1) return false;
      const ssize_t result = recv(m_Client, out->data() + got, count - got, 0);
      if (result <= 0) return false;
      got += static_cast<size_t>(result);
    }
    return true;
  }

  // Reads until the other end closes; true when it did within the time.
  // The bytes read on the way are appended to *out.
  bool ReceiveUntilEnd(std::vector<uint8_t>* out, int milliseconds = 3000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
      pollfd entry{m_Client, POLLIN, 0};
      if (left <= 0 || poll(&entry, 1, static_cast<int>(left)) != 1) return false;
      uint8_t chunk[4096];
      const ssize_t result = recv(m_Client, chunk, sizeof(chunk), 0);
      if (result <= 0) return true;
      out->insert(out->end(), chunk, chunk + result);
    }
  }

  void Fin() { CloseClient(); }

  void Reset() {
    if (m_Client < 0) return;
    linger abort{1, 0};
    setsockopt(m_Client, SOL_SOCKET, SO_LINGER, &abort, sizeof(abort));
    CloseClient();
  }

 private:
  void CloseClient() {
    if (m_Client >= 0) close(m_Client);
    m_Client = -1;
  }

  int m_Listener = -1;
  int m_Client = -1;
  int m_nPort = 0;
};

// A frame as the room server writes it: u32 length of id and body, then
// the id and the body.
inline std::vector<uint8_t> NetConnectFrame(uint32_t length, uint8_t fill = 0x5A) {
  std::vector<uint8_t> frame = {static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8),
                                static_cast<uint8_t>(length >> 16), static_cast<uint8_t>(length >> 24)};
  frame.resize(4 + length, fill);
  return frame;
}
