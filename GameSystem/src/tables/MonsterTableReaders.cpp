/*
 * Reads column 4 of a monster's row, telling bad arguments apart from a missing table or unknown
 * id by status code.
 */
#include "GameSystem/src/tables/MonsterTableReaders.h"

#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/TableLookup.h"
#include "GameSystem/src/tables/TableStatus.h"

int32_t ReadMonsterColumn4(const CTableMng* tables, int monsterId, int32_t* value) {
  if (monsterId < 0 || value == nullptr) return kTableInvalidArgument;
  if (FindTable(tables, kMonstersTableName) == nullptr) return kTableFail;
  const uint32_t key = static_cast<uint32_t>(monsterId);
  // An unknown id falls back to row 1 and so answers that row's key: asking for 7 and getting 1
  // fails.
  if (tables->GetIntByKey(kMonstersTableName, 0, key, 0) != monsterId) return kTableFail;
  *value = tables->GetIntByKey(kMonstersTableName, 0, key, 4);
  return kTableOk;
}
