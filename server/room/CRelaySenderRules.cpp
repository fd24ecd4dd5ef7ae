#include "server/room/CRelaySenderRules.h"

#include "server/room/CRoomBodyReader.h"
#include "server/room/RoomWire.h"

namespace {

bool RelayFromHostOnly(uint16_t id) {
  return id == 101 || (id >= 103 && id <= 109) || id == 112 || id == 114 || id == 116 || id == 117 || id == 203 ||
         (id >= 206 && id <= 208) || id == 405;
}

// The PSID a room-player record (402, 407) names: uid, title, nickname and
// avatar address, slot, team, then the PSID. False when the body ends first.
bool RelayRecordPsid(CRoomBodyReader& body, uint32_t& psid) {
  uint64_t uid = 0;
  uint8_t slot = 0;
  uint8_t team = 0;
  return body.U64(uid) && body.SkipString() && body.SkipString() && body.SkipString() && body.U8(slot) &&
         body.U8(team) && body.U32(psid);
}

}  // namespace

CRelaySenderRules::EVerdict CRelaySenderRules::Check(const uint8_t* data, size_t size, uint32_t sender, uint32_t host,
                                                     uint32_t owner) {
  CRoomBodyReader message(data, size);
  uint32_t headerSender = 0;
  uint16_t id = 0;
  uint32_t target = 0;
  if (!message.U32(headerSender) || !message.U16(id) || !message.U32(target)) return NEVER_SENT;
  if (id == 401 || id == 115 || id == 502) return NEVER_SENT;
  if (RelayFromHostOnly(id)) return sender == host ? PASS : NOT_HOST;
  if (id == 403 || id == 406) return sender == owner ? PASS : NOT_OWNER;
  uint32_t named = 0;
  // A body too short to name anyone cannot prove it is the sender's.
  if (id == 404 || id == 408) return message.U32(named) && named == sender ? PASS : OTHER_PSID;
  if (id == 402 || id == 407) return RelayRecordPsid(message, named) && named == sender ? PASS : OTHER_PSID;
  return PASS;
}

const char* CRelaySenderRules::Name(EVerdict verdict) {
  switch (verdict) {
    case PASS:
      return "pass";
    case NOT_HOST:
      return "not the host";
    case NOT_OWNER:
      return "not the owner";
    case NEVER_SENT:
      return "never sent by a client";
    case OTHER_PSID:
      return "names another player";
    default:
      return "?";
  }
}
