#pragma once
// The aim button ("AimUI"): releasing it toggles the local player's aim.
// Usable while the player holds a weapon; shows "active" with the passive
// skill that keeps the sight steady.
#include "UI/src/input/CHudButtonUI.h"

class CAimUI : public CHudButtonUI {
 public:
  CAimUI* AsAimUI() override { return this; }
  CAimUI();
  void Step(float step) override;
  void UpdateNormal(float step) override;
};

// The aim actions: raise the gun, lower it, or the one that applies.
// Nothing without a local player.
void AimUI_Arm();
void AimUI_UnArm();
void AimUI_Toggle();
