#pragma once
// What in-process tests may do to the room server beside talking to it:
// members without a socket, scripted answers, raw frames, abrupt closes and
// the log of every frame. Reached only through CRoomServer::TestHooks(),
// never from the network. Connections are named by their peer's port (the
// test client's local port).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "server/room/CRelaySenderRules.h"

class IRoomTestHooks {
 public:
  struct SFrame {
    int64_t microseconds = 0;  // steady clock, since the server started
    bool incoming = false;
    uint16_t peerPort = 0;  // 0: a member without a socket
    uint16_t id = 0;
    uint32_t length = 0;  // the length field
    std::string bytes;    // the whole frame
  };

  virtual ~IRoomTestHooks() = default;

  // A member without a socket logged in as `psid` in room `room` (entered
  // as a client would, the members told by 206); false when it cannot enter.
  virtual bool AddVirtualMember(uint32_t room, uint32_t psid) = 0;
  // A member without a socket logged in as `psid` that creates a room from
  // `createBody` (the body of a creation message) and owns it; the room's
  // id, or 0 when the server refuses it.
  virtual uint32_t OpenVirtualRoom(uint32_t psid, const std::string& createBody) = 0;
  // Every frame the server sent to that member, oldest first.
  virtual std::vector<std::string> VirtualFrames(uint32_t psid) const = 0;
  // Sends frame `id` with `body` to the real clients of the member's room,
  // as if the server or the member caused it: ids 206, 207, 212, 213, 300,
  // 301, 302 and 210 only; false for other ids or an unknown member.
  virtual bool InjectFromVirtual(uint32_t psid, uint16_t id, const std::string& body) = 0;
  // From now on the connection from `peerPort` is answered `frames` (raw
  // bytes) for message `id` instead of the server's own handling. Port 0:
  // every connection without a script of its own for that id.
  virtual void ScriptReply(uint16_t peerPort, uint16_t id, const std::string& frames) = 0;
  // The peer ports of the open connections, oldest first.
  virtual std::vector<uint16_t> ConnectionPorts() const = 0;
  // Raw bytes to the connection; false when there is none.
  virtual bool SendRaw(uint16_t peerPort, const std::string& bytes) = 0;
  // Closes the connection with a FIN, or with a RST when `reset`.
  virtual bool CloseConnection(uint16_t peerPort, bool reset) = 0;
  virtual std::vector<SFrame> FrameLog() const = 0;
  // Keeps the latest frames up to `maxBytes` from now on (0: none).
  virtual void KeepFrameLog(size_t maxBytes) = 0;
  // Game messages dropped by the sender rules, by verdict.
  virtual uint64_t Dropped(CRelaySenderRules::EVerdict verdict) const = 0;
};
