#include "GameSystem/src/weapons/CGunMeasures.h"

#include <algorithm>
#include <cmath>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/tables/weapons/SGunDesc.h"
#include "GameSystem/src/weapons/GunShotMath.h"
#include "GameSystem/src/weapons/SGunWeaponDesc.h"
#include "VoEngine/src/core/VoRandomSource.h"

namespace {

constexpr float kMeasureRadiansPerDegree = 3.14159265358979f / 180.0f;
// A figure is rated over a short burst; a table asking for more shots than
// this is held to it.
constexpr int32_t kMostShots = 1000;

// Every draw in the middle of the range: a random spread of a kick adds
// nothing.
class CMeanDraw : public Engine::IRandomSource {
 public:
  int32_t Next() override { return GetMax() / 2; }
};

int32_t BoundedShots(int32_t shots) { return std::min(std::max(shots, 0), kMostShots); }

}  // namespace

float CGunMeasures::GetSpreadAfterShots(const SGunDesc& gun, int32_t shots, float interval, bool) {
  if (gun.m_FireModes.empty()) return 0.0f;
  const SAccuracyCurve curve = SAccuracyCurve::FromFireMode(gun.m_FireModes.front());
  const int32_t n = BoundedShots(shots);
  float value = 0.0f;
  for (int32_t shot = 1; shot <= n; ++shot) {
    value = EvaluateAccuracyCurve(curve, nullptr, nullptr, value, shot, interval);
  }
  return value;
}

float CGunMeasures::GetRecoilPitchDelta(const SGunDesc& gun) {
  SGunWeaponDesc desc;
  desc.FromRow(gun);
  CMeanDraw mean;
  const int32_t n = BoundedShots(g_FormulaConstants.GunScore_nShotsFired);
  float punch = 0.0f;
  float direction = 1.0f;
  for (int32_t shot = 1; shot <= n; ++shot) {
    float pitch = 0.0f;
    float yaw = 0.0f;
    ComputeRecoil(desc.m_Recoil, &pitch, &yaw, &direction, punch, 0.0f, shot, 0, 0, 0, &mean);
    punch += pitch;
  }
  return punch * kMeasureRadiansPerDegree;
}
