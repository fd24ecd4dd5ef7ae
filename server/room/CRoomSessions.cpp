/*
 * Runs the room protocol one frame at a time: OnFrame checks the body length and picks a handler
 * by message id, which updates the maps and answers through the outlet. A false return means the
 * frame cannot be taken; a refusal by the rules still returns true. Players, online psids and
 * rooms sit in three maps that must agree: a player's room id is nonzero exactly while its client
 * is in that room's member list. Join and Leave keep that link, and Destroy cuts it for a whole
 * room. Open comes before a client's first frame and Closed after its last.
 */
#include "server/room/CRoomSessions.h"

#include <algorithm>
#include <cstring>

#include "net/wire/ApiNames.h"
#include "server/CServerLog.h"
#include "server/room/CRoomBodyReader.h"
#include "server/room/CRoomFrameWriter.h"
#include "server/room/IRoomOutlet.h"
#include "server/room/RoomWire.h"

namespace {

// Drops logged one by one for each player before Relay thins them out.
constexpr uint64_t kLoggedDrops = 10;


// The reason given when Create, Enter or Modify rejects a frame as malformed.
constexpr const char* kRoomBadText = "a text field without its zero byte";

// Host and owner notices share this shape: a 6-byte head and one u32, 10 bytes in all.
std::string RoomNotice(uint16_t id, uint32_t value) { return CRoomFrameWriter(id).U32(value).Frame(); }

}  // namespace

// The outlet and the log are kept by reference, so both must outlive this object.
CRoomSessions::CRoomSessions(IRoomOutlet& outlet, CServerLog& log, size_t maxRooms)
    : m_Outlet(outlet), m_Log(log), m_nMaxRooms(maxRooms) {}

// A new entry starts logged out and in no room. Opening a known client again changes just its peer
// text.
void CRoomSessions::Open(uint32_t client, const std::string& peer) { m_Players[client].peer = peer; }

bool CRoomSessions::OnFrame(uint32_t client, uint16_t id, const uint8_t* body, size_t size, std::string& reason) {
  auto found = m_Players.find(client);
  if (found == m_Players.end()) {
    reason = "no such connection";
    return false;
  }
  SPlayer& player = found->second;
  // Checking the exact length here lets the fixed-size handlers read their numbers without testing
  // for a short body: a login is 8 bytes, two u32. Relays give -1 and are measured in Relay
  // instead.
  const int fixed = RoomWire::FixedBodyLength(id);
  if (fixed >= 0 && size != static_cast<size_t>(fixed)) {
    reason = "message " + std::to_string(id) + " with a body of " + std::to_string(size) + " bytes, not " +
             std::to_string(fixed);
    return false;
  }
  switch (id) {
    case RoomWire::kLogin:
      return Login(client, player, body, size);
    case RoomWire::kCreateSession:
      return Create(client, player, body, size, reason);
    case RoomWire::kDestroySession:
      Destroy(player, body, size);
      return true;
    case RoomWire::kEnumSession:
      if (player.loggedIn) List(client);
      return true;
    case RoomWire::kEnterSession:
      return Enter(client, player, body, size, reason);
    case RoomWire::kExitSession:
      Leave(client, RoomWire::kExitLeft, true);
      return true;
    case RoomWire::kModifyName:
    case RoomWire::kModifyPassword:
    case RoomWire::kModifySettings:
    case RoomWire::kModifyStatus:
    case RoomWire::kModifyState:
    case RoomWire::kModifyMapId:
    case RoomWire::kModifyTeam:
      return Modify(client, player, id, body, size, reason);
    case RoomWire::kSendToPlayer:
    case RoomWire::kSendToAll:
    case RoomWire::kSendToFiltered:
      return Relay(client, player, id, body, size, reason);
    default:
      // The heart-beat, and ids of no message of ours: nothing to do.
      return true;
  }
}

