/*
 * Reads item rows into SItemDesc and answers small look-ups on the same table. FillItemDesc and
 * GetItemIconID go by key through CTableMng, while the other two scan the rows in order and stop
 * at the first match. FillItemDescBySkillType joins both ways: its scan finds an id, and
 * FillItemDesc then reads that item.
 */
#include "GameSystem/src/tables/goods/ItemTableReaders.h"

#include "GameSystem/src/tables/CTableBase.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/TableLookup.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "GameSystem/src/tables/TableStatus.h"

namespace {
constexpr int kMaxItemType = 3;
constexpr int kMaxPassiveSkillType = 32;
}  // namespace

int32_t FillItemDesc(const CTableMng* tables, int itemId, SItemDesc* desc, IDebugConsole* console) {
  if (itemId == -1 || desc == nullptr) return kTableInvalidArgument;
  if (FindTable(tables, kItemTableName) == nullptr) return kTableFail;
  const uint32_t key = static_cast<uint32_t>(itemId);
  auto readInt = [&](int col) { return tables->GetIntByKey(kItemTableName, 0, key, col); };
  // The getters answer row 1 for a missing id, so the id column tells.
  if (readInt(0) != itemId) return kTableFail;

  desc->m_nItemId = itemId;
  desc->m_nColumn2 = readInt(2);
  desc->m_eType = readInt(3);
  // -1 is a legal value and passes silently; a 4, for instance, is reported and stored as -1, and
  // the rest of the row is still read.
  if (desc->m_eType < -1 || desc->m_eType > kMaxItemType) {
    ConsolePrintf(console, 1, "Error: FillItemDesc(), read a invalid m_eType(=%d) for ItemID(=%d)\n", desc->m_eType,
                  itemId);
    desc->m_eType = -1;
  }
  desc->m_nColumn4 = readInt(4);
  desc->m_nPassiveSkillGrantMode = readInt(7);
  desc->m_nIconId = readInt(5);
  desc->m_fColumn8 = tables->GetFloatByKey(kItemTableName, 0, key, 8);
  desc->m_nDummyId = readInt(9);
  desc->m_ePassiveSkillType = readInt(6);
  if (desc->m_ePassiveSkillType < -1 || desc->m_ePassiveSkillType > kMaxPassiveSkillType) {
    ConsolePrintf(console, 1, "Error: FillItemDesc(), read a invalid m_ePassiveSkillType(=%d) for ItemID(=%d)\n",
                  desc->m_ePassiveSkillType, itemId);
    desc->m_ePassiveSkillType = -1;
  }
  desc->m_nPassiveSkillValue1 = readInt(10);
  desc->m_nPassiveSkillValue2 = readInt(11);
  return kTableOk;
}

int32_t FillItemDescBySkillType(const CTableMng* tables, int passiveSkillType, SItemDesc* desc,
                                IDebugConsole* console) {
  // The cast also refuses negative types: -1 becomes 4294967295, far above 32. So -1, although
  // valid in a record, cannot be searched for.
  if (static_cast<uint32_t>(passiveSkillType) > kMaxPassiveSkillType) return kTableInvalidArgument;
  const CTableBase* table = FindTable(tables, kItemTableName);
  if (table == nullptr) return kTableFail;
  // Row 0 is the heading row.
  for (int row = 1; row < table->GetRowCount(); ++row) {
    // Type 0 is a valid search, so a cell without text must be ruled out before its number is
    // compared.
    if (table->HasText(row, 6) && table->GetInt(row, 6) == passiveSkillType)
      return FillItemDesc(tables, table->GetInt(row, 0), desc, console);
  }
  return kTableFail;
}

int32_t GetItemIdByDummyId(const CTableMng* tables, int dummyId) {
  const CTableBase* table = FindTable(tables, kItemTableName);
  if (table == nullptr) return -1;
  for (int row = 1; row < table->GetRowCount(); ++row) {
    if (table->HasText(row, 9) && table->GetInt(row, 9) == dummyId) return table->GetInt(row, 0);
  }
  return -1;
}

// Makes no check of the id column, so an id without a row gets the icon of row 1, not 0.
int32_t GetItemIconID(const CTableMng* tables, int itemId) {
  if (itemId == -1 || FindTable(tables, kItemTableName) == nullptr) return 0;
  return tables->GetIntByKey(kItemTableName, 0, static_cast<uint32_t>(itemId), 5);
}
