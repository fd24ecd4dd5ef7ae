#pragma once
// One equipment bag (pack) a player takes into battle: its guns for
// positions 0 (primary) and 1 (secondary) as indexes into the gun list
// (255 none) and its three armour pieces.
#include <cstdint>

struct SPlayerBag {
  static constexpr uint8_t kNoWeapon = 255;

  bool operator==(const SPlayerBag& o) const {
    return m_byBagId == o.m_byBagId && m_abyWeaponIndex[0] == o.m_abyWeaponIndex[0] &&
           m_abyWeaponIndex[1] == o.m_abyWeaponIndex[1] && m_anArmorIds[0] == o.m_anArmorIds[0] &&
           m_anArmorIds[1] == o.m_anArmorIds[1] && m_anArmorIds[2] == o.m_anArmorIds[2];
  }

  uint8_t m_byBagId = 255;
  uint8_t m_abyWeaponIndex[2] = {kNoWeapon, kNoWeapon};
  int32_t m_anArmorIds[3] = {-1, -1, -1};
  // Kept during the battle, never sent.
  int32_t m_aanRuntime[2][2] = {{0, 0}, {0, 0}};
};
