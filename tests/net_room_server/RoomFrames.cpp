/*
 * Decodes the room server's frame log for tests. PortOf finds the connection a PSID logged in on;
 * RelayedToAll and ExitsTold then keep only the frames of that port with the right direction and
 * id, and cut fixed-offset fields out of them. A PSID that never logged in gives port 0, for which
 * both return an empty list. Frames too short for their fields are skipped, and results keep the
 * log's order.
 */
#include "net_room_server/RoomFrames.h"

namespace room_frames {

namespace {

constexpr uint16_t kLogin = 101;
constexpr uint16_t kSendToAll = 113;
// Battle messages go to all through the battle filter: a u32 filter first.
constexpr uint16_t kSendToFiltered = 114;
constexpr size_t kFilterBytes = 4;
constexpr uint16_t kExitSession = 207;
// Three u32 fields and the reason byte follow the head, so 6 + 13 = 19 bytes at least.
constexpr size_t kExitBytes = kHeadBytes + 13;
// After the head: the data's u16 length, then the game header (i32 sender,
// u16 id, i32 target) and the body.
constexpr size_t kIdAt = kHeadBytes + 2 + 4;
constexpr size_t kBodyAt = kHeadBytes + 2 + 10;

}  // namespace

// Each byte passes through uint8_t because a plain char may be signed, and 0xF0 would then set the
// whole high half. Nothing is range-checked: callers test the size first.
uint16_t U16(const std::string& bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}

uint32_t U32(const std::string& bytes, size_t at) {
  return static_cast<uint32_t>(U16(bytes, at)) | static_cast<uint32_t>(U16(bytes, at + 2)) << 16;
}

// The scan goes on after a match, so after a second login the newest connection's port wins.
uint16_t PortOf(const std::vector<IRoomTestHooks::SFrame>& log, uint32_t psid) {
  uint16_t port = 0;
  for (const IRoomTestHooks::SFrame& frame : log) {
    if (frame.incoming && frame.id == kLogin && frame.bytes.size() >= kHeadBytes + 4 &&
        U32(frame.bytes, kHeadBytes) == psid) {
      port = frame.peerPort;
    }
  }
  return port;
}

std::vector<SRelayed> RelayedToAll(const std::vector<IRoomTestHooks::SFrame>& log, uint32_t psid) {
  const uint16_t port = PortOf(log, psid);
  std::vector<SRelayed> relayed;
  for (const IRoomTestHooks::SFrame& frame : log) {
    if (port == 0 || !frame.incoming || frame.peerPort != port) continue;
    if (frame.id != kSendToAll && frame.id != kSendToFiltered) continue;
    // The filter sits before the length, so the id moves from offset 12 to 16 and the body from 18
    // to 22.
    const size_t skip = frame.id == kSendToFiltered ? kFilterBytes : 0;
    if (frame.bytes.size() < kBodyAt + skip) continue;
    relayed.push_back({frame.microseconds, U16(frame.bytes, kIdAt + skip), frame.bytes.substr(kBodyAt + skip)});
  }
  return relayed;
}

std::vector<SExitTold> ExitsTold(const std::vector<IRoomTestHooks::SFrame>& log, uint32_t psid) {
  const uint16_t port = PortOf(log, psid);
  std::vector<SExitTold> exits;
  for (const IRoomTestHooks::SFrame& frame : log) {
    if (port == 0 || frame.incoming || frame.peerPort != port || frame.id != kExitSession ||
        frame.bytes.size() < kExitBytes) {
      continue;
    }
    const std::string& b = frame.bytes;
    exits.push_back({frame.microseconds, U32(b, kHeadBytes), U32(b, kHeadBytes + 4), U32(b, kHeadBytes + 8),
                     static_cast<uint8_t>(b[kHeadBytes + 12])});
  }
  return exits;
}

}  // namespace room_frames
