/*
 * Client end of the room-server protocol: operations turn into frames for the send ring, and
 * frames from the receive ring turn into changes of the session state. An operation checks the
 * state flags, fills a message and passes it to Send; it leaves the session state alone, which
 * moves only when the server's answer reaches a handler through Update, Dispatch and Deliver.
 * Handlers read their bodies straight from the ring, and Update measures what they took to find
 * the next frame. The state is atomic because Disconnect may reset it on another thread, while the
 * session list is plain memory, merely marked there and cleared on the main thread.
 */
#include "net/room/CSessionClient.h"

#include <cerrno>
#include <cstring>

#include "GameSystem/src/system/functions/GameLog.h"
#include "net/CCacheBuffer.h"
#include "net/CSerializer.h"
#include "net/room/messages/_MSG_C2S_CREATE_SESSION.h"
#include "net/room/messages/_MSG_C2S_DESTROY_SESSION.h"
#include "net/room/messages/_MSG_C2S_ENTER_SESSION.h"
#include "net/room/messages/_MSG_C2S_ENUM_SESSION.h"
#include "net/room/messages/_MSG_C2S_EXIT_SESSION.h"
#include "net/room/messages/_MSG_C2S_LOGIN.h"
#include "net/room/messages/_MSG_C2S_MODIFY_PLAYER_STATE_IN_ROOM.h"
#include "net/room/messages/_MSG_C2S_MODIFY_PLAYER_TEAM_COLOR.h"
#include "net/room/messages/_MSG_C2S_MODIFY_SESSION_MAP_ID.h"
#include "net/room/messages/_MSG_C2S_MODIFY_SESSION_NAME.h"
#include "net/room/messages/_MSG_C2S_MODIFY_SESSION_PASSWORD.h"
#include "net/room/messages/_MSG_C2S_MODIFY_SESSION_SETTINGS.h"
#include "net/room/messages/_MSG_C2S_MODIFY_SESSION_STATUS.h"
#include "net/room/messages/_MSG_C2S_SENDTO_PLAYER.h"
#include "net/room/messages/_MSG_C2S_SENDTO_PLAYER_ALL.h"
#include "net/room/messages/_MSG_C2S_SENDTO_PLAYER_FILTER_ALL.h"
#include "net/room/messages/_MSG_S2C_CREATE_SESSION.h"
#include "net/room/messages/_MSG_S2C_DESTROY_SESSION.h"
#include "net/room/messages/_MSG_S2C_ENTER_SESSION.h"
#include "net/room/messages/_MSG_S2C_ENUM_SESSION.h"
#include "net/room/messages/_MSG_S2C_EXIT_SESSION.h"
#include "net/room/messages/_MSG_S2C_LOGIN.h"
#include "net/room/messages/_MSG_S2C_MODIFY_PLAYER_STATE_IN_ROOM.h"
#include "net/room/messages/_MSG_S2C_MODIFY_PLAYER_TEAM_COLOR.h"
#include "net/room/messages/_MSG_S2C_MODIFY_SESSION_MAP_ID.h"
#include "net/room/messages/_MSG_S2C_MODIFY_SESSION_PASSWORD.h"
#include "net/room/messages/_MSG_S2C_MODIFY_SESSION_SETTINGS.h"
#include "net/room/messages/_MSG_S2C_MODIFY_SESSION_STATUS.h"
#include "net/room/messages/_MSG_S2C_SESSION_HOST.h"
#include "net/room/messages/_MSG_S2C_SESSION_INFO.h"
#include "net/room/messages/_MSG_S2C_SESSION_OWNER.h"
#include "net/room/messages/_MSG_S2C_SET_FLAGS.h"

// OnEnumSession gives m_SessionList to the reply as its block store, so a reply keeping more than
// 1024 blocks would write past the array's 1024 * 100 = 102400 bytes.
static_assert(CSessionClient::kMaxSessions == _MSG_S2C_ENUM_SESSION::kMaxKept, "the list holds what a reply keeps");
static_assert(CSessionClient::kSessionBlockSize == SSessionBlock::kSize, "list blocks are session blocks");

