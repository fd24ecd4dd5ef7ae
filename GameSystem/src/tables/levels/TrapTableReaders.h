#pragma once
// Row reader of "Trap.txt". Status codes: TableStatus.h.
#include <cstdint>

#include "GameSystem/src/tables/levels/STrapDesc.h"

class CTableMng;

constexpr const char* kTrapTableName = "Trap.txt";

// kTableInvalidArgument for id -1; kTableFail without the table. The id is
// stored as its row reads it: an id no row holds reads the defaults row.
// The radius is kept in world units.
int32_t FillTrapDesc(const CTableMng* tables, int id, STrapDesc* desc);