// A refused login is answered and the connection stays open. Refused are a second login on one
// connection, the reserved psid kNoPlayer, a version other than 1, and a psid already online.
bool CRoomSessions::Login(uint32_t client, SPlayer& player, const uint8_t* body, size_t size) {
  CRoomBodyReader read(body, size);
  uint32_t psid = 0;
  uint32_t version = 0;
  read.U32(psid);
  read.U32(version);
  const bool good = !player.loggedIn && psid != RoomWire::kNoPlayer && version == 1 && m_Online.count(psid) == 0;
  if (good) {
    player.psid = psid;
    player.loggedIn = true;
    // This entry keeps a psid to one client and lets ClientOf find it; Closed removes it.
    m_Online[psid] = client;
  } else {
    m_Log.Line("room: login of psid %u from %s refused", psid, player.peer.c_str());
  }
  m_Outlet.Send(
      client, CRoomFrameWriter(RoomWire::kLoginReply).U32(psid).U8(good ? RoomWire::kOk : RoomWire::kRefused).Frame());
  return true;
}

bool CRoomSessions::Create(uint32_t client, SPlayer& player, const uint8_t* body, size_t size, std::string& reason) {
  CRoomBodyReader read(body, size);
  SRoom room;
  read.U16(room.level);
  read.U16(room.mode);
  read.U16(room.settings);
  read.U16(room.status);
  read.U8(room.clientMask);
  read.U8(room.maxPlayers);
  read.U32(room.version);
  // The texts are read before the rules are checked, so a missing zero byte makes the frame
  // malformed even where the creation would have been refused anyway.
  if (!read.Text(room.name) || !read.Text(room.password)) {
    reason = kRoomBadText;
    return false;
  }
  uint8_t result = RoomWire::kOk;
  // The creator must be logged in and in no room, and the room needs a name and a limit of 1 to 12
  // players.
  if (!player.loggedIn || player.room != 0 || room.maxPlayers == 0 || room.maxPlayers > RoomWire::kMaxPlayers ||
      room.name[0] == '\0') {
    result = RoomWire::kRefused;
  } else if (m_Rooms.size() >= m_nMaxRooms) {
    result = RoomWire::kNoFreeSession;
  }
  if (result != RoomWire::kOk) {
    m_Log.Line("room: creation by %s refused (%u)", player.peer.c_str(), result);
    // The refusal has the same fields as the success reply, with 0xFF for the slot and kNoPlayer
    // for the room id.
    m_Outlet.Send(
        client,
        CRoomFrameWriter(RoomWire::kCreateReply).U8(result).U32(0).U8(0xFF).U32(RoomWire::kNoPlayer).U8(0).Frame());
    return true;
  }
  // Room ids run from 1 to 0xFFFE, since 0 means no room in SPlayer. After 0xFFFE is handed out
  // the counter stands at 0xFFFF, wraps to 1 here, and then steps over ids still in use.
  while (m_Rooms.count(m_nNextRoom) != 0 || m_nNextRoom == 0 || m_nNextRoom >= 0xFFFF) {
    m_nNextRoom = m_nNextRoom >= 0xFFFE ? 1 : m_nNextRoom + 1;
  }
  room.id = m_nNextRoom++;
  room.host = player.psid;
  room.owner = player.psid;
  // The reference is to the copy inside the map, which later insertions do not move. Join must
  // change that copy, not the local room.
  SRoom& made = m_Rooms[room.id] = room;
  // Join comes before the reply because it picks the slot and team the reply carries. In an empty
  // room these are slot 0 and blue.
  Join(client, player, made);
  m_Log.Line("room: %u made by psid %u (%u rooms)", made.id, player.psid, static_cast<unsigned>(m_Rooms.size()));
  m_Outlet.Send(client, CRoomFrameWriter(RoomWire::kCreateReply)
                            .U8(RoomWire::kOk)
                            .U32(0)
                            .U8(player.slot)
                            .U32(made.id)
                            .U8(player.team)
                            .Frame());
  m_Outlet.Send(client, RoomNotice(RoomWire::kHost, made.host));
  m_Outlet.Send(client, RoomNotice(RoomWire::kOwner, made.owner));
  return true;
}

