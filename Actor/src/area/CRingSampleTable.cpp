/*
 * Builds a unit pattern of ring points and places single points of it in the world. SetFrame must
 * come before GetPoint for a given target, because the table keeps one frame at a time. The
 * offsets are read through a pointer, so a rebuilt vector shows at once in GetCount and GetPoint.
 */
#include "Actor/src/area/CRingSampleTable.h"

#include <cmath>

#include "GameSystem/src/config/SGameSettings.h"

CRingSampleTable::CRingSampleTable(const std::vector<physx::PxVec3>* offsets) : m_pOffsets(offsets) {}

void CRingSampleTable::GetRingOffsets(std::vector<physx::PxVec3>& out, int rings) {
  out.clear();
  if (rings < 1) rings = 1;
  // With 2 rings the step is 1/3: 12 points at radius 1, then 6 at radius 2/3.
  const float step = 1.0f / static_cast<float>(rings + 1);
  float radius = 1.0f;
  for (int ring = rings; ring >= 1; --ring) {
    const int count = 6 * ring;
    int low = 0;
    int high = count - 1;
    for (int i = 0; i < count; ++i) {
      // For 6 points k runs 0, 5, 1, 4, 2, 3, which is 0, 300, 60, 240, 120 and 180 degrees.
      const int k = (i % 2 == 0) ? low++ : high--;
      const double angle = k * 2.0 * M_PI / count;
      out.emplace_back(radius * static_cast<float>(std::sin(angle)), 0.0f,
                       radius * static_cast<float>(std::cos(angle)));
    }
    radius -= step;
  }
}

void CRingSampleTable::SetFrame(const physx::PxVec3& centre, float radius, float angle) {
  m_vCentre = centre;
  m_fRadius = radius;
  m_fAngle = angle;
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  const float transform[16] = {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1};
  for (int i = 0; i < 16; ++i) m_afTransform[i] = transform[i];
}

bool CRingSampleTable::GetPoint(physx::PxVec3* out, int index) const {
  if (out == nullptr || index < 0 || index >= GetCount()) return false;
  const physx::PxVec3& offset = (*m_pOffsets)[static_cast<size_t>(index)];
  // The offset as a row vector through the transform.
  const float x = offset.x * m_afTransform[0] + offset.z * m_afTransform[8];
  // The transform only turns; radius and centre are applied afterwards. A quarter turn takes
  // offset (0, 0, 1) to the centre plus the radius along x.
  const float z = offset.x * m_afTransform[2] + offset.z * m_afTransform[10];
  *out = physx::PxVec3(m_vCentre.x + m_fRadius * x, m_vCentre.y + offset.y, m_vCentre.z + m_fRadius * z);
  return true;
}

CRingSampleTable* GetSkillPosTable() {
  static CRingSampleTable table(&g_GameSettings.m_AISkillPosSampleTable);
  return &table;
}
