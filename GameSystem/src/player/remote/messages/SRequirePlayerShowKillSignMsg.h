#pragma once
// Message 204, from the device that saw a kill to the other player's device:
// i32 player net id, i32 the two kill-signature values, i32 weapon id, i32
// flag (not 0: no weapon is looked up, as for a melee kill).
#include <cstdint>

#include "net/CSerializer.h"
#include "net/SSyncMsgBase.h"

struct SRequirePlayerShowKillSignMsg : SSyncMsgBase {
  SRequirePlayerShowKillSignMsg() : SSyncMsgBase(204) {}
  int32_t m_nPlayerId = -1;
  int32_t m_nSign1 = 0;
  int32_t m_nSign2 = 0;
  int32_t m_nWeaponId = 0;
  int32_t m_bNoWeapon = 0;
  bool Serialize(CSerializer& s) override {
    s.I32(m_nPlayerId);
    s.I32(m_nSign1);
    s.I32(m_nSign2);
    s.I32(m_nWeaponId);
    s.I32(m_bNoWeapon);
    return !s.IsFailed();
  }
};
