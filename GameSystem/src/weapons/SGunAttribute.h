#pragma once
// How the shop and armory screens rate a gun or an armour piece: a few
// integer figures (damage, accuracy, recoil, rate of fire, mobility,
// defence), each clamped to its range, and the bar fills derived from them.
#include <cstdint>

struct SWebSaveGunInfo;

struct SGunAttribute {
  void Clear() { *this = SGunAttribute(); }
  // The saved gun at the level (0 or less: its own), as
  // BuildGunAttributeFromSave rates it with the records' tables; a null
  // gun leaves it cleared.
  static void FromGunSave(SGunAttribute* out, const SWebSaveGunInfo* gun, int32_t level);

  int32_t m_nDamagePve = 0;    // 0..9999
  int32_t m_nDamagePvp = 0;    // 0..9999
  int32_t m_nAccuracy = 0;     // 0..100
  int32_t m_nRecoil = 0;       // 12..100 once rated
  int32_t m_nRateOfFire = 0;   // 0..9999
  int32_t m_nMobility = 0;     // 0..9999
  // Clip and reserve: "GunData.txt" columns 9 and 71, or a magazine's clip
  // and the reserve scaled to it.
  int32_t m_nTableValue9 = 0;
  int32_t m_nTableValue71 = 0;
};

struct SArmorAttribute {
  void Clear() { *this = SArmorAttribute(); }

  // Helmet, vest, boots: only the armour's own type is set.
  int32_t m_anDefence[3] = {0, 0, 0};
  int32_t m_anAttribute[3] = {0, 0, 0};  // "Armor.txt" column 6
  int32_t m_nMobility = 0;
};
