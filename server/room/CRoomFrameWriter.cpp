/*
 * Builds a frame in one string, where every field goes through Bytes, which appends it and
 * rewrites the length in front. The frame is therefore complete after any call.
 */
#include "server/room/CRoomFrameWriter.h"

#include <cstring>

#include "server/room/RoomWire.h"

CRoomFrameWriter::CRoomFrameWriter(uint16_t id) {
  m_Frame.reserve(64);
  // The 2 only reserves the length's place: Bytes makes it 0 after these four bytes, then 2 after
  // the id.
  U32(2).U16(id);
}

CRoomFrameWriter& CRoomFrameWriter::Bytes(const void* data, size_t size) {
  m_Frame.append(static_cast<const char*>(data), size);
  // Needs the four length bytes in place. With a 3-byte body the string holds 9 bytes and the
  // length is 5.
  const uint32_t length = static_cast<uint32_t>(m_Frame.size() - 4);
  for (int i = 0; i < 4; ++i) m_Frame[static_cast<size_t>(i)] = static_cast<char>((length >> (8 * i)) & 0xFF);
  return *this;
}

CRoomFrameWriter& CRoomFrameWriter::U8(uint8_t value) { return Bytes(&value, 1); }

CRoomFrameWriter& CRoomFrameWriter::U16(uint16_t value) {
  const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
  return Bytes(bytes, 2);
}

CRoomFrameWriter& CRoomFrameWriter::U32(uint32_t value) {
  const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                            static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
  return Bytes(bytes, 4);
}

CRoomFrameWriter& CRoomFrameWriter::Text(const char* text) {
  char field[RoomWire::kText] = {};
  const size_t size = strnlen(text, RoomWire::kText - 1);
  memcpy(field, text, size);
  return Bytes(field, sizeof field);
}
