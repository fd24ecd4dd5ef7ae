/*
 * Turns rows of the level-group table into group records in two ways. FillLevelGroupDesc looks up
 * one group by its key and takes the level ids as they stand, while ListLevelGroups scans all rows
 * of one kind and keeps only levels that can be played here. Both pass the stored level count
 * through the same clamp, so a wrong count cannot lead them past the last level column.
 */
#include "GameSystem/src/tables/levels/LevelGroupTableReaders.h"

#include <algorithm>

#include "GameSystem/src/tables/CTableBase.h"
#include "GameSystem/src/tables/CTableKeyRow.h"
#include "GameSystem/src/tables/levels/LevelQueries.h"
#include "GameSystem/src/tables/levels/LevelTableReaders.h"
#include "GameSystem/src/tables/TableLookup.h"
#include "GameSystem/src/tables/TableStatus.h"

namespace {

constexpr int kLevelCountColumn = 9;
constexpr int kFirstLevelColumn = 10;

// A count of -3 becomes 0 and one of 40 becomes 16, which limits the reads to columns 10 to 25.
int LevelCount(int32_t count) { return std::min<int32_t>(std::max<int32_t>(count, 0), SLevelGroupDesc::kMaxLevels); }

// A cell of the row as it stands; empty keeps the value.
void ReadIfPresent(const CTableBase& table, int row, int col, int32_t* value) {
  if (table.HasText(row, col)) *value = table.GetInt(row, col);
}
void ReadIfPresent(const CTableBase& table, int row, int col, float* value) {
  if (table.HasText(row, col)) *value = table.GetFloat(row, col);
}

}  // namespace

int32_t FillLevelGroupDesc(const CTableMng* tables, int groupId, SLevelGroupDesc* desc) {
  if (groupId < 0 || desc == nullptr) return kTableFail;
  const CTableKeyRow row(tables, kLevelGroupTableName, groupId);
  if (!row.HasTable()) return kTableFail;
  desc->m_nGroupId = row.Int(0);
  desc->m_nKind = row.Int(2);
  desc->m_nValueA = row.Int(3);
  desc->m_nValueB = row.Int(4);
  desc->m_fValue5 = row.Float(5);
  desc->m_fValue6 = row.Float(6);
  desc->m_nValueC = row.Int(7);
  desc->m_nValueD = row.Int(8);
  // A caller may reuse the record, so ids from an earlier call go before the new ones are
  // appended.
  desc->m_LevelIds.clear();
  const int count = LevelCount(row.Int(kLevelCountColumn));
  // No id is checked here, so the list can hold ids that have no level record.
  for (int i = 0; i < count; ++i) desc->m_LevelIds.push_back(row.Int(kFirstLevelColumn + i));
  return kTableOk;
}

int32_t ListLevelGroups(const CTableMng* tables, const ILevelQueryHost& host, int kind,
                        std::vector<SLevelGroupDesc>* groups) {
  const CTableBase* table = FindTable(tables, kLevelGroupTableName);
  if (table == nullptr || groups == nullptr) return kTableFail;
  for (int row = 0; row < table->GetRowCount(); ++row) {
    if (table->GetInt(row, 2) != kind) continue;
    // Made anew for each row, so an empty cell cannot take over a value from the row before.
    SLevelGroupDesc group;
    ReadIfPresent(*table, row, 0, &group.m_nGroupId);
    ReadIfPresent(*table, row, 2, &group.m_nKind);
    ReadIfPresent(*table, row, 3, &group.m_nValueA);
    ReadIfPresent(*table, row, 4, &group.m_nValueB);
    ReadIfPresent(*table, row, 5, &group.m_fValue5);
    ReadIfPresent(*table, row, 6, &group.m_fValue6);
    ReadIfPresent(*table, row, 7, &group.m_nValueC);
    ReadIfPresent(*table, row, 8, &group.m_nValueD);
    const int count = LevelCount(table->GetInt(row, kLevelCountColumn));
    for (int i = 0; i < count; ++i) {
      const int32_t levelId = table->GetInt(row, kFirstLevelColumn + i);
      SLevelInfoDesc level;
      // A level without a record is skipped first, because the tests below read fields that only a
      // filled record has.
      if (FillLevelInfoDesc(tables, levelId, &level) != kTableOk) continue;
      if (GetLevelClientValueForMe(host, level) == 0 || !IsLevelDataAvailable(host, level)) continue;
      group.m_LevelIds.push_back(levelId);
    }
    if (!group.m_LevelIds.empty()) groups->push_back(group);
  }
  // Also the answer when no group qualified, so callers look at the list to tell.
  return kTableOk;
}