namespace {

// Length field and id in front of every body.
constexpr uint32_t kFrameHead = 6;
// The largest relay frame: the fields before the data, and the data.
constexpr uint32_t kRelayFrame = kFrameHead + 6 + CSessionClient::kMaxRelayData;

// The handler's body, read in place from the receive ring (Update holds it).
template <class TMessage>
bool ReadBody(CCacheBuffer* ring, TMessage& message) {
  // False when the serializer failed; handlers that keep state then leave it as it was. Whatever
  // was consumed is gone from the ring either way, and Update works out the rest of the body from
  // the ring's count.
  CSerializer s;
  s.BeginRead(ring, false);
  message.Serialize(s);
  s.EndRead(false);
  return !s.IsFailed();
}

// Data the caller counts but does not give: refused rather than read from null.
bool MissingData(const void* data, uint16_t length) {
  // A null pointer with length 0 passes: an empty relay is a valid message.
  if (data != nullptr || length == 0) return false;
  GameLog("Warning: room relay of %u bytes without data not sent", unsigned(length));
  return true;
}

// Lowest byte first: 16 00 00 00 (hex) gives 22, and D2 00 with width 2 gives 210. Width must not
// exceed 4, or the shift would leave the 32-bit value.
uint32_t ReadLE(const uint8_t* bytes, int width) {
  uint32_t value = 0;
  for (int i = 0; i < width; ++i) value |= uint32_t(bytes[i]) << (8 * i);
  return value;
}

}  // namespace

CSessionClient::CSessionClient() = default;

// The workers call Disconnect and OnSocketError, which this class
// overrides: they stop before its part of the object goes.
CSessionClient::~CSessionClient() { StopWorkers(); }

// The bound comes from GetSessionCount, which is 0 as soon as a Disconnect marks the list dropped,
// so old blocks are out of reach before they are cleared. Index 3 gives offset 300. The pointer
// leads into the list itself, and the next list reply overwrites what it shows.
const uint8_t* CSessionClient::GetSessionBlock(uint16_t index) const {
  if (index >= GetSessionCount()) return nullptr;
  return m_SessionList + uint32_t(index) * kSessionBlockSize;
}

// Both bits are tested on one load, so a Disconnect on the other thread cannot fall between two
// checks. Flags 7 (logged in, in session, host) & 3 gives 3: true. Flags 1 fails.
bool CSessionClient::InSession() const {
  const uint32_t both = kFlagLoggedIn | kFlagInSession;
  return (m_uFlags.load() & both) == both;
}

// Serialises into a temporary ring laid over a stack array, then queues the bytes written as one
// frame. A result of 1 means queued, not delivered or accepted; the server's verdict comes later
// through a handler.
template <class TMessage, uint32_t kCapacity>
int CSessionClient::Send(TMessage& message) {
  // The frame's bytes start at the ring storage's first byte.
  uint8_t frame[kCapacity];
  CCacheBuffer ring(kCapacity, frame);
  CSerializer s;
  s.BeginWrite(&ring, false);
  message.Serialize(s);
  s.EndWrite(false);
  // A frame the send ring cannot hold is not sent: the caller hears so.
  return !s.IsFailed() && QueueFrame(frame, ring.GetCount()) > 0 ? 1 : 0;
}

// Sending does not raise the logged-in flag; OnLogin does, once the server answers with result 0.
int CSessionClient::Login(uint32_t psid) {
  if (IsLoggedIn()) return 0;
  _MSG_C2S_LOGIN message;
  message.m_uPSID = psid;
  return Send(message);
}

// Needs the login only, so the list can also be asked for from inside a session.
int CSessionClient::EnumSessions() {
  if (!IsLoggedIn()) return 0;
  _MSG_C2S_ENUM_SESSION message;
  return Send(message);
}