void CRoomSessions::Destroy(SPlayer& player, const uint8_t* body, size_t size) {
  CRoomBodyReader read(body, size);
  uint32_t id = 0;
  read.U32(id);
  SRoom* room = RoomOfPlayer(player);
  // The sender must own the room it is in and name that same room. A refusal is logged but gets no
  // answer.
  if (room == nullptr || room->id != id || room->owner != player.psid) {
    m_Log.Line("room: removal of %u by psid %u refused", id, player.psid);
    return;
  }
  const std::string frame = CRoomFrameWriter(RoomWire::kDestroyed).Frame();
  // Members are put back to the roomless state directly instead of through Leave, which would hand
  // over the host and owner and tell the others at each step.
  for (uint32_t member : room->members) {
    SPlayer& left = m_Players[member];
    left.room = 0;
    left.slot = 0xFF;
    left.team = 0;
    left.state = 0;
    m_Outlet.Send(member, frame);
  }
  // Erased after the loop, because room points into the map and the loop walks its member list.
  m_Rooms.erase(id);
  m_bChanged = true;
  m_Log.Line("room: %u removed by its owner", id);
}

void CRoomSessions::List(uint32_t client) {
  // The count is written ahead of the blocks, so it is capped first and the loop below stops at
  // the same number.
  const size_t count = std::min(m_Rooms.size(), RoomWire::kMaxListedSessions);
  CRoomFrameWriter reply(RoomWire::kEnumReply);
  reply.U16(static_cast<uint16_t>(count));
  size_t listed = 0;
  for (auto it = m_Rooms.begin(); it != m_Rooms.end() && listed < count; ++it, ++listed) {
    // Rooms come in order of id, and their passwords are blanked for clients outside.
    const std::string block = Block(it->second, false);
    reply.Bytes(block.data(), block.size());
  }
  m_Outlet.Send(client, reply.Frame());
}

bool CRoomSessions::Enter(uint32_t client, SPlayer& player, const uint8_t* body, size_t size, std::string& reason) {
  CRoomBodyReader read(body, size);
  uint32_t id = 0;
  char password[32];
  read.U32(id);
  if (!read.Text(password)) {
    reason = kRoomBadText;
    return false;
  }
  auto found = m_Rooms.find(id);
  uint8_t result = RoomWire::kOk;
  // The order matters: found may be read only once it is known not to be the end. A player already
  // in a room gets kBadState even when the id it asks for does not exist.
  if (!player.loggedIn || player.room != 0) {
    result = RoomWire::kBadState;
  } else if (found == m_Rooms.end()) {
    result = RoomWire::kUnknownSession;
  } else if (found->second.members.size() >= found->second.maxPlayers) {
    result = RoomWire::kSessionFull;
  } else if ((found->second.settings & RoomWire::kSettingPassword) != 0 &&
             strncmp(password, found->second.password, sizeof password) != 0) {
    result = RoomWire::kWrongPassword;
  }
  if (result != RoomWire::kOk) {
    // A refusal keeps the full layout of the 206 frame, with 100 zero bytes where the room block
    // would be.
    const char noBlock[RoomWire::kSessionBlock] = {};
    m_Outlet.Send(client, CRoomFrameWriter(RoomWire::kEntered)
                              .U8(result)
                              .U32(player.psid)
                              .U8(0xFF)
                              .U32(id)
                              .Bytes(noBlock, sizeof noBlock)
                              .U8(0)
                              .Frame());
    return true;
  }
  // Success needs no reply here, as Join sends the 206 to the whole room, the newcomer included.
  Join(client, player, found->second);
  return true;
}

