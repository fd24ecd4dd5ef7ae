#pragma once
// Row reader of "Armor.txt". Status codes: TableStatus.h.
#include <cstdint>

#include "GameSystem/src/tables/weapons/SArmorDesc.h"

class CTableMng;
class IDebugConsole;

constexpr const char* kArmorTableName = "Armor.txt";

// kTableInvalidArgument for id -1; kTableFail without the table or when no
// row has the id (nothing written). An armour type outside 0 to 2 is stored
// as 0 and a skill count outside 0 to 4 gives no skills, each reported on
// the console; a slot whose skill id is outside 0 to 32 stays empty.
int32_t FillArmorDesc(const CTableMng* tables, int itemId, SArmorDesc* desc, IDebugConsole* console = nullptr);

// The row's own type, unchecked (FillArmorDesc turns an unknown one into a
// helmet); -1 without the row.
int32_t GetArmorRowType(const CTableMng* tables, int itemId);
