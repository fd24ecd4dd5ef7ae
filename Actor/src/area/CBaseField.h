#pragma once
// An area field: a push in space. At any point it gives a direction and a
// strength whose product is a force vector. A damage record carries a list
// of them as its force field (CMultiField); bullets add uniform pushes,
// blasts pushes away from their centre. Fields copy (Clone) and serialise
// themselves (one Serialize for both directions) so that lists of them can
// travel inside game messages. Points and vectors are in world units, y up.
#include "platform/physics/math/PxVec3.h"

class CSerializer;

class CBaseField {
 public:
  // The kinds GetType answers (and the member type of a list's stream form).
  enum EType { kHomogeneous = 0, kPoint = 1, kMulti = 2 };
  // GetForce flag: leave out the uniform pushes.
  enum { kForceRadialOnly = 0x1 };
  // Below this length a vector has no direction: the zero vector is given.
  static constexpr float kMinLength = 1e-6f;

  CBaseField() = default;
  virtual ~CBaseField() = default;
  CBaseField(const CBaseField&) = delete;
  CBaseField& operator=(const CBaseField&) = delete;

  virtual float GetStrength(const physx::PxVec3& point) const = 0;
  // A unit vector, or the zero vector where the field has no direction.
  virtual void GetDirection(physx::PxVec3* out, const physx::PxVec3& point) const = 0;
  // Direction times strength. With kForceRadialOnly a uniform field gives the
  // zero vector and answers 1; otherwise 0.
  virtual int GetForce(physx::PxVec3* out, const physx::PxVec3& point, int flags) const;
  virtual bool IsHomogeneous() const = 0;
  virtual int GetType() const = 0;
  // A new field of the same kind with the same values; null when it cannot
  // be made.
  virtual CBaseField* Clone() const = 0;
  // Back to the values of a new field.
  virtual void Reset() {}
  // The stream form, written or read by the serializer's direction. A read
  // of unusable data fails the serializer and leaves the field reset.
  virtual void Serialize(CSerializer& serializer) = 0;
  // Every value is a finite number (what a field from a peer must hold).
  virtual bool HasFiniteValues() const = 0;
};

// A new field of the kind (0 uniform, 1 point, 2 list); null for any other.
CBaseField* CreateField(int type);
// v / |v|, or the zero vector when |v| is below CBaseField::kMinLength.
physx::PxVec3 FieldDirection(const physx::PxVec3& v);
