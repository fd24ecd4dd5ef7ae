#pragma once
// Row reader of "vip.txt". Status codes: TableStatus.h.
#include <cstdint>

#include "GameSystem/src/tables/goods/SVIPDesc.h"

class CTableMng;

constexpr const char* kVIPTableName = "vip.txt";

// Level 0 is the row whose id is -1. kTableFail without the table or when no
// row has the key (nothing written).
int32_t FillVIPDesc(const CTableMng* tables, int vipLevel, SVIPDesc* desc);
