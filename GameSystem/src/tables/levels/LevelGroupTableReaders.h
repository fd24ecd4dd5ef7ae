#pragma once
// Row readers of "LevelGroup.txt". Status codes: TableStatus.h.
#include <cstdint>
#include <vector>

#include "GameSystem/src/tables/levels/SLevelGroupDesc.h"

class CTableMng;
class ILevelQueryHost;

constexpr const char* kLevelGroupTableName = "LevelGroup.txt";

// kTableFail for a negative id or without the table. The row is not checked:
// an id no row holds reads the defaults row. At most 16 level ids are taken;
// none for a count of 0 or less.
int32_t FillLevelGroupDesc(const CTableMng* tables, int groupId, SLevelGroupDesc* desc);
// Appends, in row order, every group of the kind (column 2) with at least one
// level that is open here: its record loads, it is offered to this client
// and its level data is installed. Each group keeps only those levels. Rows
// are read as they stand, an empty cell keeping the record's initial value.
// kTableFail without the table.
int32_t ListLevelGroups(const CTableMng* tables, const ILevelQueryHost& host, int kind,
                        std::vector<SLevelGroupDesc>* groups);
