#pragma once
// Row readers and look-ups of "Item.txt". Status codes: TableStatus.h.
#include <cstdint>

#include "GameSystem/src/tables/goods/SItemDesc.h"

class CTableMng;
class IDebugConsole;

constexpr const char* kItemTableName = "Item.txt";

// kTableInvalidArgument for id -1; kTableFail when the table is not loaded
// or the id has no row (nothing written). An invalid type or passive-skill
// type is stored as -1 and reported on the console without failing.
int32_t FillItemDesc(const CTableMng* tables, int itemId, SItemDesc* desc, IDebugConsole* console = nullptr);
// The item of the first row whose passive-skill type (column 6) is the type;
// kTableInvalidArgument for a type outside 0 to 32.
int32_t FillItemDescBySkillType(const CTableMng* tables, int passiveSkillType, SItemDesc* desc,
                                IDebugConsole* console = nullptr);
// Id of the first row whose dummy id (column 9) matches; -1 when none.
int32_t GetItemIdByDummyId(const CTableMng* tables, int dummyId);
// Column 5; 0 for id -1 or a missing table.
int32_t GetItemIconID(const CTableMng* tables, int itemId);
