/*
 * Moves a session block through a serializer field by field, and decodes a block held as raw bytes
 * with that same code.
 */
#include "net/room/messages/SSessionBlock.h"

#include "net/CCacheBuffer.h"
#include "net/CSerializer.h"

void SSessionBlock::Serialize(CSerializer& s) {
  // The call order is the wire layout: 12 + 4 + 4 + 32 + 32 + 4 * 2 + 3 + 5 = 100 bytes, which
  // must stay equal to kSize.
  _MSG_BASE::SerializeBytes(s, m_Leading, sizeof m_Leading);
  s.U32(m_uHostId);
  s.U32(m_uOwnerId);
  _MSG_BASE::SerializeText(s, m_szName);
  _MSG_BASE::SerializeText(s, m_szPassword);
  s.U16(m_uLevelId);
  s.U16(m_uCompetitionMode);
  s.U16(m_uSettings);
  s.U16(m_uStatus);
  s.U8(m_uByte92);
  s.U8(m_uMaxPlayers);
  s.U8(m_uCurrentPlayers);
  _MSG_BASE::SerializeBytes(s, m_Trailing, sizeof m_Trailing);
}

SSessionBlock SSessionBlock::FromBytes(const uint8_t* bytes) {
  SSessionBlock block;
  // Null gives a default block; any other pointer must have kSize readable bytes behind it.
  if (bytes == nullptr) return block;
  uint8_t storage[kSize];
  CCacheBuffer ring(kSize, storage);
  ring.Write(bytes, kSize);
  CSerializer s;
  s.BeginRead(&ring, false);
  block.Serialize(s);
  s.EndRead(false);
  return block;
}
