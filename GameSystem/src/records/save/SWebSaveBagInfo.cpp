/*
 * Links a bag to its merchandise and answers whether an item is in it.
 */
#include "GameSystem/src/records/save/SWebSaveBagInfo.h"

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/TableStatus.h"

void SWebSaveBagInfo::SetMerchandise(int32_t merchandiseId) {
  m_nMerchandiseId = merchandiseId;
  // Id 0 clears the key without a table read.
  if (merchandiseId == 0) {
    m_nBagKey = 0;
    return;
  }
  SMerchandiseDesc desc;
  if (FillMerchandiseDesc(RecordTables(), merchandiseId, &desc, RecordConsole()) == kTableOk) {
    m_nBagKey = desc.m_nLicenceValue;
  }
}

// Slots default to 0, so asking for 0 is true while a slot is unfilled.
bool SWebSaveBagInfo::Contains(int32_t userItemId) const {
  return m_nMasterGun == userItemId || m_nSlaveGun == userItemId || m_nHelmet == userItemId ||
         m_nVest == userItemId || m_nShoes == userItemId;
}
