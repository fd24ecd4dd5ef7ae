/*
 * Gives the room-server messages their shared framing, text fields and logging. A derived
 * Serialize calls SerializeHead first, then moves its fields, then calls a log helper, which
 * writes its line for one direction only and only if nothing has failed.
 */
#include "net/room/messages/_MSG_BASE.h"

#include <cstring>

#include "net/CSerializer.h"
#include "net/room/SocketLog.h"

void _MSG_BASE::SetText(char (&field)[kTextSize], const char* text) {
  std::memset(field, 0, kTextSize);
  if (text == nullptr) return;
  // The last index copied is 30, so byte 31 keeps its zero from the memset and the text stays
  // terminated.
  for (uint32_t i = 0; i + 1 < kTextSize && text[i] != '\0'; ++i) field[i] = text[i];
}

void _MSG_BASE::SerializeText(CSerializer& s, char (&field)[kTextSize]) {
  if (s.IsWriting()) {
    // What follows the text's end goes out as zeros, whatever the field held.
    char padded[kTextSize];
    SetText(padded, field);
    s.Write(padded, kTextSize);
  } else if (s.IsReading()) {
    char read[kTextSize];
    // Reads into a local array first, so a failed read leaves the field as it was.
    if (!s.Read(read, kTextSize)) return;
    std::memcpy(field, read, kTextSize);
    field[kTextSize - 1] = '\0';
  }
}

void _MSG_BASE::SerializeBytes(CSerializer& s, void* bytes, uint32_t length) {
  if (s.IsWriting()) {
    s.Write(bytes, length);
  } else if (s.IsReading()) {
    s.Read(bytes, length);
  }
}

void _MSG_BASE::SerializeHead(CSerializer& s, uint32_t body, uint32_t minimum) {
  if (s.IsWriting()) {
    // Counts the 2-byte id but not the length field itself: a 36-byte body gives 38.
    m_uLength = 2 + body;
    s.U32(m_uLength);
    s.U16(m_uMsgId);
  } else if (s.IsReading() && m_uLength < minimum) {
    s.Fail();
  }
}

void _MSG_BASE::LogSent(const CSerializer& s) const {
  if (s.IsWriting() && !s.IsFailed()) WriteSocketLog(GetName(), m_uLength, m_uMsgId);
}

void _MSG_BASE::LogReceived(const CSerializer& s) const {
  if (s.IsReading() && !s.IsFailed()) WriteSocketLog(GetName(), m_uLength, m_uMsgId);
}
