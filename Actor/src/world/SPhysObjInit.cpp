/*
 * Moves the launch values through one fixed field order for both directions, and checks the
 * floats; a NaN or infinity in one component fails the record.
 */
#include "Actor/src/world/SPhysObjInit.h"

#include <cmath>

#include "net/CSerializer.h"

void SPhysObjInit::Serialize(CSerializer& serializer) {
  serializer.I32(m_nItemID);
  serializer.I32(m_nDummyID);
  for (float& value : m_vPos) serializer.F32(value);
  for (float& value : m_vDir) serializer.F32(value);
  serializer.F32(m_fSpeed);
}

bool SPhysObjInit::HasUsableLaunch() const {
  for (int i = 0; i < 3; ++i) {
    if (!std::isfinite(m_vPos[i]) || !std::isfinite(m_vDir[i])) return false;
  }
  return std::isfinite(m_fSpeed) && m_fSpeed >= 0.0f;
}
