#pragma once
// A gun's "GunModify.txt" row: its three modification slots (sight,
// magazine, muzzle), each an open flag and four allowed part ids.
#include <cstdint>

#include "GameSystem/src/tables/SGunModifySlot.h"

struct SGunModifyDesc {
  static constexpr int kSlotCount = 3;

  bool IsSlot1Open() const { return m_aSlots[0].m_nOpen != 0; }
  bool IsSlot2Open() const { return m_aSlots[1].m_nOpen != 0; }
  bool IsSlot3Open() const { return m_aSlots[2].m_nOpen != 0; }

  int32_t m_nGunID = -1;               // 0
  SGunModifySlot m_aSlots[kSlotCount];  // 2-6, 7-11, 12-16
};
