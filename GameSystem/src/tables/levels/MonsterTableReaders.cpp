/*
 * Each reader looks a monster up by id and takes one column of its row. The manager answers an
 * unknown id with row 1, so column 0 is compared with the id before the wanted column is used.
 */
#include "GameSystem/src/tables/levels/MonsterTableReaders.h"

#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/TableLookup.h"
#include "GameSystem/src/tables/TableStatus.h"

// Id 0 is accepted here, while the two readers below start at 1. On failure *value is left
// untouched.
int32_t ReadMonsterColumn4(const CTableMng* tables, int monsterId, int32_t* value) {
  if (monsterId < 0 || value == nullptr) return kTableInvalidArgument;
  if (FindTable(tables, kMonstersTableName) == nullptr) return kTableFail;
  const uint32_t key = static_cast<uint32_t>(monsterId);
  if (tables->GetIntByKey(kMonstersTableName, 0, key, 0) != monsterId) return kTableFail;
  *value = tables->GetIntByKey(kMonstersTableName, 0, key, 4);
  return kTableOk;
}

int32_t GetMonsterKillCoins(const CTableMng* tables, int monsterId) {
  if (monsterId < 1 || FindTable(tables, kMonstersTableName) == nullptr) return 0;
  const uint32_t key = static_cast<uint32_t>(monsterId);
  if (tables->GetIntByKey(kMonstersTableName, 0, key, 0) != monsterId) return 0;
  const int32_t coins = tables->GetIntByKey(kMonstersTableName, 0, key, 55);
  // A cell of -5 pays 0, so a caller can add the result without lowering its total.
  return coins > 0 ? coins : 0;
}

const char* GetMonsterActorFile(const CTableMng* tables, int monsterId) {
  if (monsterId < 1 || FindTable(tables, kMonstersTableName) == nullptr) return nullptr;
  const uint32_t key = static_cast<uint32_t>(monsterId);
  if (tables->GetIntByKey(kMonstersTableName, 0, key, 0) != monsterId) return nullptr;
  return tables->GetStringByKey(kMonstersTableName, 0, key, 2);
}
