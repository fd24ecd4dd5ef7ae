#pragma once
// The part of "Monsters.txt" that the merchandise code reads; the full row
// reader is the monster code's.
#include <cstdint>

class CTableMng;

constexpr const char* kMonstersTableName = "Monsters.txt";

// Column 4 of the monster's row: kTableInvalidArgument for a negative id,
// kTableFail when the table is not loaded or the id has no row.
int32_t ReadMonsterColumn4(const CTableMng* tables, int monsterId, int32_t* value);
// Column 55, the coins a kill of the monster pays: 0 for an id below 1, a
// missing table or row, or a negative value.
int32_t GetMonsterKillCoins(const CTableMng* tables, int monsterId);
// Column 2, the monster's actor file; null for an id below 1 or a missing
// table or row.
const char* GetMonsterActorFile(const CTableMng* tables, int monsterId);
