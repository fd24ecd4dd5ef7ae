/*
 * Gives a push away from a centre, with a strength of base plus slope times distance inside the
 * radius. The constructor derives base and slope from peak and radius; Clone and Serialize carry
 * them as values of their own.
 */
#include "Actor/src/area/CPointField.h"

#include "net/CSerializer.h"

// Peak 10 and radius 5 give slope -2, so the strength is 4 at distance 3 and 0 at distance 5. A
// radius of 0 avoids the division, and only the centre itself then gets the peak.
CPointField::CPointField(float peak, const physx::PxVec3& centre, float radius)
    : m_fPeak(peak),
      m_vCentre(centre),
      m_fRadius(radius),
      m_fBase(peak),
      m_fSlope(radius == 0.0f ? 1.0f : -peak / radius) {}

float CPointField::GetStrength(const physx::PxVec3& point) const {
  if (m_bDisabled != 0) return 0.0f;
  const float distance = (point - m_vCentre).magnitude();
  if (m_fRadius >= 0.0f && distance > m_fRadius) return 0.0f;
  return m_fBase + m_fSlope * distance;
}

void CPointField::GetDirection(physx::PxVec3* out, const physx::PxVec3& point) const {
  *out = FieldDirection(point - m_vCentre);
}

CBaseField* CPointField::Clone() const {
  auto* copy = new CPointField();
  copy->m_fPeak = m_fPeak;
  copy->m_vCentre = m_vCentre;
  copy->m_fRadius = m_fRadius;
  // Base and slope are copied rather than derived again, since they are public and may no longer
  // match peak and radius.
  copy->m_fBase = m_fBase;
  copy->m_fSlope = m_fSlope;
  copy->m_bDisabled = m_bDisabled;
  return copy;
}

void CPointField::Reset() {
  m_fPeak = 0.0f;
  m_vCentre = physx::PxVec3();
  m_fRadius = 1.0f;
  m_fBase = 0.0f;
  m_fSlope = 0.0f;
  m_bDisabled = 0;
}

void CPointField::Serialize(CSerializer& serializer) {
  if (serializer.IsReading()) Reset();
  serializer.Tag();
  serializer.F32(m_fPeak);
  serializer.F32(m_vCentre.x);
  serializer.F32(m_vCentre.y);
  serializer.F32(m_vCentre.z);
  serializer.F32(m_fRadius);
  serializer.F32(m_fBase);
  serializer.F32(m_fSlope);
  serializer.Byte(m_bDisabled);
  if (serializer.IsReading() && serializer.IsFailed()) Reset();
}
