#pragma once
// Room-server frames byte for byte as they travel: the length field (id and
// body, u32), the id (u16), the body, all little-endian. The client's and
// the room server's tests and the fuzz seeds share them, so that both ends
// are held to the same bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace room_golden {

using Bytes = std::vector<uint8_t>;

inline void PutU16(Bytes& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

inline void PutU32(Bytes& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A char[32] field: the text, then zeros.
inline void PutText32(Bytes& out, const std::string& text) {
  Bytes field(32, 0);
  for (size_t i = 0; i < text.size() && i < 31; ++i) field[i] = static_cast<uint8_t>(text[i]);
  out.insert(out.end(), field.begin(), field.end());
}

inline Bytes Frame(uint16_t id, const Bytes& body) {
  Bytes out;
  PutU32(out, static_cast<uint32_t>(2 + body.size()));
  PutU16(out, id);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// Client to server, written out by hand.
inline Bytes HeartBeat() { return {0x02, 0x00, 0x00, 0x00, 0x64, 0x00}; }
inline Bytes LoginPsid1() {
  return {0x0A, 0x00, 0x00, 0x00, 0x65, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00};
}
inline Bytes SendToAllAABBCC() { return {0x07, 0x00, 0x00, 0x00, 0x71, 0x00, 0x03, 0x00, 0xAA, 0xBB, 0xCC}; }
// Create session "Depot" without password: level 0x0105, competition mode 2,
// settings 3, status 1 (Prepare), client-type mask 0xC3, 8 players, level
// data version 7.
inline Bytes CreateSessionMaskC3Version7() {
  Bytes out = {0x50, 0x00, 0x00, 0x00, 0x67, 0x00,  // length 80, id 103
               0x05, 0x01, 0x02, 0x00, 0x03, 0x00, 0x01, 0x00, 0xC3, 0x08, 0x07, 0x00, 0x00, 0x00};
  PutText32(out, "Depot");
  PutText32(out, "");
  return out;
}

// Server to client.
inline Bytes EnumSessionsEmpty() { return {0x04, 0x00, 0x00, 0x00, 0xCD, 0x00, 0x00, 0x00}; }

inline Bytes LoginReply(uint32_t playerId, uint8_t result) {
  Bytes body;
  PutU32(body, playerId);
  body.push_back(result);
  return Frame(201, body);
}

inline Bytes SetFlags(uint32_t flags) {
  Bytes body;
  PutU32(body, flags);
  return Frame(202, body);
}

inline Bytes CreateReply(uint8_t result, uint8_t slot, uint32_t sessionId, uint8_t team) {
  Bytes body = {result};
  PutU32(body, 0);
  body.push_back(slot);
  PutU32(body, sessionId);
  body.push_back(team);
  return Frame(203, body);
}

// The 100-byte session block; the bytes the client does not read are set
// to markers (0xE0.., 0x5C, 0xF0..) so that a reader that takes them shows.
inline Bytes SessionBlock(uint32_t hostId, uint32_t ownerId, const std::string& name, const std::string& password,
                          uint16_t levelId, uint8_t maxPlayers, uint8_t currentPlayers) {
  Bytes out;
  for (uint8_t i = 0; i < 12; ++i) out.push_back(static_cast<uint8_t>(0xE0 + i));
  PutU32(out, hostId);
  PutU32(out, ownerId);
  PutText32(out, name);
  PutText32(out, password);
  PutU16(out, levelId);
  PutU16(out, 1);  // competition mode
  PutU16(out, 3);  // settings
  PutU16(out, 2);  // status Waiting
  out.push_back(0x5C);
  out.push_back(maxPlayers);
  out.push_back(currentPlayers);
  for (uint8_t i = 0; i < 5; ++i) out.push_back(static_cast<uint8_t>(0xF0 + i));
  return out;
}

inline Bytes EnumReply(const std::vector<Bytes>& blocks, uint16_t count) {
  Bytes body;
  PutU16(body, count);
  for (const Bytes& block : blocks) body.insert(body.end(), block.begin(), block.end());
  return Frame(205, body);
}

inline Bytes EnterReply(uint8_t result, uint32_t playerId, uint8_t slot, uint32_t sessionId, const Bytes& block,
                        uint8_t team) {
  Bytes body = {result};
  PutU32(body, playerId);
  body.push_back(slot);
  PutU32(body, sessionId);
  body.insert(body.end(), block.begin(), block.end());
  body.push_back(team);
  return Frame(206, body);
}

inline Bytes ExitNotice(uint32_t playerId, uint32_t hostId, uint32_t ownerId, uint8_t reason) {
  Bytes body;
  PutU32(body, playerId);
  PutU32(body, hostId);
  PutU32(body, ownerId);
  body.push_back(reason);
  return Frame(207, body);
}

inline Bytes U16Notice(uint16_t id, uint16_t value) {
  Bytes body;
  PutU16(body, value);
  return Frame(id, body);
}

inline Bytes U32Notice(uint16_t id, uint32_t value) {
  Bytes body;
  PutU32(body, value);
  return Frame(id, body);
}

inline Bytes TeamColor(uint32_t playerId, uint8_t team, uint8_t accepted) {
  Bytes body;
  PutU32(body, playerId);
  body.push_back(team);
  body.push_back(accepted);
  return Frame(212, body);
}

inline Bytes StateInRoom(uint32_t playerId, uint8_t state) {
  Bytes body;
  PutU32(body, playerId);
  body.push_back(state);
  return Frame(213, body);
}

inline Bytes PasswordNotice(const std::string& password) {
  Bytes body;
  PutText32(body, password);
  return Frame(214, body);
}

inline Bytes Relay(const Bytes& data) { return Frame(210, data); }

}  // namespace room_golden
