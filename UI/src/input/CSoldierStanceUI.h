#pragma once
// The stance button ("SoldierStanceUI"): releasing it crouches or stands
// the local player up.
#include "UI/src/input/CHudButtonUI.h"

class CSoldierStanceUI : public CHudButtonUI {
 public:
  CSoldierStanceUI* AsSoldierStanceUI() override { return this; }
  CSoldierStanceUI();
  void UpdateNormal(float step) override;
};

// The stance action: while the local player may act and is not jumping it
// toggles the stance, logs "battle_crouch" and plays the stance sound;
// otherwise nothing at all.
void SoldierStanceUI_Toggle();