// Possible only between login and session. Slot and session id stay at their "none" values until
// OnCreateSession gets a result of 0.
int CSessionClient::CreateSession(const char* name, const char* password, uint16_t levelId, uint16_t competitionMode,
                                  uint16_t settings, uint16_t status, uint8_t clientTypeMask, uint8_t maxPlayers,
                                  uint32_t levelDataVersion) {
  if (!IsLoggedIn() || IsInSession()) return 0;
  _MSG_C2S_CREATE_SESSION message;
  message.m_uLevelId = levelId;
  message.m_uCompetitionMode = competitionMode;
  message.m_uSettings = settings;
  message.m_uStatus = status;
  message.m_uClientTypeMask = clientTypeMask;
  message.m_uMaxPlayers = maxPlayers;
  message.m_uLevelDataVersion = levelDataVersion;
  _MSG_BASE::SetText(message.m_szName, name);
  _MSG_BASE::SetText(message.m_szPassword, password);
  return Send(message);
}

// The id is sent as given, without comparison to this client's own session. The local state ends
// in OnDestroySession, not here.
int CSessionClient::DestroySession(uint32_t sessionId) {
  if (!InSession()) return 0;
  _MSG_C2S_DESTROY_SESSION message;
  message.m_uSessionId = sessionId;
  return Send(message);
}

int CSessionClient::EnterSession(uint32_t sessionId, const char* password) {
  if (!IsLoggedIn() || IsInSession()) return 0;
  _MSG_C2S_ENTER_SESSION message;
  message.m_uSessionId = sessionId;
  _MSG_BASE::SetText(message.m_szPassword, password);
  return Send(message);
}

// The client still counts as in the session after this call, until OnExitSession receives a notice
// with its own player id.
int CSessionClient::ExitSession() {
  if (!InSession()) return 0;
  _MSG_C2S_EXIT_SESSION message;
  return Send(message);
}

// Of the modify operations this is the one without a matching case in Dispatch, so no handler
// reports the new name back.
int CSessionClient::ModifySessionName(const char* name) {
  if (!InSession()) return 0;
  _MSG_C2S_MODIFY_SESSION_NAME message;
  _MSG_BASE::SetText(message.m_szName, name);
  return Send(message);
}

int CSessionClient::ModifySessionPassword(const char* password) {
  if (!InSession()) return 0;
  _MSG_C2S_MODIFY_SESSION_PASSWORD message;
  _MSG_BASE::SetText(message.m_szPassword, password);
  return Send(message);
}

// As with the other modify operations, nothing is kept locally: the value comes back in a server
// message, whose default handler only reads it for a derived class to apply.
int CSessionClient::ModifySessionSettings(uint16_t settings) {
  if (!InSession()) return 0;
  _MSG_C2S_MODIFY_SESSION_SETTINGS message;
  message.m_uSettings = settings;
  return Send(message);
}

int CSessionClient::ModifySessionStatus(uint16_t status) {
  if (!InSession()) return 0;
  _MSG_C2S_MODIFY_SESSION_STATUS message;
  message.m_uStatus = status;
  return Send(message);
}

int CSessionClient::ModifySessionMapId(uint16_t levelId) {
  if (!InSession()) return 0;
  _MSG_C2S_MODIFY_SESSION_MAP_ID message;
  message.m_uLevelId = levelId;
  return Send(message);
}

int CSessionClient::ModifyPlayerTeamColor(uint8_t team) {
  if (!InSession()) return 0;
  _MSG_C2S_MODIFY_PLAYER_TEAM_COLOR message;
  message.m_uTeam = team;
  return Send(message);
}

int CSessionClient::ModifyPlayerStateInRoom(uint8_t state) {
  if (!InSession()) return 0;
  _MSG_C2S_MODIFY_PLAYER_STATE_IN_ROOM message;
  message.m_uState = state;
  return Send(message);
}

