#pragma once
// The gun's own spread and recoil measures, as the gun computes them when
// it fires; they belong to the weapon code, which installs them in
// g_GameNeighbours.gunMeasures. The attribute figures read them; without
// them a gun's accuracy and recoil figures cannot be rated.
#include <cstdint>

struct SGunDesc;

class IGunMeasures {
 public:
  virtual ~IGunMeasures() = default;
  // The spread accumulated after so many shots fired interval seconds apart
  // with the gun's first fire mode (singleShot: the mode fires one round a
  // pull).
  virtual float GetSpreadAfterShots(const SGunDesc& gun, int32_t shots, float interval, bool singleShot) = 0;
  // The pitch the recoil adds to one shot (radians).
  virtual float GetRecoilPitchDelta(const SGunDesc& gun) = 0;
};
