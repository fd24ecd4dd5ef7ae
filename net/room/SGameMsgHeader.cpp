/*
 * Reads or writes the fields in wire order: 4 + 2 + 4 bytes.
 */
#include "net/room/SGameMsgHeader.h"

#include "net/CSerializer.h"

void SGameMsgHeader::Serialize(CSerializer& serializer) {
  serializer.I32(m_nSenderId);
  serializer.U16(m_uMessageId);
  serializer.I32(m_nTargetId);
}