// The message holds just the caller's pointer; the data is read while Send serialises, before this
// call returns.
int CSessionClient::SendToPlayer(uint32_t targetPlayerId, const void* data, uint16_t length) {
  if (!InSession()) return 0;
  if (MissingData(data, length)) return 0;
  _MSG_C2S_SENDTO_PLAYER message;
  message.m_uTargetId = targetPlayerId;
  message.m_uDataLength = length;
  message.m_pData = data;
  // The capacity is given explicitly because the data length varies. It covers the longest case, 6
  // + 6 + 65535 = 65547 bytes, all on the stack, so the calling thread needs that much room.
  return Send<_MSG_C2S_SENDTO_PLAYER, kRelayFrame>(message);
}

int CSessionClient::SendToPlayerAll(const void* data, uint16_t length) {
  if (!InSession()) return 0;
  if (MissingData(data, length)) return 0;
  _MSG_C2S_SENDTO_PLAYER_ALL message;
  message.m_uDataLength = length;
  message.m_pData = data;
  return Send<_MSG_C2S_SENDTO_PLAYER_ALL, kRelayFrame>(message);
}

// The filter goes to the server unchanged; no check is made on it here.
int CSessionClient::SendToPlayerFilterAll(const void* data, uint16_t length, uint32_t filter) {
  if (!InSession()) return 0;
  if (MissingData(data, length)) return 0;
  _MSG_C2S_SENDTO_PLAYER_FILTER_ALL message;
  message.m_uFilter = filter;
  message.m_uDataLength = length;
  message.m_pData = data;
  return Send<_MSG_C2S_SENDTO_PLAYER_FILTER_ALL, kRelayFrame>(message);
}

// Handlers run with both ring locks held, so a slow one holds up any other thread that needs the
// rings. Each round must remove exactly one frame, head and body, or the next head would be read
// from the middle of a body.
void CSessionClient::Update(float seconds) {
  // A Disconnect during the loop below marks the list again; that mark waits for the next Update
  // or list reply.
  ClearDroppedSessionList();
  LockRings();
  CCacheBuffer* ring = GetRecvBuffer();
  // The receiver appends whole frames only: anything else in the ring is a
  // broken stream, refused before any of it is dispatched.
  while (ring->GetCount() > 0) {
    if (ring->GetCount() < kFrameHead) {
      RefuseStream("a cut frame head", ring->GetCount(), 0);
      break;
    }
    uint8_t head[kFrameHead];
    Read(head, kFrameHead);
    const uint32_t length = ReadLE(head, 4);
    const uint16_t id = static_cast<uint16_t>(ReadLE(head + 4, 2));
    // Tested before the subtraction below: an unsigned length of 1 minus 2 would wrap to
    // 4294967295.
    if (length < kMinFrameLength || length > kMaxFrameLength) {
      RefuseStream("a length no frame has", length, id);
      break;
    }
    // The length counts the two id bytes but not its own four: length 22 means a 20-byte body and
    // 26 bytes in the ring.
    const uint32_t body = length - 2;
    if (body > ring->GetCount()) {
      RefuseStream("a body the ring does not hold", length, id);
      break;
    }
    const uint32_t before = ring->GetCount();
    // A counter shows a Disconnect even where the flags cannot: before login they may be 0 both
    // before and after the handler. Once it has changed, the counts taken around Dispatch no
    // longer describe this frame.
    const uint32_t disconnects = m_uDisconnects.load();
    Dispatch(id, body);
    if (m_uDisconnects.load() != disconnects) break;  // both rings were emptied
    const uint32_t after = ring->GetCount();
    // With 50 bytes before, a 20-byte body and a handler that reads 12, 38 remain: taken is 12 and
    // the last 8 are skipped below. The zero case keeps the unsigned difference from wrapping.
    const uint32_t taken = before > after ? before - after : 0;
    // The handlers read their bodies in place: counted here.
    CountReceived(taken);
    // With the same 50 and 20, a handler that took 25 has eaten 5 bytes of the next frame, so no
    // frame boundary is known any more and the remaining 25 are dropped. The connection stays
    // open.
    if (taken > body) {
      // A handler read into the frames behind its own; they cannot be cut
      // out again. The receiver's stream itself is still whole.
      GameLog("Warning: room message %u read past its %u bytes; the frames behind it are dropped", unsigned(id),
              unsigned(body));
      SkipReceived(after);
    } else {
      SkipReceived(body - taken);
    }
  }
  // Woken only for something to send: a pointless wake-up costs a busy
  // frame loop a thread switch per call.
  if (GetSendBuffer()->GetCount() > 0) KickSender();
  UnlockRings();
  // The excess over a second is discarded: 0.98 + 0.04 = 1.02 restarts at 0, not 0.02. Exactly 1.0
  // does not yet switch.
  float period = m_fPeriodTime.load() + seconds;
  if (period > 1.0f) {
    period = 0.0f;
    SwitchCounterPeriod();
  }
  m_fPeriodTime.store(period);
}

