/*
 * Keeps a consumable's ready and used counts apart until CommitUsed settles them, and takes type,
 * level and build period from its merchandise.
 */
#include "GameSystem/src/records/save/SWebSaveConsumableInfo.h"

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/TableStatus.h"

void SWebSaveConsumableInfo::Reset() {
  m_nZero = 0;
  m_Ready.Set(0);
  m_Used.Set(0);
  m_nBuildStart = 0;
  m_Building.Set(0);
  m_fBuildProgress = 0.0f;
  m_nMerchandiseId = -1;
  m_nType = -1;
  m_nLevel = 0;
  m_fBuildPeriod = 0.0f;
}

void SWebSaveConsumableInfo::SetResID(int32_t merchandiseId) {
  m_nMerchandiseId = merchandiseId;
  int32_t type = -1;
  int32_t level = 1;
  // Read into locals first, so a failed read leaves the previous type and level in place; the
  // build period is replaced either way.
  if (GetLicenceMonsterValue(RecordTables(), &type, &level, merchandiseId) == kTableOk) {
    m_nType = type;
    m_nLevel = level;
  }
  m_fBuildPeriod = GetMerchandiseColumn15(RecordTables(), merchandiseId);
}

void SWebSaveConsumableInfo::SetCount(int32_t n) {
  m_Ready.Set(n);
  m_Used.Set(0);
}

int32_t SWebSaveConsumableInfo::GetAvailable() const {
  return Remaining(m_Ready.Get(), m_Used.Get());
}

void SWebSaveConsumableInfo::CommitUsed() {
  // Must be read before the used count is cleared; a negative remainder is stored as 0.
  const int32_t left = GetAvailable();
  m_Ready.Set(left > 0 ? left : 0);
  m_Used.Set(0);
}
