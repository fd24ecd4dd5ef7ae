/*
 * Decides whether a saved gun is usable as a record and moves its twelve fields through a
 * serializer in one fixed order.
 */
#include "GameSystem/src/player/SGunInit.h"

#include "net/CSerializer.h"

namespace {

bool InRange(int32_t id, int32_t low, int32_t high) { return id >= low && id <= high; }

}  // namespace

bool SGunInit::IsValid() const {
  if (m_nGunId == -1) return false;
  const bool checked = InRange(m_nGunId, 10000, 19999) || InRange(m_nGunId, 30000, 39999);
  // Ids outside both ranges pass whatever their type: 10000 with type -1 is refused, 20000 with
  // type -1 is accepted.
  return !checked || m_nGunType >= 0;
}

void SGunInit::Serialize(CSerializer& serializer) {
  serializer.I32(m_nLevel);
  serializer.I32(m_nGunId);
  serializer.I32(m_bUsable);
  serializer.I32(m_nGunType);
  serializer.I32(m_nROFUpgrades);
  serializer.I32(m_nROF);
  serializer.I32(m_nDamageUpgrades);
  serializer.I32(m_nDamagePVE);
  serializer.I32(m_nDamagePVP);
  for (int32_t& part : m_anPartIds) serializer.I32(part);
}
