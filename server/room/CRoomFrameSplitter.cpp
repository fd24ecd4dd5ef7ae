/*
 * Gathers stream bytes and hands out one frame per Next call by moving a cursor. Append erases the
 * consumed bytes, so a body must be used before more input is added. The first bad length is kept
 * as a refusal for good.
 */
#include "server/room/CRoomFrameSplitter.h"

#include "server/room/RoomWire.h"

void CRoomFrameSplitter::Append(const void* data, size_t size) {
  if (m_bBad) return;
  // Frames already handed out are dropped before the buffer grows.
  if (m_nAt > 0) {
    m_Buffer.erase(0, m_nAt);
    m_nAt = 0;
  }
  m_Buffer.append(static_cast<const char*>(data), size);
}

CRoomFrameSplitter::EResult CRoomFrameSplitter::Next(uint16_t& id, const uint8_t*& body, size_t& size,
                                                     const char*& reason) {
  if (m_bBad) {
    reason = "stream already refused";
    return BAD;
  }
  const size_t held = m_Buffer.size() - m_nAt;
  if (held < 4) return NEED_MORE;
  const uint8_t* at = reinterpret_cast<const uint8_t*>(m_Buffer.data()) + m_nAt;
  const uint32_t length = static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) |
                          (static_cast<uint32_t>(at[2]) << 16) | (static_cast<uint32_t>(at[3]) << 24);
  if (length < RoomWire::kMinFrameLength || length > RoomWire::kMaxFrameLength) {
    m_bBad = true;
    reason = length < RoomWire::kMinFrameLength ? "frame length below 2" : "frame length above 131068";
    return BAD;
  }
  if (held < 4 + static_cast<size_t>(length)) return NEED_MORE;
  id = static_cast<uint16_t>(at[4] | (at[5] << 8));
  body = at + RoomWire::kFrameHead;
  // The length counts the id but not itself: length 5 gives a body of 3 bytes and moves the cursor
  // by 9.
  size = length - 2;
  m_nAt += 4 + length;
  return FRAME;
}
