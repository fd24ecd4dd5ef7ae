/*
 * Lookups over the record go through GLI_GetPlayerSave, which asks the web save system for the
 * online player's record and passes its null on, so the null test in each function covers both a
 * missing store and a missing record. Role and totals are handed out as pointers into the record,
 * so a write through them changes the record itself. VIP flag and modification slots come from
 * table rows instead, read into a local row that counts only when the fill succeeds.
 */
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"

#include <vector>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/SVIPDesc.h"
#include "GameSystem/src/tables/goods/VIPTableReaders.h"
#include "GameSystem/src/tables/weapons/GunRowReaders.h"
#include "GameSystem/src/tables/weapons/SGunModifyDesc.h"

namespace {

constexpr int kVIPUpgradeFlagColumn = 11;

// Serves guns and armour alike, since both have a merchandise id and GetRemainToEffective. A copy
// whose time has run out is passed over, so a later copy of the same merchandise can still answer.
// The result points into the vector: adding or removing records can invalidate it, so callers
// should not keep it.
template <class TRecord>
TRecord* FirstInTime(std::vector<TRecord>& records, int32_t merchandiseId) {
  for (TRecord& record : records) {
    if (record.m_nMerchandiseId == merchandiseId && record.GetRemainToEffective() > 0) return &record;
  }
  return nullptr;
}

}  // namespace

SWebSavePlayerData* GLI_GetPlayerSave() {
  CWebSaveSystem* store = GetWebSaveSystem();
  return store != nullptr ? store->GetMyOnlinePlayerDataPtr() : nullptr;
}

SWebSaveRoleInfo* GLI_GetPlayerAttrInfo() {
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  return mine != nullptr ? &mine->m_Role : nullptr;
}

SWebSaveStatInfo* GLI_GetPlayerTotalInfo() {
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  return mine != nullptr ? &mine->m_Stats : nullptr;
}

int32_t GLI_GetVIPUpgradeFlag() {
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  SVIPDesc row;
  // The null test must stay first, because the same condition then reads the VIP level from the
  // record.
  if (mine == nullptr || FillVIPDesc(RecordTables(), mine->m_Role.m_nVIPLevel, &row) != kTableOk) return 0;
  return row.GetValue(kVIPUpgradeFlagColumn);
}

int32_t GLI_GetFreeBroadcastCount() {
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr) return 0;
  const int32_t left = mine->m_Role.m_anDaily[SWebSaveRoleInfo::kGlobalChats];
  return left > 0 ? left : 0;
}

int32_t GetFreeWorldShoutsLeft() { return GLI_GetFreeBroadcastCount(); }

void ConsumeFreeWorldShout() {
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr) return;
  // A reference, so the new count lands in the record: 3 becomes 2, 0 stays 0 and a negative count
  // is raised to 0.
  int32_t& left = mine->m_Role.m_anDaily[SWebSaveRoleInfo::kGlobalChats];
  left = left > 0 ? left - 1 : 0;
}

SWebSaveGunInfo* GLI_FindPlayerGun(int32_t userItemId) {
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  return mine != nullptr ? mine->FindGun(userItemId) : nullptr;
}

SWebSaveArmorInfo* GLI_FindPlayerArmor(int32_t userItemId) {
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  return mine != nullptr ? mine->FindArmor(userItemId) : nullptr;
}

SWebSaveEquipBaseInfo* GLI_FindPlayerEquip(int32_t userItemId) {
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  return mine != nullptr ? mine->FindEquip(userItemId) : nullptr;
}

SWebSaveGunInfo* GLI_FindPlayerGunByMerch(int32_t merchandiseId) {
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  return mine != nullptr ? mine->FindGunByMerchandise(merchandiseId) : nullptr;
}

bool GLI_HasGunByMerch(int32_t merchandiseId) {
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  return mine != nullptr && mine->HasGunOfMerchandise(merchandiseId);
}

bool GLI_HasArmorByMerch(int32_t merchandiseId) {
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  return mine != nullptr && mine->HasArmorOfMerchandise(merchandiseId);
}

SWebSaveGunInfo* GLI_FindGunInTimeByMerch(int32_t merchandiseId) {
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  return mine != nullptr ? FirstInTime(mine->m_Guns, merchandiseId) : nullptr;
}

SWebSaveArmorInfo* GLI_FindArmorInTimeByMerch(int32_t merchandiseId) {
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  return mine != nullptr ? FirstInTime(mine->m_Armor, merchandiseId) : nullptr;
}

// Gathers the permanent guns into a new list on each call and searches it in order, so the cost
// grows with the number of guns.
bool GLI_IsPermanentGun(int32_t merchandiseId) {
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr) return false;
  std::vector<SWebSaveGunInfo*> permanent;
  mine->GetPermanentGuns(&permanent);
  for (const SWebSaveGunInfo* gun : permanent) {
    if (gun->m_nMerchandiseId == merchandiseId) return true;
  }
  return false;
}

// Ownership is tested first, so the table is read only for a gun the player holds permanently.
bool GLI_IsModifiableGun(int32_t merchandiseId) {
  return GLI_IsPermanentGun(merchandiseId) && GLI_HasGunModifySlot(merchandiseId);
}

// Looks at the table alone and needs no record, so it also answers for guns the player does not
// own.
bool GLI_HasGunModifySlot(int32_t merchandiseId) {
  SGunModifyDesc row;
  // A gun without a row of its own would read the table's first row.
  if (FillGunModifyDesc(RecordTables(), merchandiseId, &row) != kTableOk || row.m_nGunID != merchandiseId) {
    return false;
  }
  return row.IsSlot3Open() || row.IsSlot2Open() || row.IsSlot1Open();
}

void GLI_RemovePlayerEquip(int32_t userItemId) {
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  // Armour is tried only when RemoveGun answers 0, so one call does not go on to the armour after
  // a gun was removed.
  if (mine != nullptr && mine->RemoveGun(userItemId) == 0) mine->RemoveArmor(userItemId);
}