// Works in pieces of up to 256 bytes: 600 goes as 256, 256 and 88. It ends early when Read yields
// nothing, so a length beyond the ring's contents cannot loop forever.
void CSessionClient::SkipReceived(uint32_t length) {
  uint8_t dropped[256];
  while (length > 0) {
    const uint32_t piece = length < sizeof dropped ? length : static_cast<uint32_t>(sizeof dropped);
    if (Read(dropped, piece) <= 0) return;
    length -= piece;
  }
}

// Called with the rings locked by Update, which must leave its loop afterwards. Disconnect resets
// the session state first, then the error is reported as EPROTO.
void CSessionClient::RefuseStream(const char* why, uint32_t length, uint16_t id) {
  GameLog("Warning: room server stream refused (%s: length %u, id %u); the connection is closed", why,
          unsigned(length), unsigned(id));
  SkipReceived(GetRecvBuffer()->GetCount());
  Disconnect();
  OnSocketError(EPROTO);
}

namespace {

// The message object of a handler, its length field the body size.
template <class TMessage, class TClient>
void Deliver(TClient* client, void (TClient::*handler)(TMessage&), uint32_t bodySize) {
  // One message object per frame, gone when the handler returns: a handler must copy whatever it
  // wants to keep.
  TMessage message;
  message.m_uLength = bodySize;
  (client->*handler)(message);
}

}  // namespace

// The handlers are protected, so their addresses are taken here inside the class for the free
// function Deliver to call. They point to virtual methods, so a derived class's override is what
// runs.
void CSessionClient::Dispatch(uint16_t id, uint32_t bodySize) {
  switch (id) {
    case _MSG_S2C_LOGIN::kId: return Deliver(this, &CSessionClient::OnLogin, bodySize);
    case _MSG_S2C_SET_FLAGS::kId: return Deliver(this, &CSessionClient::OnSetFlags, bodySize);
    case _MSG_S2C_CREATE_SESSION::kId: return Deliver(this, &CSessionClient::OnCreateSession, bodySize);
    case _MSG_S2C_DESTROY_SESSION::kId: return Deliver(this, &CSessionClient::OnDestroySession, bodySize);
    case _MSG_S2C_ENUM_SESSION::kId: return Deliver(this, &CSessionClient::OnEnumSession, bodySize);
    case _MSG_S2C_ENTER_SESSION::kId: return Deliver(this, &CSessionClient::OnEnterSession, bodySize);
    case _MSG_S2C_EXIT_SESSION::kId: return Deliver(this, &CSessionClient::OnExitSession, bodySize);
    case _MSG_S2C_MODIFY_SESSION_SETTINGS::kId:
      return Deliver(this, &CSessionClient::OnModifySessionSettings, bodySize);
    case _MSG_S2C_MODIFY_SESSION_STATUS::kId: return Deliver(this, &CSessionClient::OnModifySessionStatus, bodySize);
    case kRelayDataId: return OnRelayData(bodySize);
    case _MSG_S2C_MODIFY_SESSION_MAP_ID::kId: return Deliver(this, &CSessionClient::OnModifySessionMapId, bodySize);
    case _MSG_S2C_MODIFY_PLAYER_TEAM_COLOR::kId:
      return Deliver(this, &CSessionClient::OnModifyPlayerTeamColor, bodySize);
    case _MSG_S2C_MODIFY_PLAYER_STATE_IN_ROOM::kId:
      return Deliver(this, &CSessionClient::OnModifyPlayerStateInRoom, bodySize);
    case _MSG_S2C_MODIFY_SESSION_PASSWORD::kId:
      return Deliver(this, &CSessionClient::OnModifySessionPassword, bodySize);
    case _MSG_S2C_SESSION_HOST::kId: return Deliver(this, &CSessionClient::OnSessionHost, bodySize);
    case _MSG_S2C_SESSION_OWNER::kId: return Deliver(this, &CSessionClient::OnSessionOwner, bodySize);
    case _MSG_S2C_SESSION_INFO::kId: return Deliver(this, &CSessionClient::OnSessionInfo, bodySize);
    default: return;  // no handler: Update skips the body
  }
}

