#pragma once
// What the armory and the lobbies show of one bag (GLI_GetBagInfo): which
// bag it is, its five pieces, their figures and the bag's combat power.
// Slots in the order master gun, slave gun, helmet, vest, shoes.
#include <cstdint>

struct SBagSummary {
  static constexpr int kSlots = 5;
  static constexpr int kArmorSlots = 3;
  // m_nState values.
  static constexpr int32_t kNotFound = 0;
  static constexpr int32_t kCurrentBag = 1;
  static constexpr int32_t kOtherBag = 2;

  // Every field back to its reset value.
  void Reset() { *this = SBagSummary(); }

  int32_t m_nState = kNotFound;
  int32_t m_anMerchandiseId[kSlots] = {-1, -1, -1, -1, -1};
  int32_t m_anUserItemId[kSlots] = {-1, -1, -1, -1, -1};
  // The first two figures of each gun's rating: its two damage values.
  int32_t m_anMasterGunValue[2] = {0, 0};
  int32_t m_anSlaveGunValue[2] = {0, 0};
  // Helmet, vest, shoes.
  int32_t m_anArmorDefence[kArmorSlots] = {0, 0, 0};
  // 0 to 9999.
  int32_t m_nCombatPower = 0;
  // "Armor.txt" column 6 of helmet, vest, shoes.
  int32_t m_anArmorTableValue[kArmorSlots] = {0, 0, 0};
};
