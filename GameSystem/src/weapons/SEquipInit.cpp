/*
 * Judges an equipment record by its id: the unset id fails, and a weapon id also needs a fire mode
 * of 0 or more.
 */
#include "GameSystem/src/weapons/SEquipInit.h"

bool IsWeaponEquipId(uint32_t id) { return id <= 39999u && (id / 10000u == 1u || id / 10000u == 3u); }

bool IsGunEquipId(uint32_t id) { return id >= 10000u && id <= 19999u; }

bool SEquipInit::IsValid() const {
  if (m_dwEquipID == 0xFFFFFFFFu) return false;
  return !(IsWeaponEquipId(m_dwEquipID) && m_nFireModeIndex < 0);
}