// A refused login changes nothing. The id is stored before the flag, so whoever sees the client
// logged in also finds its id, which IsMe needs for later notices.
void CSessionClient::OnLogin(_MSG_S2C_LOGIN& message) {
  if (!ReadBody(GetRecvBuffer(), message) || message.m_uResult != 0) return;
  m_nPlayerId.store(static_cast<int32_t>(message.m_uPlayerId));
  m_uFlags.fetch_or(kFlagLoggedIn);
}

// Replaces the whole flag word, login, session and role bits included; slot, session and player
// ids are not touched.
void CSessionClient::OnSetFlags(_MSG_S2C_SET_FLAGS& message) {
  if (ReadBody(GetRecvBuffer(), message)) m_uFlags.store(message.m_uFlags);
}

void CSessionClient::OnCreateSession(_MSG_S2C_CREATE_SESSION& message) {
  if (!ReadBody(GetRecvBuffer(), message) || message.m_uResult != 0) return;
  m_uSlotIndex.store(message.m_uSlotIndex);
  m_uSessionId.store(message.m_uSessionId);
  m_uFlags.fetch_or(kFlagInSession);
}

// The notice's contents are not compared with the current session: one that reads without failure
// ends it.
void CSessionClient::OnDestroySession(_MSG_S2C_DESTROY_SESSION& message) {
  if (!ReadBody(GetRecvBuffer(), message)) return;
  LeaveSession();
}

void CSessionClient::OnEnumSession(_MSG_S2C_ENUM_SESSION& message) {
  // Must come before the new blocks are read. A drop mark left from an earlier Disconnect would
  // otherwise keep GetSessionCount at 0, and the next Update would wipe the fresh list.
  ClearDroppedSessionList();
  // Set before the read, since the blocks go directly into the list without a second copy.
  message.m_pBlocks = m_SessionList;
  if (ReadBody(GetRecvBuffer(), message)) m_uSessionCount = message.m_uKept;
}

// The same message announces this client's own entry and that of others. Only its own sets slot,
// session id and flag; a derived class acts on the others after this returns.
void CSessionClient::OnEnterSession(_MSG_S2C_ENTER_SESSION& message) {
  if (!ReadBody(GetRecvBuffer(), message) || message.m_uResult != 0) return;
  if (!IsMe(message.m_uPlayerId)) return;  // another player came in
  m_uSlotIndex.store(message.m_uSlotIndex);
  m_uSessionId.store(message.m_uSessionId);
  m_uFlags.fetch_or(kFlagInSession);
}

// Another player's exit leaves this client's session state alone.
void CSessionClient::OnExitSession(_MSG_S2C_EXIT_SESSION& message) {
  if (!ReadBody(GetRecvBuffer(), message)) return;
  if (IsMe(message.m_uPlayerId)) LeaveSession();
}

// Like the five handlers below, it keeps no state: it fills the message so that an override
// calling it first finds the fields read.
void CSessionClient::OnModifySessionPassword(_MSG_S2C_MODIFY_SESSION_PASSWORD& message) {
  ReadBody(GetRecvBuffer(), message);
}

