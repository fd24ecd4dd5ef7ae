#pragma once
// A gun's "GunModify.txt" row: its three modification slots (sight,
// magazine, muzzle), each an open flag and four allowed part ids.
#include <cstdint>

#include "GameSystem/src/tables/weapons/SGunModifySlot.h"

struct SGunModifyDesc {
  static constexpr int kSlotCount = 3;

  bool IsSlot1Open() const { return m_aSlots[0].m_nOpen != 0; }
  bool IsSlot2Open() const { return m_aSlots[1].m_nOpen != 0; }
  bool IsSlot3Open() const { return m_aSlots[2].m_nOpen != 0; }
  // The part is one of the slot's four (never for -1, which marks a free
  // place in the list).
  bool HasPartInSlot1(int32_t partId) const { return SlotHas(0, partId); }
  bool HasPartInSlot2(int32_t partId) const { return SlotHas(1, partId); }
  bool HasPartInSlot3(int32_t partId) const { return SlotHas(2, partId); }

  int32_t m_nGunID = -1;               // 0
  SGunModifySlot m_aSlots[kSlotCount];  // 2-6, 7-11, 12-16

 private:
  bool SlotHas(int slot, int32_t partId) const {
    if (partId == -1) return false;
    for (int32_t id : m_aSlots[slot].m_anPartIDs) {
      if (id == partId) return true;
    }
    return false;
  }
};
