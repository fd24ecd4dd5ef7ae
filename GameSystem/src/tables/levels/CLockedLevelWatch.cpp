/*
 * Keeps a list of level ids between two moments: one call fills it with refused levels, a later
 * one cuts it down to those that now pass, and TakeFirst hands them out singly. The cut must come
 * before TakeFirst, which does no check of its own.
 */
#include "GameSystem/src/tables/levels/CLockedLevelWatch.h"

#include <algorithm>

#include "GameSystem/src/tables/CTableBase.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/TableLookup.h"
#include "GameSystem/src/tables/levels/ILevelQueryHost.h"
#include "GameSystem/src/tables/levels/LevelQueries.h"
#include "GameSystem/src/tables/levels/LevelTableReaders.h"

namespace {

// 1: enterable, 0: refused, -1: no record.
int EntryState(const CTableMng* tables, const ILevelQueryHost& host, int levelId) {
  SLevelInfoDesc desc;
  if (FillLevelInfoDesc(tables, levelId, &desc) < 0) return -1;
  return CheckLevelEntry(host, desc, 0) == kLevelEntryOk ? 1 : 0;
}

}  // namespace

void CLockedLevelWatch::RememberLockedLevelsOfGroup(const CTableMng* tables, const ILevelQueryHost& host, int groupId) {
  m_LevelIds.clear();
  const CTableBase* table = FindTable(tables, kLevelTableName);
  if (table == nullptr) return;
  const int installed = host.GetInstalledLevelDataVersion();
  for (int row = 1; row < table->GetRowCount(); ++row) {
    const int id = table->GetInt(row, 0);
    const int required = table->GetInt(row, 9);
    if (id == 0 || required <= 0 || required > installed || table->GetInt(row, 12) != groupId) continue;
    // Tests for 0 rather than for anything but 1, so that a level whose record cannot be filled
    // (-1) is not taken for a locked one.
    if (EntryState(tables, host, id) == 0) m_LevelIds.push_back(id);
  }
}

bool CLockedLevelWatch::AnyRememberedLevelUnlocked(const CTableMng* tables, const ILevelQueryHost& host) {
  // The list is narrowed for good: a level dropped here is not looked at again until the list is
  // next filled.
  m_LevelIds.erase(std::remove_if(m_LevelIds.begin(), m_LevelIds.end(),
                                  [&](int32_t id) { return EntryState(tables, host, id) != 1; }),
                   m_LevelIds.end());
  return !m_LevelIds.empty();
}

bool CLockedLevelWatch::TakeFirst(int32_t* levelId) {
  if (m_LevelIds.empty()) return false;
  // A null levelId still uses up the entry.
  if (levelId != nullptr) *levelId = m_LevelIds.front();
  m_LevelIds.erase(m_LevelIds.begin());
  return true;
}
