#pragma once
// The room server of zorvo-server: a TCP listener on 127.0.0.1 and one
// event-loop thread (epoll, non-blocking sockets) that cuts each
// connection's input into frames, hands them to the room logic and writes
// its answers through per-connection output buffers. A connection that
// sends a malformed frame, or does not read its output past the cap, is
// closed alone with a log line.
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/room/CRoomFrameSplitter.h"
#include "server/room/CRoomSnapshot.h"
#include "server/room/IRoomOutlet.h"
#include "server/room/IRoomTestHooks.h"

class CRoomSessions;
class CServerLog;

class CRoomServer : private IRoomOutlet, private IRoomTestHooks {
 public:
  static constexpr const char* kHost = "127.0.0.1";
  struct SSettings {
    int port = 0;  // 0: a free one
    size_t maxRooms = 64;
    // Output a peer may leave unread before it is closed: several of the
    // largest frames.
    size_t outputCap = 1u << 20;
    // The frame log the tests read keeps the latest frames up to this many
    // bytes; 0 keeps none (the program's choice: every frame is copied).
    size_t frameLogBytes = 32u << 20;
    // Connections served at once; more wait in the listener's backlog.
    size_t maxConnections = 1024;
  };

  explicit CRoomServer(CServerLog& log);
  ~CRoomServer() override;
  CRoomServer(const CRoomServer&) = delete;
  CRoomServer& operator=(const CRoomServer&) = delete;

  // Binds and starts the loop; false with a message when it cannot.
  bool Start(const SSettings& settings, std::string& error);
  void Stop();
  int Port() const { return m_nPort; }
  // The rooms for the game API, safe from any thread.
  IRoomDirectory& Directory() { return m_Snapshot; }
  // For in-process tests only.
  IRoomTestHooks& TestHooks() { return *this; }

 private:
  struct SConnection {
    int fd = -1;
    uint16_t peerPort = 0;
    std::string peer;
    CRoomFrameSplitter input;
    std::string output;
    bool writing = false;  // waiting for the socket to take more
    bool closing = false;
    bool reset = false;
    std::string closeReason;
  };

  void Loop();
  void Accept();
  void PauseAccepting(const char* reason);
  void Receive(uint32_t client);
  void Dispatch(uint32_t client, SConnection& connection);
  void Queue(uint32_t client, SConnection& connection, const std::string& bytes);
  void Flush(uint32_t client, SConnection& connection);
  void FlushAll();
  void Close(uint32_t client, SConnection& connection, const std::string& reason, bool reset = false);
  // Closes what was marked, flushes what was queued and republishes the
  // rooms; after every batch of events and every hook.
  void Settle();
  void LogBytes(bool incoming, uint16_t peerPort, const std::string& bytes);
  void TrimFrameLog();

  void Send(uint32_t client, const std::string& frame) override;

  bool AddVirtualMember(uint32_t room, uint32_t psid) override;
  uint32_t OpenVirtualRoom(uint32_t psid, const std::string& createBody) override;
  std::vector<std::string> VirtualFrames(uint32_t psid) const override;
  bool InjectFromVirtual(uint32_t psid, uint16_t id, const std::string& body) override;
  void ScriptReply(uint16_t peerPort, uint16_t id, const std::string& frames) override;
  std::vector<uint16_t> ConnectionPorts() const override;
  // The script answering `id` for the connection, null when none.
  const std::string* ScriptFor(uint16_t peerPort, uint16_t id) const;
  bool SendRaw(uint16_t peerPort, const std::string& bytes) override;
  bool CloseConnection(uint16_t peerPort, bool reset) override;
  std::vector<SFrame> FrameLog() const override;
  void KeepFrameLog(size_t maxBytes) override;
  uint64_t Dropped(CRelaySenderRules::EVerdict verdict) const override;

  CServerLog& m_Log;
  SSettings m_Settings;
  CRoomSnapshot m_Snapshot;
  // Everything below is the loop's, and the hooks' under the lock.
  mutable std::mutex m_Lock;
  std::unique_ptr<CRoomSessions> m_pSessions;
  std::map<uint32_t, SConnection> m_Connections;
  std::vector<uint32_t> m_Dirty;
  std::vector<uint32_t> m_Closing;
  std::map<uint32_t, uint32_t> m_VirtualPsid;                     // client -> PSID
  std::map<uint32_t, std::vector<std::string>> m_VirtualFrames;   // PSID -> frames
  std::map<uint16_t, std::map<uint16_t, std::string>> m_Scripts;  // peer port -> id -> frames
  std::deque<SFrame> m_FrameLog;
  size_t m_nFrameLogBytes = 0;
  size_t m_nFrameLogCap = 0;
  uint32_t m_nNextClient = 1;
  uint32_t m_nNextVirtual = 0x80000000u;
  bool m_bStopping = false;
  bool m_bAccepting = true;
  std::chrono::steady_clock::time_point m_AcceptPaused;
  std::chrono::steady_clock::time_point m_Started;
  int m_nListen = -1;
  int m_nEpoll = -1;
  int m_nWake = -1;
  int m_nPort = -1;
  std::thread m_Thread;
};
