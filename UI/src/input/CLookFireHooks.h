#pragma once
// The look control's firing hooks over the real battle: the aim system's
// object under the crosshair (enemies only) and the local player's tap
// fire. CBattleHud installs one for the game's run.
#include "UI/src/input/ILookFireHooks.h"

class CLookFireHooks : public ILookFireHooks {
 public:
  // False without an aim system or a local player.
  bool HasTargetUnderCrosshair() override;
  // Nothing without a local player.
  void TapFire() override;
};
