#pragma once
// The client side of the room-server protocol: the session state, one send
// operation per client message, the per-frame Update that dispatches every
// whole frame in the receive ring to its handler, and one virtual handler
// per server message whose default keeps the session state. The game's
// room client derives from it. Main thread only, except the reset that
// Disconnect makes when the keep-alive thread finds the socket dead.
//
// Send operations return 1 when the frame went to the send ring and 0 when
// the session state refuses them (nothing is written, not even a
// "Socket.log" line) or the ring cannot hold the frame (dropped whole and
// logged).
#include <atomic>
#include <cstdint>

#include "net/room/CNetConnect.h"

struct _MSG_S2C_LOGIN;
struct _MSG_S2C_SET_FLAGS;
struct _MSG_S2C_CREATE_SESSION;
struct _MSG_S2C_DESTROY_SESSION;
struct _MSG_S2C_ENUM_SESSION;
struct _MSG_S2C_ENTER_SESSION;
struct _MSG_S2C_EXIT_SESSION;
struct _MSG_S2C_MODIFY_SESSION_PASSWORD;
struct _MSG_S2C_MODIFY_SESSION_SETTINGS;
struct _MSG_S2C_MODIFY_SESSION_STATUS;
struct _MSG_S2C_MODIFY_SESSION_MAP_ID;
struct _MSG_S2C_MODIFY_PLAYER_TEAM_COLOR;
struct _MSG_S2C_MODIFY_PLAYER_STATE_IN_ROOM;
struct _MSG_S2C_SESSION_HOST;
struct _MSG_S2C_SESSION_OWNER;
struct _MSG_S2C_SESSION_INFO;
class CSerializer;

class CSessionClient : public CNetConnect {
 public:
  enum : uint32_t { kFlagLoggedIn = 1, kFlagInSession = 2, kFlagHost = 4, kFlagOwner = 8 };
  static constexpr uint32_t kSessionBlockSize = 100;
  static constexpr uint32_t kMaxSessions = 1024;
  static constexpr uint8_t kNoSlot = 255;
  static constexpr uint32_t kNoSession = 0xFFFF;
  // The server's relayed game message: no record, the handler reads it.
  static constexpr uint16_t kRelayDataId = 210;
  // Relay data of one frame: the u16 count's limit.
  static constexpr uint32_t kMaxRelayData = 65535;

  CSessionClient();
  ~CSessionClient() override;

  bool IsLoggedIn() const { return (m_uFlags.load() & kFlagLoggedIn) != 0; }
  bool IsInSession() const { return (m_uFlags.load() & kFlagInSession) != 0; }
  int32_t GetPlayerId() const { return m_nPlayerId.load(); }
  uint32_t GetFlags() const { return m_uFlags.load(); }
  uint8_t GetSlotIndex() const { return m_uSlotIndex.load(); }
  uint32_t GetSessionId() const { return m_uSessionId.load(); }
  int32_t GetHostId() const { return m_nHostId.load(); }
  int32_t GetOwnerId() const { return m_nOwnerId.load(); }
  // The blocks of the last list reply (100 bytes each); none once a
  // Disconnect has emptied the list. Main thread.
  uint16_t GetSessionCount() const { return m_bSessionListDropped.load() ? 0 : m_uSessionCount; }
  // Null past the count.
  const uint8_t* GetSessionBlock(uint16_t index) const;

  int Login(uint32_t psid);
  int EnumSessions();
  virtual int CreateSession(const char* name, const char* password, uint16_t levelId, uint16_t competitionMode,
                            uint16_t settings, uint16_t status, uint8_t clientTypeMask, uint8_t maxPlayers,
                            uint32_t levelDataVersion);
  virtual int DestroySession(uint32_t sessionId);
  virtual int EnterSession(uint32_t sessionId, const char* password);
  virtual int ExitSession();
  virtual int ModifySessionName(const char* name);
  virtual int ModifySessionPassword(const char* password);
  virtual int ModifySessionSettings(uint16_t settings);
  virtual int ModifySessionStatus(uint16_t status);
  virtual int ModifySessionMapId(uint16_t levelId);
  virtual int ModifyPlayerTeamColor(uint8_t team);
  virtual int ModifyPlayerStateInRoom(uint8_t state);
  virtual int SendToPlayer(uint32_t targetPlayerId, const void* data, uint16_t length);
  virtual int SendToPlayerAll(const void* data, uint16_t length);
  virtual int SendToPlayerFilterAll(const void* data, uint16_t length, uint32_t filter);

