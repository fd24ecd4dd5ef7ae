#pragma once
// How a battle participant's gun starts: the equipment fields and the gun's
// part block, built from a saved gun of the bag in use (the player records'
// battle loadout) and handed to the player.
#include <cstdint>

#include "GameSystem/src/weapons/SEquipInit.h"
#include "GameSystem/src/weapons/SGunPartsInfo.h"

struct SGunInit : SEquipInit {
  static constexpr int kPartSlots = 3;

  void ResetAmmo() override {
    SEquipInit::ResetAmmo();
    m_Parts.Reset();
  }

  SGunPartsInfo m_Parts;

  // The saved gun as the records list it.
  int32_t m_nLevel = 1;
  int32_t m_nGunId = -1;  // the item id of "GunData.txt"
  int32_t m_bUsable = 0;
  int32_t m_nGunType = -1;
  int32_t m_nROFUpgrades = 0;
  int32_t m_nROF = 0;
  int32_t m_nDamageUpgrades = 0;
  int32_t m_nDamagePVE = 0;
  int32_t m_nDamagePVP = 0;
  // The installed parts of slots 1 to 3 (merchandise ids); -1 none.
  int32_t m_anPartIds[kPartSlots] = {-1, -1, -1};
};