// Seats a player in a room. Callers have already checked that the player is logged in and roomless
// and that a place is free; nothing is checked again here.
void CRoomSessions::Join(uint32_t client, SPlayer& player, SRoom& room) {
  auto taken = [this, &room](uint8_t slot) {
    for (uint32_t member : room.members) {
      if (m_Players[member].slot == slot) return true;
    }
    return false;
  };
  // Takes the lowest free slot: with 0 and 2 taken the newcomer gets 1. Slots stay below
  // maxPlayers because the room is not full.
  uint8_t slot = 0;
  while (taken(slot)) ++slot;
  int red = 0;
  int blue = 0;
  for (uint32_t member : room.members) {
    red += m_Players[member].team == RoomWire::kTeamRed;
    blue += m_Players[member].team == RoomWire::kTeamBlue;
  }
  player.room = room.id;
  player.slot = slot;
  // The smaller side gets the newcomer and a tie goes to blue: 1 red against 2 blue gives red, 2
  // against 2 gives blue.
  player.team = red < blue ? RoomWire::kTeamRed : RoomWire::kTeamBlue;
  player.state = RoomWire::kStatePrepare;
  // Added after the slot and team are chosen, so the newcomer's old values do not count, and
  // before Block, so the player count includes it.
  room.members.push_back(client);
  m_bChanged = true;
  // The creator hears of its room through 203; later comers and the members
  // through 206.
  if (room.members.size() == 1 && room.host == player.psid) return;
  const std::string block = Block(room, true);
  ToRoom(room, CRoomFrameWriter(RoomWire::kEntered)
                   .U8(RoomWire::kOk)
                   .U32(player.psid)
                   .U8(player.slot)
                   .U32(room.id)
                   .Bytes(block.data(), block.size())
                   .U8(player.team)
                   .Frame());
}

// Applies one change to the sender's room or to the sender itself, then tells the room, the sender
// included.
bool CRoomSessions::Modify(uint32_t client, SPlayer& player, uint16_t id, const uint8_t* body, size_t size,
                           std::string& reason) {
  CRoomBodyReader read(body, size);
  char text[32] = {};
  uint16_t value16 = 0;
  uint8_t value8 = 0;
  if (id == RoomWire::kModifyName || id == RoomWire::kModifyPassword) {
    if (!read.Text(text)) {
      reason = kRoomBadText;
      return false;
    }
  } else if (size == 2) {
    // OnFrame has fixed the size, so 2 bytes mean settings, status or map id, and 1 byte a state
    // or team.
    read.U16(value16);
  } else {
    read.U8(value8);
  }
  SRoom* room = RoomOfPlayer(player);
  // A change from a player in no room is ignored and the connection stays open.
  if (room == nullptr) return true;
  switch (id) {
    case RoomWire::kModifyName:
      memcpy(room->name, text, sizeof text);
      m_bChanged = true;
      // Members get the whole block after a rename. The temporary string from Block lives until
      // the end of this statement, so its data pointer holds while the frame is built.
      ToRoom(
          *room,
          CRoomFrameWriter(RoomWire::kSessionInfo).Bytes(Block(*room, true).data(), RoomWire::kSessionBlock).Frame());
      break;
    case RoomWire::kModifyPassword:
      // The room list is not marked as changed: it shows whether a password is set, and that comes
      // from the settings bit, not from this text.
      memcpy(room->password, text, sizeof text);
      ToRoom(*room, CRoomFrameWriter(RoomWire::kPasswordChanged).Text(room->password).Frame());
      break;
    case RoomWire::kModifySettings:
      room->settings = value16;
      m_bChanged = true;
      ToRoom(*room, CRoomFrameWriter(RoomWire::kSettingsChanged).U16(value16).Frame());
      break;
    case RoomWire::kModifyStatus:
      room->status = value16;
      m_bChanged = true;
      ToRoom(*room, CRoomFrameWriter(RoomWire::kStatusChanged).U16(value16).Frame());
      break;
    case RoomWire::kModifyMapId:
      room->level = value16;
      m_bChanged = true;
      ToRoom(*room, CRoomFrameWriter(RoomWire::kMapIdChanged).U16(value16).Frame());
      break;
    case RoomWire::kModifyState:
      player.state = value8;
      ToRoom(*room, CRoomFrameWriter(RoomWire::kStateChanged).U32(player.psid).U8(value8).Frame());
      break;
    default:  // RoomWire::kModifyTeam: players take sides, never Evil or Neutral.
      // The last byte tells the outcome: 1 goes to the whole room with the new team, 0 to the
      // sender alone with its team unchanged.
      if (value8 == RoomWire::kTeamRed || value8 == RoomWire::kTeamBlue) {
        player.team = value8;
        ToRoom(*room, CRoomFrameWriter(RoomWire::kTeamChanged).U32(player.psid).U8(value8).U8(1).Frame());
      } else {
        m_Outlet.Send(client, CRoomFrameWriter(RoomWire::kTeamChanged).U32(player.psid).U8(value8).U8(0).Frame());
      }
      break;
  }
  return true;
}

