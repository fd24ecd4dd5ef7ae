/*
 * Works out the damage, rate of fire and parts of a saved gun. InitFromMerchandise supplies the
 * base values, to which the getters fall back when there is no upgrade or no positive upgraded
 * value; while a freeze runs, they return the last values instead of the current ones. Parts are
 * full base records held by slot, so their usability comes from the same checks as for other
 * items. SetPart finds the slot through the gun's own merchandise id, so the gun must be
 * initialised before parts are added.
 */
#include "GameSystem/src/records/save/SWebSaveGunInfo.h"

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/tables/weapons/GunRowReaders.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/weapons/SGunDesc.h"
#include "GameSystem/src/tables/weapons/SGunModifyDesc.h"
#include "GameSystem/src/tables/weapons/SGunPartsDesc.h"

namespace {

int32_t OrBase(int32_t value, int32_t base) { return value > 0 ? value : base; }

}  // namespace

int32_t SWebSaveGunInfo::InitFromMerchandise(int32_t merchandiseId) {
  const int32_t status = SWebSaveEquipBaseInfo::InitFromMerchandise(merchandiseId);
  SGunDesc desc;
  // The lookup uses the id passed in, because the member is -1 when the merchandise row failed. If
  // the gun row cannot be read, base values and skills keep their earlier contents and the caller
  // still gets only the merchandise status.
  if (GetGunDescById(RecordTables(), GetMerchandiseItemID(RecordTables(), merchandiseId), &desc, RecordConsole()) !=
      kTableOk) {
    return status;
  }
  m_BaseDamagePVE.Set(desc.m_nDamagePVE);
  m_BaseDamagePVP.Set(desc.m_nDamagePVP);
  m_BaseROF.Set(desc.GetROF());
  for (const SGunSkill& skill : desc.m_Skills) {
    // A negative id is skipped as an empty entry. Skills already on the record with other types
    // are kept.
    if (skill.m_nID >= 0) SetSkill(skill.m_nID, skill.m_nValue1, skill.m_nValue2);
  }
  return status;
}

bool SWebSaveGunInfo::IsUpgrading() const {
  const int64_t now = RecordServerTime();
  // One running freeze is enough; an end time of 0 means none.
  return now < m_nDamageFreezeEnd || now < m_nROFFreezeEnd;
}

// With base 100, last 110 and current 120, an upgraded gun gives 110 during the freeze and 120
// after it. Each of the two values falls back to its own base, and either pointer may be null.
void SWebSaveGunInfo::GetDamage(int32_t* pve, int32_t* pvp) const {
  const int32_t basePve = m_BaseDamagePVE.Get();
  const int32_t basePvp = m_BaseDamagePVP.Get();
  int32_t valuePve = basePve;
  int32_t valuePvp = basePvp;
  if (m_nDamageUpgrades > 0) {
    const bool frozen = RecordServerTime() < m_nDamageFreezeEnd;
    valuePve = frozen ? m_LastDamagePVE.Get() : m_DamagePVE.Get();
    valuePvp = frozen ? m_LastDamagePVP.Get() : m_DamagePVP.Get();
  }
  if (pve != nullptr) *pve = OrBase(valuePve, basePve);
  if (pvp != nullptr) *pvp = OrBase(valuePvp, basePvp);
}

int32_t SWebSaveGunInfo::GetROF() const {
  const int32_t base = m_BaseROF.Get();
  if (m_nROFUpgrades <= 0) return base;
  const bool frozen = RecordServerTime() < m_nROFFreezeEnd;
  return OrBase(frozen ? m_LastROF.Get() : m_ROF.Get(), base);
}

void SWebSaveGunInfo::ConfirmDamageUpgrade(bool immediately) {
  // Setting the end to now also ends the freeze, since the getters treat the gun as frozen only
  // while now is below the end.
  m_nDamageFreezeEnd = immediately ? 0 : static_cast<int32_t>(RecordServerTime());
  m_nDamageFreezeNotice = 1;
  SendConfirmNotice(6, m_nUserItemId);
}

void SWebSaveGunInfo::ConfirmRofUpgrade(bool immediately) {
  m_nROFFreezeEnd = immediately ? 0 : static_cast<int32_t>(RecordServerTime());
  m_nROFFreezeNotice = 1;
  SendConfirmNotice(7, m_nUserItemId);
}

