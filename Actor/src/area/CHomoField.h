#pragma once
// A uniform push: the same direction and strength everywhere (a bullet's
// push along its flight). Stream form: u8 tag 0, f32 strength, f32
// direction x, y, z (17 bytes).
#include <cmath>
#include <cstdint>

#include "Actor/src/area/CBaseField.h"

class CHomoField : public CBaseField {
 public:
  static constexpr uint32_t kStreamSize = 17;

  CHomoField() = default;
  // Strength |v|, direction v / |v| (the new field's direction for a vector
  // too short to have one).
  explicit CHomoField(const physx::PxVec3& push);

  float GetStrength(const physx::PxVec3&) const override { return m_fStrength; }
  void GetDirection(physx::PxVec3* out, const physx::PxVec3&) const override { *out = m_vDirection; }
  bool IsHomogeneous() const override { return true; }
  int GetType() const override { return kHomogeneous; }
  CBaseField* Clone() const override;
  void Reset() override;
  void Serialize(CSerializer& serializer) override;
  bool HasFiniteValues() const override { return std::isfinite(m_fStrength) && m_vDirection.isFinite(); }

  float m_fStrength = 0.0f;
  physx::PxVec3 m_vDirection{0.0f, 1.0f, 0.0f};
};
