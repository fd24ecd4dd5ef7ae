#pragma once
// The base of a game message's record: its id, and the one Serialize that
// copies its body in either direction by the serializer's mode. A record
// refuses what it read (false) when the serializer failed or a value is
// out of its range; the body then must not be used.
#include <cstdint>

class CSerializer;

struct SSyncMsgBase {
  explicit SSyncMsgBase(uint16_t id) : m_uMsgId(id) {}
  virtual ~SSyncMsgBase() = default;
  SSyncMsgBase(const SSyncMsgBase&) = default;
  SSyncMsgBase& operator=(const SSyncMsgBase&) = default;

  virtual bool Serialize(CSerializer& serializer) = 0;

  uint16_t m_uMsgId;
};
