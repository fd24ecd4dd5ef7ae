#pragma once
// A push away from a centre whose strength changes linearly with the
// distance (a blast's push, fading from its peak at the centre to nothing
// at its radius). Stream form: u8 tag 0, f32 peak, centre x, y, z, radius,
// base, slope, u8 disabled (30 bytes).
#include <cmath>
#include <cstdint>

#include "Actor/src/area/CBaseField.h"

class CPointField : public CBaseField {
 public:
  static constexpr uint32_t kStreamSize = 30;

  CPointField() = default;
  // Peak and base p, slope -p / r (1.0 for a radius of exactly 0).
  CPointField(float peak, const physx::PxVec3& centre, float radius);

  // 0 when disabled or beyond a radius that is not negative; otherwise
  // base + slope x the distance from the centre.
  float GetStrength(const physx::PxVec3& point) const override;
  // Away from the centre; the zero vector at the centre.
  void GetDirection(physx::PxVec3* out, const physx::PxVec3& point) const override;
  bool IsHomogeneous() const override { return false; }
  int GetType() const override { return kPoint; }
  CBaseField* Clone() const override;
  void Reset() override;
  void Serialize(CSerializer& serializer) override;
  bool HasFiniteValues() const override {
    return std::isfinite(m_fPeak) && m_vCentre.isFinite() && std::isfinite(m_fRadius) && std::isfinite(m_fBase) &&
           std::isfinite(m_fSlope);
  }

  // The strength at the centre the field was made with (streamed; the
  // strength comes from base and slope).
  float m_fPeak = 0.0f;
  physx::PxVec3 m_vCentre;
  // Negative: no range limit.
  float m_fRadius = 1.0f;
  float m_fBase = 0.0f;
  float m_fSlope = 0.0f;
  int32_t m_bDisabled = 0;
};