void SWebSaveGunInfo::SetPart(int32_t partId, int32_t expiry, int32_t equipped) {
  SGunModifyDesc modify;
  if (FillGunModifyDesc(RecordTables(), m_nMerchandiseId, &modify) != kTableOk) return;
  int chosen = -1;
  // The search runs from the highest slot down and stops at the first that lists the part, so a
  // part allowed in slots 0 and 2 goes into slot 2.
  for (int slot = kSlotCount - 1; slot >= 0 && chosen < 0; --slot) {
    for (int32_t allowed : modify.m_aSlots[slot].m_anPartIDs) {
      if (allowed == partId) chosen = slot;
    }
  }
  if (chosen < 0) return;
  SWebSaveEquipBaseInfo part;
  part.InitFromMerchandise(partId);
  part.m_nExpiryTime = expiry;
  SGunPartSlot& slot = m_aSlots[chosen];
  // An older record of the same part is replaced whole, including its expiry time.
  slot.m_Parts[partId] = part;
  // Passing 0 does not take out a part that is already installed.
  if (equipped != 0) slot.m_nCurrentPart = partId;
}

SWebSaveEquipBaseInfo* SWebSaveGunInfo::FindPart(int32_t partId) {
  // The cast is allowed because this overload is called only on a non-const gun, so the record
  // found is not const either.
  return const_cast<SWebSaveEquipBaseInfo*>(static_cast<const SWebSaveGunInfo*>(this)->FindPart(partId));
}

const SWebSaveEquipBaseInfo* SWebSaveGunInfo::FindPart(int32_t partId) const {
  for (const SGunPartSlot& slot : m_aSlots) {
    auto found = slot.m_Parts.find(partId);
    if (found != slot.m_Parts.end()) return &found->second;
  }
  return nullptr;
}

// There is no range check here: slot must be 0 to 2. IsSlotPartUsable checks the range itself.
const SWebSaveEquipBaseInfo* SWebSaveGunInfo::InstalledPart(int slot) const {
  const SGunPartSlot& parts = m_aSlots[slot];
  auto found = parts.m_Parts.find(parts.m_nCurrentPart);
  return found != parts.m_Parts.end() ? &found->second : nullptr;
}

bool SWebSaveGunInfo::IsSlotPartUsable(int slot) const {
  if (slot < 0 || slot >= kSlotCount) return false;
  const SGunPartSlot& parts = m_aSlots[slot];
  auto found = parts.m_Parts.find(parts.m_nCurrentPart);
  return found != parts.m_Parts.end() && found->second.IsUsable();
}

bool SWebSaveGunInfo::HasUsablePart() const {
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if (IsSlotPartUsable(slot)) return true;
  }
  return false;
}

int SWebSaveGunInfo::GetPartState(int32_t partId) const {
  for (const SGunPartSlot& slot : m_aSlots) {
    auto found = slot.m_Parts.find(partId);
    if (found == slot.m_Parts.end()) continue;
    // Usability is tested before installation, so an installed part that has expired reports 0,
    // not 1.
    if (!found->second.IsUsable()) return 0;
    return slot.m_nCurrentPart == partId ? 1 : 2;
  }
  return 0;
}

float SWebSaveGunInfo::GetPartsFactor() const {
  float factor = 1.0f;
  // Slots without a part or a readable row leave the product unchanged: factors 1.2 and 1.5 with
  // one empty slot give 1.8. The order can affect the last bits of the float result.
  for (int slot : {2, 0, 1}) {
    const int32_t part = m_aSlots[slot].m_nCurrentPart;
    SGunPartsDesc desc;
    if (part == -1 || FillGunPartsDesc(RecordTables(), GetMerchandiseItemID(RecordTables(), part), &desc) != kTableOk) {
      continue;
    }
    factor *= desc.m_fFireRateFactor;
  }
  return factor;
}

int32_t SWebSaveGunInfo::GetTableColumn9() const { return GetGunColumn9(RecordTables(), GetItemID()); }

int32_t SWebSaveGunInfo::GetTableColumn71() const { return GetGunColumn71(RecordTables(), GetItemID()); }

// Replaces the base answer, so ConfirmEffectiveNotice on a gun sends kind 1 with the gun's user
// item id.
void SWebSaveGunInfo::GetEffectiveNotice(int32_t* kind, int32_t* value) const {
  *kind = 1;
  *value = m_nUserItemId;
}
