#pragma once
// A saved gun: the base record, its three part slots (the part installed
// and the parts owned for each), and its damage and rate-of-fire values:
// base values from the gun description, current values from upgrades and
// "last" values that stay in force while an upgrade is frozen.
#include <cstdint>
#include <map>

#include "GameSystem/src/records/save/SWebSaveEquipBaseInfo.h"

struct SGunPartSlot {
  int32_t m_nCurrentPart = -1;  // merchandise id of the part installed
  std::map<int32_t, SWebSaveEquipBaseInfo> m_Parts;
};

struct SWebSaveGunInfo : SWebSaveEquipBaseInfo {
  static constexpr int kSlotCount = 3;

  // The base operation, then the base values and skills of the gun
  // description of the row's item.
  int32_t InitFromMerchandise(int32_t merchandiseId) override;
  bool IsUpgrading() const override;

  // The values in force: base without upgrades, the last pair during the
  // freeze, else the current pair; a value of 0 or less falls back to base.
  void GetDamage(int32_t* pve, int32_t* pvp) const;
  int32_t GetROF() const;
  // The freeze ended (cleared at once when immediately, else set to now);
  // the server is told.
  void ConfirmDamageUpgrade(bool immediately);
  void ConfirmRofUpgrade(bool immediately);

  // Stores a fresh part record in the slot that allows the part (slot 3,
  // then 2, then 1 of the gun's modification row) and installs it when
  // equipped is set; nothing for a part no slot allows.
  void SetPart(int32_t partId, int32_t expiry, int32_t equipped);
  SWebSaveEquipBaseInfo* FindPart(int32_t partId);
  const SWebSaveEquipBaseInfo* FindPart(int32_t partId) const;
  // The part installed in the sight, magazine or muzzle slot, or null when
  // none is, or the installed id is not among the slot's own parts.
  const SWebSaveEquipBaseInfo* GetSightPart() const { return InstalledPart(0); }
  const SWebSaveEquipBaseInfo* GetMagazinePart() const { return InstalledPart(1); }
  const SWebSaveEquipBaseInfo* GetMuzzlePart() const { return InstalledPart(2); }
  // slot 0 to 2.
  bool IsSlotPartUsable(int slot) const;
  bool HasUsablePart() const;
  // 0 not owned or not usable, 1 installed, 2 owned and usable but not
  // installed.
  int GetPartState(int32_t partId) const;
  // The product of the installed parts' multipliers; 1 for a slot without
  // a part row.
  float GetPartsFactor() const;
  // "GunData.txt" columns 9 and 71 of the gun.
  int32_t GetTableColumn9() const;
  int32_t GetTableColumn71() const;

  SGunPartSlot m_aSlots[kSlotCount];
  int32_t m_nDamageUpgrades = 0;  // "ak_ucnt"
  Engine::CKeyData<int> m_DamagePVE;       // "ak_e"
  Engine::CKeyData<int> m_DamagePVP;       // "ak_p"
  Engine::CKeyData<int> m_LastDamagePVE;   // "l_ak_e"
  Engine::CKeyData<int> m_LastDamagePVP;   // "l_ak_p"
  Engine::CKeyData<int> m_BaseDamagePVE;
  Engine::CKeyData<int> m_BaseDamagePVP;
  int32_t m_nROFUpgrades = 0;     // "sp_ucnt"
  Engine::CKeyData<int> m_ROF;             // "sp"
  Engine::CKeyData<int> m_LastROF;         // "l_sp"
  Engine::CKeyData<int> m_BaseROF;
  int32_t m_nDamageFreezeEnd = 0;
  int32_t m_nROFFreezeEnd = 0;
  int32_t m_nDamageFreezeNotice = 0;
  int32_t m_nROFFreezeNotice = 0;

 protected:
  const SWebSaveEquipBaseInfo* InstalledPart(int slot) const;
  void GetEffectiveNotice(int32_t* kind, int32_t* value) const override;
};
