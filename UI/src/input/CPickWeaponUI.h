#pragma once
// The pick-weapon button ("PickWeaponUI"): releasing it takes the nearest
// dropped weapon in reach. Its key is switched by the battle scene's
// pick-weapon widget, which shows it while a weapon can be picked up.
#include "UI/src/input/CHudButtonUI.h"

class CPickWeaponUI : public CHudButtonUI {
 public:
  CPickWeaponUI* AsPickWeaponUI() override { return this; }
  CPickWeaponUI();
  void UpdateNormal(float step) override;
  // Switching the key on is left to play mode: while the player arranges
  // the HUD the key stays as the customisation left it.
  void SetPickButtonShown(int on);
  uint32_t GetKeyHash() const { return m_uKeyHash; }
};

// The pick action: the local player takes the nearest dropped weapon in
// reach. Nothing without a local player or a battle's drops.
void PickWeaponUI_Pick();
// "PickWeaponUI" is registered and a dropped weapon in reach may be picked up.
bool IsWeaponPickable();