  // Every whole frame that arrived since the last call, dispatched in order
  // under both ring locks; then the sender is woken once and the byte
  // counters' period advanced by the seconds.
  virtual void Update(float seconds);

  // Session state back to its initial values after the connection's own.
  void Disconnect() override;

 protected:
  // Handlers: the message's length field holds the body size; each reads
  // its body from the receive ring (held by Update).
  virtual void OnLogin(_MSG_S2C_LOGIN& message);
  virtual void OnSetFlags(_MSG_S2C_SET_FLAGS& message);
  virtual void OnCreateSession(_MSG_S2C_CREATE_SESSION& message);
  virtual void OnDestroySession(_MSG_S2C_DESTROY_SESSION& message);
  virtual void OnEnumSession(_MSG_S2C_ENUM_SESSION& message);
  virtual void OnEnterSession(_MSG_S2C_ENTER_SESSION& message);
  virtual void OnExitSession(_MSG_S2C_EXIT_SESSION& message);
  virtual void OnModifySessionPassword(_MSG_S2C_MODIFY_SESSION_PASSWORD& message);
  virtual void OnModifySessionSettings(_MSG_S2C_MODIFY_SESSION_SETTINGS& message);
  virtual void OnModifySessionStatus(_MSG_S2C_MODIFY_SESSION_STATUS& message);
  virtual void OnModifySessionMapId(_MSG_S2C_MODIFY_SESSION_MAP_ID& message);
  virtual void OnModifyPlayerTeamColor(_MSG_S2C_MODIFY_PLAYER_TEAM_COLOR& message);
  virtual void OnModifyPlayerStateInRoom(_MSG_S2C_MODIFY_PLAYER_STATE_IN_ROOM& message);
  // A relayed game message of the body size; the default reads nothing and
  // the frame is skipped.
  virtual void OnRelayData(uint32_t bodySize);
  virtual void OnSessionHost(_MSG_S2C_SESSION_HOST& message);
  virtual void OnSessionOwner(_MSG_S2C_SESSION_OWNER& message);
  virtual void OnSessionInfo(_MSG_S2C_SESSION_INFO& message);

 private:
  // The list the main thread keeps: a Disconnect (on any thread) only marks
  // it dropped; the main thread's next Update or list reply clears it.
  void ClearDroppedSessionList();
  // A frame that cannot be whole or a broken stream: the ring's contents
  // dropped, the connection closed with the error flag.
  void RefuseStream(const char* why, uint32_t length, uint16_t id);
  void Dispatch(uint16_t id, uint32_t bodySize);
  // Takes and drops bytes from the receive ring (counted as received).
  void SkipReceived(uint32_t length);
  // The message's frame serialised on the stack and queued: 1, or 0 when the
  // send ring could not take it.
  template <class TMessage, uint32_t kCapacity = 6 + TMessage::kBodySize>
  int Send(TMessage& message);
  bool InSession() const;
  // Slot, session id and the session's roles back to none.
  void LeaveSession();
  // Sets the role's flag when the notice names this client, clears it
  // otherwise.
  void MarkRole(uint32_t flag, uint32_t playerId);
  // The id is this client's own (it has one from its login).
  bool IsMe(uint32_t playerId) const;

  // Written by Disconnect on the keep-alive thread too.
  std::atomic<float> m_fPeriodTime{0.0f};
  std::atomic<bool> m_bSessionListDropped{false};
  // Counts Disconnects: a handler that disconnects ends the dispatch.
  std::atomic<uint32_t> m_uDisconnects{0};
  std::atomic<uint32_t> m_uFlags{0};
  std::atomic<uint8_t> m_uSlotIndex{kNoSlot};
  std::atomic<uint32_t> m_uSessionId{kNoSession};
  std::atomic<int32_t> m_nPlayerId{-1};
  std::atomic<int32_t> m_nHostId{-1};
  std::atomic<int32_t> m_nOwnerId{-1};
  uint16_t m_uSessionCount = 0;
  uint8_t m_SessionList[kMaxSessions * kSessionBlockSize] = {};
};
