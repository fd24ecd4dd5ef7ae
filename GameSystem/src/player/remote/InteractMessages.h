#pragma once
// The game messages by which the players of a room share the level's
// interaction points, the host being the one authority over their users:
// a player asks the host with 305 {runtime id, point id}; the host answers
// the asker with 208 {point id, granted} and tells everyone the new user
// with 114 {point id, user}. The requester of a 305 is the device that sent
// it (the header's sender), whatever id its body names, and a 114 counts
// only when it comes from the host.
#include <cstdint>
#include <vector>

enum EInteractMessageId : uint16_t {
  kMsgHostInteract = 114,
  kMsgHostInteractReply = 208,
  kMsgRequireHostUseInteract = 305,
};

// The body of each of the three: two 32-bit little-endian values. Read is
// false, leaving the outputs alone, for a body shorter than 8 bytes; bytes
// after them are not read.
bool ReadInteractBody(const uint8_t* body, uint32_t size, int32_t* first, int32_t* second);
std::vector<uint8_t> WriteInteractBody(int32_t first, int32_t second);

// 305 to the host; 1 when handed to the room.
int SendRequireHostUseInteract(int32_t objectId, int32_t pointId);
// 114 {point id, user} to every other player; 1 when handed to the room.
int SendHostInteract(int32_t pointId, int32_t user);

// On the host, a 305 from the device with the net id: refused (208 with
// granted 0) while the point is in use, else granted (208 with 1) and the
// sender's fighter becomes the user. Ignored when this device is not the
// host, the sender is not in the room, there are no interaction points or
// the body is short. 1 when answered.
int OnRequireHostUseInteract(int32_t senderNetId, const uint8_t* body, uint32_t size);
// A 114 from the device with the net id: stored when the sender is the
// host, else ignored (0).
int OnHostInteract(int32_t senderNetId, const uint8_t* body, uint32_t size);
// The host's 208 from the device with the net id: a granted point starts
// the local player's interaction. Anyone but the host, or a body of other
// than 8 bytes, is refused with a log line (0).
int OnHostInteractReply(int32_t senderNetId, const uint8_t* body, uint32_t size);
