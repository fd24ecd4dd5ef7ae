/*
 * Answers questions about merchandise from its table in two ways. Single values and whole records
 * are read by key through CTableMng; FillMerchandiseDesc alone compares the id column to detect a
 * missing row. The lists and searches walk the rows in order instead. Functions that need several
 * columns of one merchandise id fill a SMerchandiseDesc first, so its checks and console reports
 * hold for them too.
 */
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"

#include "GameSystem/src/tables/CTableBase.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/TableLookup.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "GameSystem/src/tables/levels/MonsterTableReaders.h"
#include "GameSystem/src/tables/TableStatus.h"

namespace {

const CTableBase* MerchandiseTable(const CTableMng* tables) { return FindTable(tables, kMerchandiseTableName); }

int32_t ReadInt(const CTableMng* tables, int merchandiseId, int col) {
  return tables->GetIntByKey(kMerchandiseTableName, 0, static_cast<uint32_t>(merchandiseId), col);
}

}  // namespace

int32_t FillMerchandiseDesc(const CTableMng* tables, int merchandiseId, SMerchandiseDesc* desc,
                            IDebugConsole* console) {
  // Id 0 is refused here, though the single-column getters below refuse only -1. All checks come
  // before the first write, so a failed call leaves the record unchanged.
  if (merchandiseId == 0 || merchandiseId == -1 || desc == nullptr) return kTableInvalidArgument;
  if (MerchandiseTable(tables) == nullptr) return kTableFail;
  auto readInt = [&](int col) { return ReadInt(tables, merchandiseId, col); };
  // The getters answer row 1 for a missing id, so the id column tells.
  if (readInt(0) != merchandiseId) {
    ConsolePrintf(console, 1, "Error: The merchandise[%d] doesn't exist\n", merchandiseId);
    return kTableFail;
  }
  desc->m_nMerchandiseId = readInt(0);
  desc->m_nColumn2 = readInt(2);
  desc->m_nColumn3 = readInt(3);
  desc->m_nType = readInt(4);
  desc->m_nItemId = readInt(5);
  desc->m_nColumn6 = readInt(6);
  desc->m_nColumn7 = readInt(7);
  desc->m_nColumn8 = readInt(8);
  desc->m_nRankRequired = readInt(9);
  desc->m_nColumn10 = readInt(10);
  desc->m_nColumn11 = readInt(11);
  desc->m_nColumn12 = readInt(12);
  desc->m_nLicenceValue = readInt(13);
  desc->m_nColumn14 = readInt(14);
  desc->m_fColumn15 = tables->GetFloatByKey(kMerchandiseTableName, 0, static_cast<uint32_t>(merchandiseId), 15);
  desc->m_nColumn16 = readInt(16);
  desc->m_nColumn17 = readInt(17);
  desc->m_nColumn18 = readInt(18);
  desc->m_szName = tables->GetStringByKey(kMerchandiseTableName, 0, static_cast<uint32_t>(merchandiseId), 19);
  desc->m_nColumn20 = readInt(20);
  desc->m_nColumn21 = readInt(21);
  desc->m_nQuality = readInt(22);
  desc->m_nColumn23 = readInt(23);
  // Older tables end at column 23; their rows have no description or picture.
  const char* text = tables->GetStringByKey(kMerchandiseTableName, 0, static_cast<uint32_t>(merchandiseId), 24);
  desc->m_szDesc = text != nullptr && text[0] != '\0' ? text : nullptr;
  const int32_t icon = readInt(25);
  // An icon id of 0 could make the icon readers fall back to their placeholder row, while -1 makes
  // them fail, so a row without a picture is stored as -1.
  desc->m_nIconId = icon > 0 ? icon : -1;
  return kTableOk;
}

int32_t ListMerchandiseByRank(const CTableMng* tables, std::vector<SMerchandiseDesc>* list, int rankValue,
                              bool skipHidden, bool skipKind6, IDebugConsole* console) {
  const CTableBase* table = MerchandiseTable(tables);
  if (table == nullptr || list == nullptr) return kTableInvalidArgument;
  int32_t status = kTableFail;
  bool appended = false;
  // Row 0 is the heading row.
  for (int row = 1; row < table->GetRowCount(); ++row) {
    if (table->GetInt(row, 9) != rankValue) continue;
    // Only values below 0 count as hidden here; a row with 1 in column 10 is still listed, but the
    // two collectors below, which want exactly 0, leave it out.
    if (skipHidden && table->GetInt(row, 10) < 0) continue;
    if (skipKind6 && table->GetInt(row, 17) == 6) continue;
    SMerchandiseDesc desc;
    status = FillMerchandiseDesc(tables, table->GetInt(row, 0), &desc, console);
    // A row that cannot be read would list a record of defaults.
    if (status < 0) continue;
    list->push_back(desc);
    // Kept apart from status, which holds just the latest fill's result and cannot tell whether a
    // row went in.
    appended = true;
  }
  return appended ? status : kTableFail;
}

// An id without a row gets the value of row 1, since the id column is not compared. The same holds
// for the other single-column getters.
int32_t GetMerchandiseItemID(const CTableMng* tables, int merchandiseId) {
  if (merchandiseId == -1 || MerchandiseTable(tables) == nullptr) return -1;
  return ReadInt(tables, merchandiseId, 5);
}

float GetMerchandiseColumn15(const CTableMng* tables, int merchandiseId) {
  if (merchandiseId == -1 || MerchandiseTable(tables) == nullptr) return 0.0f;
  return tables->GetFloatByKey(kMerchandiseTableName, 0, static_cast<uint32_t>(merchandiseId), 15);
}

