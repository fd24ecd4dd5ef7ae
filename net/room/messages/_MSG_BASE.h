#pragma once
// Every room-server message but the relayed game data: its log name, the
// frame's length field and its id, its body fields in the derived record.
// Each record's one Serialize writes the whole frame (length = 2 + body, id,
// body) when the serializer writes, and reads only the body when it reads:
// the dispatcher has taken length and id and set the length field to the
// body size. A client message writes its "Socket.log" line when written, a
// server message when read whole.
#include <cstdint>

class CSerializer;

struct _MSG_BASE {
  static constexpr uint32_t kTextSize = 32;

  explicit _MSG_BASE(uint16_t id) : m_uMsgId(id) {}
  virtual ~_MSG_BASE() = default;
  virtual const char* GetName() const = 0;

  // A char[32] field from a text: at most 31 bytes of it, zero-padded. A
  // null text is empty.
  static void SetText(char (&field)[kTextSize], const char* text);
  // Both directions: written up to its first zero byte and zero-padded; a
  // read field without a zero byte is cut at 31 bytes.
  static void SerializeText(CSerializer& s, char (&field)[kTextSize]);
  // Raw bytes either way.
  static void SerializeBytes(CSerializer& s, void* bytes, uint32_t length);

  uint32_t m_uLength = 0;
  uint16_t m_uMsgId;

 protected:
  // Writing: the length field for a body of `body` bytes, then the id.
  // Reading: a body shorter than `minimum` fails the serializer before
  // anything is read, so that nothing of the next frame is taken.
  void SerializeHead(CSerializer& s, uint32_t body, uint32_t minimum);
  void SerializeHead(CSerializer& s, uint32_t body) { SerializeHead(s, body, body); }
  void LogSent(const CSerializer& s) const;
  void LogReceived(const CSerializer& s) const;
};