// Checks a game message against its own count and the sender rules, then passes the data on
// unchanged. Malformed counts return false; a message the rules drop returns true.
bool CRoomSessions::Relay(uint32_t client, SPlayer& player, uint16_t id, const uint8_t* body, size_t size,
                          std::string& reason) {
  CRoomBodyReader read(body, size);
  uint32_t target = 0;
  uint32_t filter = 0;
  uint16_t count = 0;
  if (id == RoomWire::kSendToPlayer) read.U32(target);
  if (id == RoomWire::kSendToFiltered) read.U32(filter);
  // The count must match the rest of the body exactly. A relay to one player with 10 data bytes
  // has a body of 4 + 2 + 10 = 16.
  if (!read.U16(count) || count != read.Left()) {
    reason = "relay " + std::to_string(id) + " counting " + std::to_string(count) + " data bytes in a body of " +
             std::to_string(size);
    return false;
  }
  // This must come before the rules and the log line, which reads the message id from bytes 4 and
  // 5.
  if (count < RoomWire::kGameHeader) {
    reason = "relay " + std::to_string(id) + " of " + std::to_string(count) + " data bytes, under a game header";
    return false;
  }
  SRoom* room = RoomOfPlayer(player);
  if (room == nullptr) return true;
  const uint8_t* data = read.Here();
  const CRelaySenderRules::EVerdict verdict =
      CRelaySenderRules::Check(data, count, player.psid, room->host, room->owner);
  if (verdict != CRelaySenderRules::PASS) {
    // The verdict is the index into the counters that Dropped reports.
    ++m_Dropped[verdict];
    // The first few of a peer, then one line a thousand: a peer cannot fill
    // the log by sending what it may not.
    if (++player.dropped <= kLoggedDrops || player.dropped % 1000 == 0) {
      m_Log.Line("room: %u: game message %u from psid %u dropped: %s (%llu dropped from it)", room->id,
                 static_cast<unsigned>(data[4] | (data[5] << 8)), player.psid, CRelaySenderRules::Name(verdict),
                 static_cast<unsigned long long>(player.dropped));
    }
    return true;
  }
  // One frame is built and sent to each receiver; the sender does not get its own message back.
  const std::string frame = CRoomFrameWriter(RoomWire::kRelayed).Bytes(data, count).Frame();
  if (id == RoomWire::kSendToAll) {
    ToRoom(*room, frame, client);
    return true;
  }
  // Only members of the sender's room are looked at, so a target psid elsewhere matches nobody and
  // the message goes nowhere.
  for (uint32_t member : room->members) {
    if (member == client) continue;
    const SPlayer& to = m_Players[member];
    // Filtered relays reach the players in the battle.
    const bool take = id == RoomWire::kSendToPlayer
                          ? to.psid == target
                          : to.state == RoomWire::kStateLoading || to.state == RoomWire::kStateGaming;
    if (take) m_Outlet.Send(member, frame);
  }
  return true;
}

