// The room server's input as peers send it: the input is cut at FF FF FF FF
// into the byte streams of up to four connections, fed in turns of a few
// bytes through each connection's frame splitter into the room logic (no
// sockets). A malformed frame closes only its connection. Every frame the
// server writes is whole and within bounds, goes only to an open
// connection, lists no password, and relays only whole game messages.
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "server/CServerLog.h"
#include "server/room/CRoomFrameSplitter.h"
#include "server/room/CRoomSessions.h"
#include "server/room/IRoomOutlet.h"
#include "server/room/RoomWire.h"

namespace {

struct SCheckedOutlet : IRoomOutlet {
  void Send(uint32_t client, const std::string& frame) override {
    fuzz::FuzzCheck(open.count(client) != 0, "a frame to a closed connection");
    fuzz::FuzzCheck(frame.size() >= RoomWire::kFrameHead, "a frame without its head");
    uint32_t length = 0;
    memcpy(&length, frame.data(), 4);
    fuzz::FuzzCheck(length == frame.size() - 4, "a length field other than the frame's");
    fuzz::FuzzCheck(length >= RoomWire::kMinFrameLength && length <= RoomWire::kMaxFrameLength,
                    "a frame out of bounds");
    const uint16_t id = static_cast<uint16_t>(static_cast<uint8_t>(frame[4]) | (static_cast<uint8_t>(frame[5]) << 8));
    if (id == RoomWire::kRelayed) {
      fuzz::FuzzCheck(frame.size() >= RoomWire::kFrameHead + RoomWire::kGameHeader, "a relay without a game header");
    }
    if (id == RoomWire::kEnumReply) {
      const size_t count = static_cast<uint8_t>(frame[6]) | (static_cast<uint8_t>(frame[7]) << 8);
      fuzz::FuzzCheck(count <= RoomWire::kMaxListedSessions, "a list past its bound");
      fuzz::FuzzCheck(frame.size() == 8 + count * RoomWire::kSessionBlock, "a list of another size than its count");
      for (size_t i = 0; i < count; ++i) {
        const std::string password = frame.substr(8 + i * RoomWire::kSessionBlock + 52, RoomWire::kText);
        fuzz::FuzzCheck(password == std::string(RoomWire::kText, '\0'), "a password listed");
      }
    }
  }
  std::set<uint32_t> open;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 18)) return 0;
  const std::vector<std::string> streams = fuzz::SplitParts(data, size, 4);
  SCheckedOutlet outlet;
  CServerLog log([](const std::string&) {});
  CRoomSessions sessions(outlet, log, 3);
  std::vector<CRoomFrameSplitter> splitters(streams.size());
  std::vector<size_t> fed(streams.size(), 0);
  for (uint32_t client = 1; client <= streams.size(); ++client) {
    outlet.open.insert(client);
    sessions.Open(client, "fuzz");
  }
  for (bool more = true; more;) {
    more = false;
    for (uint32_t client = 1; client <= streams.size(); ++client) {
      const size_t i = client - 1;
      if (outlet.open.count(client) == 0 || fed[i] >= streams[i].size()) continue;
      // Turns of 1 to 64 bytes, sized by the stream itself.
      const size_t turn =
          std::min<size_t>(streams[i].size() - fed[i], 1 + static_cast<uint8_t>(streams[i][fed[i]]) % 64);
      splitters[i].Append(streams[i].data() + fed[i], turn);
      fed[i] += turn;
      more = true;
      uint16_t id = 0;
      const uint8_t* body = nullptr;
      size_t bodySize = 0;
      const char* bad = nullptr;
      std::string reason;
      for (;;) {
        const CRoomFrameSplitter::EResult next = splitters[i].Next(id, body, bodySize, bad);
        if (next == CRoomFrameSplitter::NEED_MORE) break;
        fuzz::FuzzCheck(next == CRoomFrameSplitter::BAD || bodySize + 2 <= RoomWire::kMaxFrameLength,
                        "a frame past the bound");
        if (next == CRoomFrameSplitter::BAD || !sessions.OnFrame(client, id, body, bodySize, reason)) {
          fuzz::FuzzCheck(next == CRoomFrameSplitter::BAD || !reason.empty(), "a refusal without a reason");
          outlet.open.erase(client);
          sessions.Closed(client);
          break;
        }
      }
      fuzz::FuzzCheck(splitters[i].Held() <= RoomWire::kMaxFrameLength + 4 + 64, "the input held past a frame");
    }
  }
  std::vector<IRoomDirectory::SRoom> rooms;
  sessions.TakeChanges(rooms);
  fuzz::FuzzCheck(rooms.size() <= 3, "more rooms than the limit");
  for (const IRoomDirectory::SRoom& room : rooms) {
    fuzz::FuzzCheck(room.currPlayers >= 1 && room.currPlayers <= room.maxPlayers && room.maxPlayers <= 12,
                    "a room with an impossible count");
  }
  for (uint32_t client = 1; client <= streams.size(); ++client) {
    if (outlet.open.erase(client) != 0) sessions.Closed(client);
  }
  fuzz::FuzzCheck(sessions.RoomCount() == 0, "a room left without players");
  return 0;
}
