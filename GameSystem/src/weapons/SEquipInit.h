#pragma once
// The record an equipment object is built from. Ids 10000 to 19999 are guns,
// 20000 to 29999 armour (never built as equipment); clip and reserve -1
// take the gun's capacities, bullet id -1 the gun's own bullet.
#include <cstdint>

struct SEquipInit {
  virtual ~SEquipInit() = default;

  virtual void ResetAmmo() {
    m_nFireModeIndex = 0;
    m_nClipAmmo = -1;
    m_nReserveAmmo = -1;
  }
  virtual void Clear() {
    m_dwEquipID = 0xFFFFFFFFu;
    m_nSecondId = -1;
    m_nClipAmmo = -1;
    m_nReserveAmmo = -1;
    m_nBulletId = -1;
    m_nFireModeIndex = 0;
  }
  bool IsValid() const;

  int32_t m_nCount = 1;  // the equipment level
  uint32_t m_dwEquipID = 0xFFFFFFFFu;
  int32_t m_nValue = 1;
  int32_t m_nSecondId = -1;
  int32_t m_nClipAmmo = -1;
  int32_t m_nReserveAmmo = -1;
  int32_t m_nBulletId = -1;
  int32_t m_nFireModeIndex = 0;
};

// Ids 10000 to 19999 and 30000 to 39999.
bool IsWeaponEquipId(uint32_t id);
// Ids a gun can be built from: the rows of "GunData.txt", 10000 to 19999.
bool IsGunEquipId(uint32_t id);
