#pragma once
// The weapon code's own spread and recoil models, run without a holder for
// the armory's figures: the first fire mode's accuracy curve over a run of
// shots, and the pitch the recoil of the standing, unaimed posture adds over
// GunScore_nShotsFired shots. The random part of a kick is taken at its mean
// so that a gun always rates the same.
#include "GameSystem/src/weapons/IGunMeasures.h"

class CGunMeasures : public IGunMeasures {
 public:
  float GetSpreadAfterShots(const SGunDesc& gun, int32_t shots, float interval, bool singleShot) override;
  float GetRecoilPitchDelta(const SGunDesc& gun) override;
};
