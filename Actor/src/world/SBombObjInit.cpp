/*
 * Moves a thrown bomb's init record to or from a stream, base fields first, and checks a received
 * one before use.
 */
#include "Actor/src/world/SBombObjInit.h"

#include <cmath>

#include "net/CSerializer.h"

void SBombObjInit::Serialize(CSerializer& serializer) {
  SDynamicObjInit::Serialize(serializer);
  serializer.I32(m_nThrowerID);
  serializer.I32(m_nEquipID);
  serializer.I32(m_nAttackerLevel);
}

bool SBombObjInit::IsValid() const {
  return HasUsableLaunch() && std::isfinite(m_fLifeTime) && m_fLifeTime >= 0.0f && m_nAttackerLevel >= 0;
}
