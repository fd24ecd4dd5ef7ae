/*
 * Tracks how many of a prop are owned and how many the running battle has used. Use is collected
 * apart from the count until CommitUsed subtracts it, so a battle can still be dropped without
 * touching the count.
 */
#include "GameSystem/src/records/save/SWebSaveItemInfo.h"

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/tables/goods/ItemTableReaders.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"

SWebSaveItemInfo::SWebSaveItemInfo() {
  m_Item.m_nColumn2 = -1;
  m_Item.m_nColumn4 = -1;
  m_Item.m_nIconId = -1;
  m_Item.m_nDummyId = 0;
}

int32_t SWebSaveItemInfo::InitFromMerchandise(int32_t merchandiseId) {
  const int32_t status = SWebSaveEquipBaseInfo::InitFromMerchandise(merchandiseId);
  // The returned status covers the merchandise row only; a failed item row does not show in it.
  FillItemDesc(RecordTables(), GetMerchandiseItemID(RecordTables(), merchandiseId), &m_Item, RecordConsole());
  return status;
}

// Goes by the effect end time and ignores the expiry time, so an unset end gives 0 where the base
// version would give -1.
int32_t SWebSaveItemInfo::GetExpireRemain() const {
  const int64_t now = RecordServerTime();
  if (now >= m_nEffectEndTime) return 0;
  return static_cast<int32_t>(m_nEffectEndTime - now);
}

void SWebSaveItemInfo::SetCount(int32_t n) {
  m_Count.Set(n);
  m_BattleUse.Set(0);
}

void SWebSaveItemInfo::AddUsed(int32_t n) {
  // Zero and negative amounts are ignored, so use cannot be handed back here.
  if (n >= 1) m_BattleUse.Add(n);
}

int32_t SWebSaveItemInfo::GetAvailable() const {
  return Remaining(m_Count.Get(), m_BattleUse.Get());
}

void SWebSaveItemInfo::CommitUsed() {
  // Must be read before the battle use is cleared. A count of 5 with 2 used leaves 3; with 7 used
  // it leaves 0.
  const int32_t left = GetAvailable();
  m_Count.Set(left > 0 ? left : 0);
  m_BattleUse.Set(0);
  m_nLastWear = 0;
}
