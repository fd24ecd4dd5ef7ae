/*
 * Holds what the field kinds share: a force made of direction times strength, creation by type
 * number, and normalising that copes with tiny vectors.
 */
#include "Actor/src/area/CBaseField.h"

#include "Actor/src/area/CHomoField.h"
#include "Actor/src/area/CMultiField.h"
#include "Actor/src/area/CPointField.h"

int CBaseField::GetForce(physx::PxVec3* out, const physx::PxVec3& point, int flags) const {
  GetDirection(out, point);
  if ((flags & kForceRadialOnly) != 0 && IsHomogeneous()) {
    *out = physx::PxVec3();
    return 1;
  }
  *out = *out * GetStrength(point);
  return 0;
}

CBaseField* CreateField(int type) {
  switch (type) {
    case CBaseField::kHomogeneous:
      return new CHomoField();
    case CBaseField::kPoint:
      return new CPointField();
    case CBaseField::kMulti:
      return new CMultiField();
    default:
      return nullptr;
  }
}

physx::PxVec3 FieldDirection(const physx::PxVec3& v) {
  const float length = v.magnitude();
  // Testing first keeps a zero vector from dividing by zero; a NaN length fails the test too and
  // gives the zero vector.
  return length >= CBaseField::kMinLength ? v * (1.0f / length) : physx::PxVec3();
}