// Takes a client out of its room, hands on host and owner, and closes the room when it is empty.
// Does nothing for a client in no room.
void CRoomSessions::Leave(uint32_t client, uint8_t reason, bool tellLeaver) {
  SPlayer& player = m_Players[client];
  SRoom* room = RoomOfPlayer(player);
  if (room == nullptr) return;
  // The find must succeed, which holds because a player's room id and the member list change
  // together.
  room->members.erase(std::find(room->members.begin(), room->members.end(), client));
  player.room = 0;
  player.slot = 0xFF;
  player.team = 0;
  player.state = 0;
  m_bChanged = true;
  const bool hostMoves = room->host == player.psid;
  const bool ownerMoves = room->owner == player.psid;
  // Members are kept in order of entry, so the front one has been there longest. It is read after
  // the erase, so it cannot be the leaver.
  const uint32_t earliest = room->members.empty() ? RoomWire::kNoPlayer : m_Players[room->members.front()].psid;
  if (hostMoves) room->host = earliest;
  if (ownerMoves) room->owner = earliest;
  // Built after the handover, so the frame already names the new host and owner.
  const std::string frame =
      CRoomFrameWriter(RoomWire::kExited).U32(player.psid).U32(room->host).U32(room->owner).U8(reason).Frame();
  // The leaver is no longer a member and ToRoom would miss it. Closed passes false, as that
  // connection is gone.
  if (tellLeaver) m_Outlet.Send(client, frame);
  if (room->members.empty()) {
    m_Log.Line("room: %u closed, its last player gone", room->id);
    m_Rooms.erase(room->id);
    return;
  }
  ToRoom(*room, frame);
  if (hostMoves) ToRoom(*room, RoomNotice(RoomWire::kHost, room->host));
  if (ownerMoves) ToRoom(*room, RoomNotice(RoomWire::kOwner, room->owner));
}

void CRoomSessions::Closed(uint32_t client) {
  auto found = m_Players.find(client);
  if (found == m_Players.end()) return;
  // Leave looks the player up, so it has to run before the entry is erased.
  Leave(client, RoomWire::kExitLost, false);
  // A client that never logged in still has psid 0, which is also a valid login. Erasing without
  // this test could take another player offline.
  if (found->second.loggedIn) m_Online.erase(found->second.psid);
  m_Players.erase(found);
}

// The tests all run before an entry is made, so a false return leaves no trace. The password is
// not asked for.
bool CRoomSessions::AddMember(uint32_t client, uint32_t room, uint32_t psid) {
  auto found = m_Rooms.find(room);
  if (found == m_Rooms.end() || psid == RoomWire::kNoPlayer || m_Online.count(psid) != 0 ||
      m_Players.count(client) != 0 || found->second.members.size() >= found->second.maxPlayers) {
    return false;
  }
  SPlayer& player = m_Players[client];
  player.peer = "member without a socket";
  player.psid = psid;
  player.loggedIn = true;
  m_Online[psid] = client;
  Join(client, player, found->second);
  return true;
}

// Create relies on OnFrame for the body length, so the same 78 bytes are checked here.
uint32_t CRoomSessions::AddOwner(uint32_t client, uint32_t psid, const uint8_t* body, size_t size) {
  if (psid == RoomWire::kNoPlayer || m_Online.count(psid) != 0 || m_Players.count(client) != 0 ||
      size != static_cast<size_t>(RoomWire::FixedBodyLength(RoomWire::kCreateSession))) {
    return 0;
  }
  SPlayer& player = m_Players[client];
  player.peer = "member without a socket";
  player.psid = psid;
  player.loggedIn = true;
  m_Online[psid] = client;
  std::string reason;
  // The result and reason are dropped: on any failure Create leaves player.room at 0, which is
  // what the caller gets.
  Create(client, player, body, size, reason);
  return player.room;
}

