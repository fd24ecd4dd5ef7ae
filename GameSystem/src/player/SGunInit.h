#pragma once
// How a battle participant's gun starts: the equipment fields and the gun's
// part block, built from a saved gun of the bag in use (the player records'
// battle loadout) and handed to the player. The saved gun also travels
// inside a dropped weapon's record: its wire form is the twelve saved-gun
// fields below in order, each a little-endian i32 (48 bytes).
#include <cstdint>

#include "GameSystem/src/weapons/SEquipInit.h"
#include "GameSystem/src/weapons/SGunPartsInfo.h"

class CSerializer;

struct SGunInit : SEquipInit {
  static constexpr int kPartSlots = 3;
  static constexpr uint32_t kStreamSize = 48;

  // False for gun id -1, and for a gun or knife id (10000..19999,
  // 30000..39999) whose gun type is negative (unknown).
  bool IsValid() const;
  // Writes or reads the wire form in the serializer's direction.
  void Serialize(CSerializer& serializer);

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
