#pragma once
// Row reader of "DummyData.txt", through the table manager's key lookups.
#include <cstdint>

#include "GameSystem/src/tables/TableStatus.h"

class CTableMng;
struct SDummyDesc;

// kTableInvalidArgument for id -1; kTableFail without the table or when no
// row has the id (desc untouched).
int32_t FillDummyDesc(const CTableMng* tables, int32_t dummyId, SDummyDesc* desc);
