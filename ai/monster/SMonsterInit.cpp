/*
 * Streams and checks the record a monster is created from. Serialize handles both directions with
 * one field order; WriteMonsterInit runs it on a copy, and ReadMonsterInit on a local record that
 * must also pass IsValid.
 */
#include "ai/monster/SMonsterInit.h"

#include <cmath>
#include <cstring>

#include "GameSystem/src/system/functions/GameMessages.h"
#include "ai/monster/MonsterDescReaders.h"
#include "net/CSerializer.h"

// The base part's m_nValue serves as the AI owner, so GetAIOwner answers -1 until one is set.
SMonsterInit::SMonsterInit() { m_nValue = -1; }

void SMonsterInit::Serialize(CSerializer& serializer) {
  if (!serializer.IsWriting() && !serializer.IsReading()) return;
  serializer.F32(m_fHP);
  serializer.F32(m_fMaxHP);
  serializer.I32(m_nValue);
  for (float& coordinate : m_vStartPoint) serializer.F32(coordinate);
  serializer.F32(m_fYaw);
  serializer.I32(m_nMonsterId);
  // Goes through a local so that a sub-level read out of range, such as 12, fails the stream
  // without reaching the member.
  int32_t subLevel = m_nSubLevel;
  serializer.Byte(subLevel);
  if (serializer.IsReading() && !serializer.IsFailed()) {
    if (subLevel > kMaxMonsterSubLevel) {
      serializer.Fail();
    } else {
      m_nSubLevel = subLevel;
    }
  }
  // The position and yaw travel twice; a body whose copies differ is
  // malformed.
  float first[4] = {m_vStartPoint[0], m_vStartPoint[1], m_vStartPoint[2], m_fYaw};
  // Reading overwrites the members with the second copy, which is why the first was saved above.
  for (float& coordinate : m_vStartPoint) serializer.F32(coordinate);
  serializer.F32(m_fYaw);
  const float second[4] = {m_vStartPoint[0], m_vStartPoint[1], m_vStartPoint[2], m_fYaw};
  // Compares bits, not values: 0.0 and -0.0 count as different.
  if (serializer.IsReading() && std::memcmp(first, second, sizeof first) != 0) serializer.Fail();
  serializer.I32(m_nOwnerPlayerId);
}

bool SMonsterInit::IsValid() const {
  const float values[] = {m_fHP, m_fMaxHP, m_vStartPoint[0], m_vStartPoint[1], m_vStartPoint[2], m_fYaw};
  for (float value : values) {
    if (!std::isfinite(value)) return false;
  }
  return m_nMonsterId > 0 && m_nSubLevel >= 0 && m_nSubLevel <= kMaxMonsterSubLevel;
}

std::vector<uint8_t> WriteMonsterInit(const SMonsterInit& init) {
  SMonsterInit copy = init;
  return WriteGameMessageBodyBytes(SMonsterInit::kStreamSize, [&](CSerializer& out) { copy.Serialize(out); });
}

bool ReadMonsterInit(const uint8_t* body, uint32_t size, SMonsterInit* init) {
  if (init == nullptr) return false;
  SMonsterInit read;
  if (!ReadGameMessageBody(body, size, SMonsterInit::kStreamSize, [&](CSerializer& in) { read.Serialize(in); }) ||
      !read.IsValid()) {
    return false;
  }
  *init = read;
  return true;
}