void CSessionClient::OnModifySessionSettings(_MSG_S2C_MODIFY_SESSION_SETTINGS& message) {
  ReadBody(GetRecvBuffer(), message);
}

void CSessionClient::OnModifySessionStatus(_MSG_S2C_MODIFY_SESSION_STATUS& message) {
  ReadBody(GetRecvBuffer(), message);
}

void CSessionClient::OnModifySessionMapId(_MSG_S2C_MODIFY_SESSION_MAP_ID& message) {
  ReadBody(GetRecvBuffer(), message);
}

void CSessionClient::OnModifyPlayerTeamColor(_MSG_S2C_MODIFY_PLAYER_TEAM_COLOR& message) {
  ReadBody(GetRecvBuffer(), message);
}

void CSessionClient::OnModifyPlayerStateInRoom(_MSG_S2C_MODIFY_PLAYER_STATE_IN_ROOM& message) {
  ReadBody(GetRecvBuffer(), message);
}

void CSessionClient::OnRelayData(uint32_t) {}

// The host id is kept whoever it names; the host flag tells only whether it is this client.
void CSessionClient::OnSessionHost(_MSG_S2C_SESSION_HOST& message) {
  if (!ReadBody(GetRecvBuffer(), message)) return;
  m_nHostId.store(static_cast<int32_t>(message.m_uHostId));
  MarkRole(kFlagHost, message.m_uHostId);
}

void CSessionClient::OnSessionOwner(_MSG_S2C_SESSION_OWNER& message) {
  if (!ReadBody(GetRecvBuffer(), message)) return;
  m_nOwnerId.store(static_cast<int32_t>(message.m_uOwnerId));
  MarkRole(kFlagOwner, message.m_uOwnerId);
}

void CSessionClient::OnSessionInfo(_MSG_S2C_SESSION_INFO& message) { ReadBody(GetRecvBuffer(), message); }

// Without the -1 test, a notice carrying 0xFFFFFFFF would match a client that has no id yet.
bool CSessionClient::IsMe(uint32_t playerId) const {
  const int32_t mine = GetPlayerId();
  return mine != -1 && playerId == static_cast<uint32_t>(mine);
}

void CSessionClient::MarkRole(uint32_t flag, uint32_t playerId) {
  // A notice naming another player takes the role from this client.
  if (IsMe(playerId)) {
    // Atomic bit operations leave the other flags as they are: 3 becomes 7 when this client is
    // made host, and 7 goes back to 3 when another player is named.
    m_uFlags.fetch_or(flag);
  } else {
    m_uFlags.fetch_and(~flag);
  }
}

// The login survives: flags 15 become 1, so a new session can be created or entered at once. The
// stored host and owner ids keep their last values until a new notice or a Disconnect.
void CSessionClient::LeaveSession() {
  m_uSlotIndex.store(kNoSlot);
  m_uSessionId.store(kNoSession);
  // Host and owner of no session.
  m_uFlags.fetch_and(~uint32_t(kFlagInSession | kFlagHost | kFlagOwner));
}

// May run on the keep-alive thread, so everything written here is atomic. The list's memory and
// count are left to the main thread, which could be reading them, and only the mark is set.
void CSessionClient::Disconnect() {
  CNetConnect::Disconnect();
  m_fPeriodTime.store(0.0f);
  m_uFlags.store(0);
  m_uSlotIndex.store(kNoSlot);
  m_uSessionId.store(kNoSession);
  m_nPlayerId.store(-1);
  m_nHostId.store(-1);
  m_nOwnerId.store(-1);
  m_bSessionListDropped.store(true);
  m_uDisconnects.fetch_add(1);
}

void CSessionClient::ClearDroppedSessionList() {
  // Exchange reads and clears the mark in one step, so a Disconnect arriving just after it sets a
  // new mark that is not lost.
  if (!m_bSessionListDropped.exchange(false)) return;
  m_uSessionCount = 0;
  std::memset(m_SessionList, 0, sizeof m_SessionList);
}
