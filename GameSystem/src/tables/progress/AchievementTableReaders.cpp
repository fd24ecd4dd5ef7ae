/*
 * Fills achievement and key map records by id. Each reader first makes sure that the row it was
 * given is the one asked for, and writes to the record only after that.
 */
#include "GameSystem/src/tables/progress/AchievementTableReaders.h"

#include <cstddef>

#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/TableLookup.h"
#include "GameSystem/src/tables/TableStatus.h"

int32_t FillAchievementDesc(const CTableMng* tables, int achievementId, SAchievementDesc* desc) {
  if (achievementId == -1 || desc == nullptr) return kTableInvalidArgument;
  if (FindTable(tables, kAchievementTableName) == nullptr) return kTableFail;
  const uint32_t key = static_cast<uint32_t>(achievementId);
  auto readInt = [&](int col) { return tables->GetIntByKey(kAchievementTableName, 0, key, col); };
  if (readInt(0) != achievementId) return kTableFail;
  desc->m_nAchievementId = achievementId;
  // The table's own text is referenced, so the record depends on the table staying loaded.
  desc->m_szText = tables->GetStringByKey(kAchievementTableName, 0, key, 3);
  desc->m_nTargetCount = readInt(4);
  desc->m_nPoints = readInt(5);
  desc->m_nColumn2 = readInt(2);
  desc->m_nCreditsReward = readInt(6);
  desc->m_nPopReward = readInt(7);
  desc->m_nCoinsReward = readInt(8);
  desc->m_nExpReward = readInt(9);
  desc->m_nNameTextId = readInt(10);
  desc->m_nColumn11 = readInt(11);
  desc->m_nIconId = readInt(12);
  return kTableOk;
}

// Unlike the achievement reader this has no special case for -1; the comparison of column 0 alone
// decides whether the id is known.
int32_t FillDefKeyMapDesc(const CTableMng* tables, int controlSetId, SDefKeyMapDesc* desc) {
  if (desc == nullptr) return kTableInvalidArgument;
  if (FindTable(tables, kDefKeyMapTableName) == nullptr) return kTableFail;
  const uint32_t key = static_cast<uint32_t>(controlSetId);
  auto readInt = [&](int col) { return tables->GetIntByKey(kDefKeyMapTableName, 0, key, col); };
  if (readInt(0) != controlSetId) return kTableFail;
  desc->m_nControlSetId = controlSetId;
  // Replaces whatever a reused record held by exactly kEntryCount fresh entries, so the loop can
  // index them directly.
  desc->m_Entries.assign(SDefKeyMapDesc::kEntryCount, SDefKeyMapDesc::Entry{});
  for (int k = 0; k < SDefKeyMapDesc::kEntryCount; ++k) {
    // Four columns per entry from column 2: entry 1 reads 6, 8, 7, 9 in that order, and entry 6
    // ends at column 29.
    const int first = 4 * k + 2;
    // The group's second and third columns change places.
    desc->m_Entries[static_cast<size_t>(k)] = {readInt(first), readInt(first + 2), readInt(first + 1),
                                               readInt(first + 3)};
  }
  return kTableOk;
}