uint32_t CRoomSessions::RoomOf(uint32_t psid) const {
  // An unknown psid gives 0xFFFFFFFF, which must not be the number of a real client. ToRoom uses
  // the same value for leaving nobody out.
  const uint32_t client = ClientOf(psid);
  auto found = m_Players.find(client);
  return found != m_Players.end() ? found->second.room : 0;
}

// Returns a copy, so the caller's list stays as it was when members come and go. An unknown room
// gives an empty list.
std::vector<uint32_t> CRoomSessions::Members(uint32_t room) const {
  auto found = m_Rooms.find(room);
  return found != m_Rooms.end() ? found->second.members : std::vector<uint32_t>();
}

uint32_t CRoomSessions::ClientOf(uint32_t psid) const {
  auto found = m_Online.find(psid);
  return found != m_Online.end() ? found->second : RoomWire::kNoPlayer;
}

void CRoomSessions::ToRoom(const SRoom& room, const std::string& frame, uint32_t except) {
  for (uint32_t member : room.members) {
    if (member != except) m_Outlet.Send(member, frame);
  }
}

// Packs a room into the 100 bytes that list and entry frames carry: 20 for five u32, 64 for two
// texts, 8 for four u16, 2 for mask and limit, and 6 for the player count and zeros.
std::string CRoomSessions::Block(const SRoom& room, bool withPassword) const {
  CRoomFrameWriter block(0);
  const char noPassword[32] = {};
  block.U32(room.id).U32(room.version).U32(0).U32(room.host).U32(room.owner).Text(room.name);
  block.Text(withPassword ? room.password : noPassword);
  block.U16(room.level).U16(room.mode).U16(room.settings).U16(room.status).U8(room.clientMask).U8(room.maxPlayers);
  block.U8(static_cast<uint8_t>(room.members.size())).U32(0).U8(0);
  // The writer makes whole frames, so the 6-byte head with its placeholder id 0 is cut off.
  return block.Frame().substr(RoomWire::kFrameHead);
}

// The pointer goes straight into m_Rooms and is good until that room is erased.
CRoomSessions::SRoom* CRoomSessions::RoomOfPlayer(const SPlayer& player) {
  auto found = m_Rooms.find(player.room);
  return player.room != 0 && found != m_Rooms.end() ? &found->second : nullptr;
}

// Fills the list only if something it shows has changed, and otherwise leaves rooms untouched. The
// flag starts true, so the first call delivers even an empty list. Server address and port are
// filled in later by CRoomSnapshot::Publish.
bool CRoomSessions::TakeChanges(std::vector<IRoomDirectory::SRoom>& rooms) {
  if (!m_bChanged) return false;
  m_bChanged = false;
  rooms.clear();
  for (const auto& entry : m_Rooms) {
    const SRoom& room = entry.second;
    IRoomDirectory::SRoom listed;
    listed.roomId = room.id;
    // The length is bounded by the array, so the read stops at 32 bytes at the latest.
    listed.name.assign(room.name, strnlen(room.name, sizeof room.name));
    listed.hasPassword = (room.settings & RoomWire::kSettingPassword) != 0;
    listed.mapId = room.level;
    listed.competitionMode = room.mode;
    listed.maxPlayers = room.maxPlayers;
    listed.currPlayers = static_cast<int32_t>(room.members.size());
    listed.gameStatus =
        room.status == RoomWire::kStatusGaming ? ApiNames::Lobby::kRoomPlaying : ApiNames::Lobby::kRoomWaiting;
    // Bit 0 gives the first character and bit 1 the second, so settings of 1 become "10". Starting
    // from a string makes the plus join characters instead of adding numbers.
    listed.setting = std::string(1, (room.settings & 1) != 0 ? '1' : '0') + ((room.settings & 2) != 0 ? '1' : '0');
    listed.roomLevel = static_cast<int32_t>(room.version);
    rooms.push_back(listed);
  }
  return true;
}
