#pragma once
// One outgoing frame built field by field: the length field is kept equal
// to the id and the body written so far.
#include <cstddef>
#include <cstdint>
#include <string>

class CRoomFrameWriter {
 public:
  explicit CRoomFrameWriter(uint16_t id);

  CRoomFrameWriter& U8(uint8_t value);
  CRoomFrameWriter& U16(uint16_t value);
  CRoomFrameWriter& U32(uint32_t value);
  CRoomFrameWriter& Bytes(const void* data, size_t size);
  // A char[32] field: `text` (read up to its zero, at most 31 bytes), zero-filled.
  CRoomFrameWriter& Text(const char* text);

  const std::string& Frame() const { return m_Frame; }

 private:
  std::string m_Frame;
};
