#pragma once
// Reading the room server's frame log (IRoomTestHooks::FrameLog) in the
// tests that run room clients as programs: little-endian fields of a frame,
// the connection a PSID logged in on, and the game messages it relayed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "server/room/IRoomTestHooks.h"

namespace room_frames {

// The frame head: u16 id, u32 length.
constexpr size_t kHeadBytes = 6;

uint16_t U16(const std::string& bytes, size_t at);
uint32_t U32(const std::string& bytes, size_t at);
// The port of the connection that logged in as `psid` (0: none).
uint16_t PortOf(const std::vector<IRoomTestHooks::SFrame>& log, uint32_t psid);

// A game message the connection handed the room server to relay to all
// (room messages, and battle messages through the battle filter).
struct SRelayed {
  int64_t microseconds = 0;
  uint16_t id = 0;
  std::string body;
};
std::vector<SRelayed> RelayedToAll(const std::vector<IRoomTestHooks::SFrame>& log, uint32_t psid);

// A 207 the room server sent the connection of `psid`: who left, the host
// and owner that remain, the reason.
struct SExitTold {
  int64_t microseconds = 0;
  uint32_t leaver = 0;
  uint32_t host = 0;
  uint32_t owner = 0;
  uint8_t reason = 0;
};
std::vector<SExitTold> ExitsTold(const std::vector<IRoomTestHooks::SFrame>& log, uint32_t psid);

}  // namespace room_frames
