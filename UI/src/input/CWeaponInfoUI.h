#pragma once
// The keys over the weapon display ("WeaponInfoUI"): a touch on the weapon
// picture reloads, a swipe across it of at least "f_DragWeaponUI_DeltaPixel"
// points changes weapon (right: backward, left: forward), and the switch
// button changes weapon backward. The registry's trigger reloads.
#include <cstdint>

#include "UI/src/hud/CBaseUI.h"

class CWeaponInfoUI : public CBaseUI {
 public:
  CWeaponInfoUI* AsWeaponInfoUI() override { return this; }
  CWeaponInfoUI();

  const char* GetName() const override { return "WeaponInfoUI"; }
  void BuildKeys() override;
  void UpdateNormal(float step) override;
  void UpdateCustomise(float step) override;
  void OnTrigger() override;
  int IsCustomisable() const override { return 1; }

 private:
  uint32_t m_uWeaponHash;
  uint32_t m_uSwitchHash;
  uint32_t m_uCustomHash;
};

// The reload action: while the local player may act and is not in an
// interaction jump, one reload hint fewer and the held weapon reloads;
// "battle_reload" logs "Done", or "Failed" when refused or empty-handed.
void WeaponInfoUI_Reload();
// The weapon-change actions: the other weapon in hand, logged
// "battle_change_weapon" with the slot reached, or "Failed" with the error
// sound when the change is refused.
void WeaponInfoUI_ChangeBackward();
void WeaponInfoUI_ChangeForward();
