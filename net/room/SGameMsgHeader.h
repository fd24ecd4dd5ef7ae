#pragma once
// What precedes every game message's body on the relay: the sender's and
// the target's net ids and the message id, 10 bytes little-endian, no
// padding. A room-flag message names sender -1 and a PSID (or -1) as
// target.
#include <cstdint>

class CSerializer;

struct SGameMsgHeader {
  static constexpr uint32_t kSize = 10;

  // Both directions, by the serializer's mode; a cut read fails it.
  void Serialize(CSerializer& serializer);

  int32_t m_nSenderId = -1;
  uint16_t m_uMessageId = 0xFFFF;
  int32_t m_nTargetId = -1;
};
