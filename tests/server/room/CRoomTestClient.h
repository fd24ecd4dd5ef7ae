#pragma once
// A room-server client for tests over a real socket, framing every message
// itself (not the game's client: the server is checked against the bytes).
#include <cstdint>
#include <string>

class CRoomTestClient {
 public:
  struct SFrame {
    uint16_t id = 0;  // 0: nothing came (time out or closed)
    std::string body;
    uint32_t U32(size_t at) const;
    uint16_t U16(size_t at) const;
    uint8_t U8(size_t at) const { return at < body.size() ? static_cast<uint8_t>(body[at]) : 0; }
  };

  explicit CRoomTestClient(int port);
  ~CRoomTestClient();
  CRoomTestClient(const CRoomTestClient&) = delete;
  CRoomTestClient& operator=(const CRoomTestClient&) = delete;

  bool Connected() const { return m_nSocket >= 0; }
  // The socket, for drivers that poll many clients themselves once the
  // conversation's frames are all read.
  int Socket() const { return m_nSocket; }
  // This end's port: the server's hooks name the connection by it.
  uint16_t LocalPort() const { return m_nLocalPort; }

  bool SendBytes(const std::string& bytes);
  bool Send(uint16_t id, const std::string& body) { return SendBytes(Frame(id, body)); }
  // The next frame, or id 0 after `timeoutMs`.
  SFrame Next(int timeoutMs = 3000);
  // Frames until one of `id`; id 0 when none comes.
  SFrame WaitFor(uint16_t id, int timeoutMs = 3000);
  // True when the server closes the connection within `timeoutMs`.
  bool WaitClosed(int timeoutMs = 3000);
  // After WaitClosed: the close was a reset, not an orderly end.
  bool WasReset() const { return m_bReset; }
  // True when no frame arrives for `ms`.
  bool Quiet(int ms = 150);

  // Conversations: the reply's result (or session id), ~0u when none came.
  uint8_t Login(uint32_t psid);
  // The 203's session id, or ~0u with `result` set.
  uint32_t Create(const std::string& name, const std::string& password = "", uint16_t settings = 3,
                  uint8_t maxPlayers = 12, uint8_t* result = nullptr);
  // The 206 naming this client's entry: its result.
  uint8_t Enter(uint32_t session, const std::string& password = "", uint32_t psid = 0);

  // Bodies and frames as a client writes them.
  static std::string Frame(uint16_t id, const std::string& body);
  static std::string U32(uint32_t value);
  static std::string U16(uint16_t value);
  static std::string Text32(const std::string& text);
  static std::string CreateBody(const std::string& name, const std::string& password, uint16_t settings,
                                uint8_t maxPlayers, uint16_t level = 2001, uint16_t mode = 101, uint32_t version = 7);
  // A game message: header {sender, id, target} and body.
  static std::string GameMessage(int32_t sender, uint16_t id, int32_t target, const std::string& body = "");
  static std::string ToPlayer(uint32_t target, const std::string& data);
  static std::string ToAll(const std::string& data);
  static std::string ToFiltered(const std::string& data, uint32_t filter = 16);

 private:
  int m_nSocket = -1;
  uint16_t m_nLocalPort = 0;
  std::string m_In;
  bool m_bReset = false;
};
