/*
 * Reads one VIP row into a SVIPDesc, writing to it only after the table is found and the key
 * matches.
 */
#include "GameSystem/src/tables/goods/VIPTableReaders.h"

#include "GameSystem/src/tables/CTableKeyRow.h"
#include "GameSystem/src/tables/TableStatus.h"

int32_t FillVIPDesc(const CTableMng* tables, int vipLevel, SVIPDesc* desc) {
  if (desc == nullptr) return kTableInvalidArgument;
  // Levels 0 and -1 read the same row, and m_nLevel then holds -1 for both.
  const int32_t key = vipLevel == 0 ? -1 : vipLevel;
  const CTableKeyRow row(tables, kVIPTableName, key);
  if (!row.HasTable() || !row.KeyMatches()) return kTableFail;
  desc->m_nLevel = key;
  for (int i = 0; i < SVIPDesc::kValueCount; ++i) desc->m_anValues[i] = row.Int(SVIPDesc::kFirstValueColumn + i);
  desc->m_nColumn23 = row.Int(23);
  desc->m_nColumn23Again = row.Int(23);
  desc->m_nColumn24 = row.Int(24);
  return kTableOk;
}
