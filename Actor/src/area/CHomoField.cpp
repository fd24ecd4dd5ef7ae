/*
 * Splits a push into a strength and a unit direction, and copies, resets and streams the two.
 */
#include "Actor/src/area/CHomoField.h"

#include "net/CSerializer.h"

CHomoField::CHomoField(const physx::PxVec3& push) : m_fStrength(push.magnitude()) {
  // A push of (3, 0, 4) gives strength 5 and direction (0.6, 0, 0.8).
  if (m_fStrength >= kMinLength) m_vDirection = push * (1.0f / m_fStrength);
}

CBaseField* CHomoField::Clone() const {
  auto* copy = new CHomoField();
  copy->m_fStrength = m_fStrength;
  copy->m_vDirection = m_vDirection;
  return copy;
}

void CHomoField::Reset() {
  m_fStrength = 0.0f;
  m_vDirection = physx::PxVec3(0.0f, 1.0f, 0.0f);
}

void CHomoField::Serialize(CSerializer& serializer) {
  if (serializer.IsReading()) Reset();
  serializer.Tag();
  serializer.F32(m_fStrength);
  serializer.F32(m_vDirection.x);
  serializer.F32(m_vDirection.y);
  serializer.F32(m_vDirection.z);
  // A stream cut short may have filled some values already, so all return to their defaults.
  if (serializer.IsReading() && serializer.IsFailed()) Reset();
}