void CollectPreloadGunItemIds(const CTableMng* tables, std::vector<int32_t>* itemIds, int preloadRankLimit) {
  if (itemIds == nullptr) return;
  // Cleared before the table check, so a missing table leaves an empty list and not the results of
  // an earlier call.
  itemIds->clear();
  const CTableBase* table = MerchandiseTable(tables);
  if (table == nullptr) return;
  for (int row = 1; row < table->GetRowCount(); ++row) {
    // With a limit of 5, a gun of rank 5 is taken and one of rank 6 is not. Two matching rows of
    // the same item put its id in twice.
    if (table->GetInt(row, 0) != 0 && table->GetInt(row, 4) == kMerchandiseTypeGun && table->GetInt(row, 10) == 0 &&
        table->GetInt(row, 9) <= preloadRankLimit)
      itemIds->push_back(table->GetInt(row, 5));
  }
}

int CollectMerchandiseIdsOfType(const CTableMng* tables, std::vector<int32_t>* ids, int type) {
  if (ids == nullptr) return 0;
  ids->clear();
  const CTableBase* table = MerchandiseTable(tables);
  if (table == nullptr) return 0;
  for (int row = 1; row < table->GetRowCount(); ++row) {
    if (table->GetInt(row, 0) != 0 && table->GetInt(row, 4) == type && table->GetInt(row, 10) == 0)
      ids->push_back(table->GetInt(row, 0));
  }
  return static_cast<int>(ids->size());
}

int32_t GetMerchandiseType(const CTableMng* tables, int merchandiseId) {
  if (merchandiseId == -1 || MerchandiseTable(tables) == nullptr) return -1;
  return ReadInt(tables, merchandiseId, 4);
}

// Either output may be null when only the other is wanted; on failure neither is written.
int32_t GetMerchandiseColumns2And3(const CTableMng* tables, int32_t* first, int32_t* second, int merchandiseId,
                                   IDebugConsole* console) {
  SMerchandiseDesc desc;
  const int32_t status = FillMerchandiseDesc(tables, merchandiseId, &desc, console);
  if (status >= 0) {
    if (first != nullptr) *first = desc.m_nColumn2;
    if (second != nullptr) *second = desc.m_nColumn3;
  }
  return status;
}

namespace {

// Takes the record's item id as a monster id and reads into a local first, so the outputs keep the
// caller's defaults when the monster read fails.
int32_t ReadLicenceValues(const CTableMng* tables, int32_t* monsterValue, int32_t* licenceValue,
                          const SMerchandiseDesc& desc) {
  int32_t monster = -1;
  const int32_t status = ReadMonsterColumn4(tables, desc.m_nItemId, &monster);
  if (status < 0) return status;
  *monsterValue = monster;
  *licenceValue = desc.m_nLicenceValue;
  return kTableOk;
}

}  // namespace

int32_t GetLicenceMonsterValue(const CTableMng* tables, int32_t* monsterValue, int32_t* licenceValue, int merchandiseId,
                               IDebugConsole* console) {
  // Without both outputs nothing is written; otherwise the defaults go in before the look-ups, so
  // a later failure still leaves -1 and 1.
  if (monsterValue == nullptr || licenceValue == nullptr) return kTableInvalidArgument;
  *monsterValue = -1;
  *licenceValue = 1;
  SMerchandiseDesc desc;
  const int32_t status = FillMerchandiseDesc(tables, merchandiseId, &desc, console);
  if (status < 0) return status;
  return ReadLicenceValues(tables, monsterValue, licenceValue, desc);
}

int32_t GetLicenceMonsterValueOf(const CTableMng* tables, int32_t* monsterValue, int32_t* licenceValue,
                                 const SMerchandiseDesc& desc) {
  if (monsterValue == nullptr || licenceValue == nullptr) return kTableInvalidArgument;
  *monsterValue = -1;
  *licenceValue = 1;
  // The type is tested only here; GetLicenceMonsterValue goes on with whatever merchandise the id
  // names. The defaults are already set when a record of another type is refused.
  if (desc.m_nType != kMerchandiseTypeLicence) return kTableInvalidArgument;
  return ReadLicenceValues(tables, monsterValue, licenceValue, desc);
}

int32_t FindOtherMerchandiseOfItem(const CTableMng* tables, int merchandiseId, IDebugConsole* console) {
  SMerchandiseDesc desc;
  if (FillMerchandiseDesc(tables, merchandiseId, &desc, console) < 0) return -1;
  const CTableBase* table = MerchandiseTable(tables);
  if (table == nullptr) return -1;
  for (int row = 1; row < table->GetRowCount(); ++row) {
    const int id = table->GetInt(row, 0);
    // If merchandise 10, 20 and 30 share an item and stand in that row order, asking for 20 gives
    // 10, and asking for 10 gives 20.
    if (id != merchandiseId && table->GetInt(row, 5) == desc.m_nItemId) return id;
  }
  return -1;
}

int32_t FindMerchandiseByColumn13(const CTableMng* tables, int value) {
  const CTableBase* table = MerchandiseTable(tables);
  if (table == nullptr) return -1;
  for (int row = 1; row < table->GetRowCount(); ++row) {
    // Column 13 is also used by licences, so the type is tested too and rows of other types with
    // the same number do not match.
    if (table->GetInt(row, 4) == 0 && table->GetInt(row, 13) == value) return table->GetInt(row, 0);
  }
  return -1;
}

int32_t GetMerchandiseQuality(const CTableMng* tables, int merchandiseId) {
  if (merchandiseId == -1 || MerchandiseTable(tables) == nullptr) return 0;
  return ReadInt(tables, merchandiseId, 22);
}
