#pragma once
// Row readers of "Icon.txt". An id without a row reads row 1, the defaults
// row (a placeholder picture), so only id -1 and a missing table fail.
#include <cstddef>
#include <cstdint>

#include "GameSystem/src/tables/goods/SIconDesc.h"
#include "GameSystem/src/tables/goods/SIconFileDesc.h"

class CTableMng;

constexpr const char* kIconTableName = "Icon.txt";

// kTableInvalidArgument for id -1, kTableFail when the table is not loaded.
int32_t FillIconDesc(const CTableMng* tables, int iconId, SIconDesc* desc);
int32_t FillIconFileDesc(const CTableMng* tables, int iconId, SIconFileDesc* desc);
// Writes "name.ext" into buffer (capacity bytes, terminator included) and
// returns FillIconFileDesc's status; kTableInvalidArgument for no buffer and
// kTableFail when the name does not fit (the buffer then holds "").
int32_t MakeIconFilename(const CTableMng* tables, char* buffer, size_t capacity, int iconId);
