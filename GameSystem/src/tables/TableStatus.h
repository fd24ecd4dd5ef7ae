#pragma once
// Status codes of the data-table row readers.
#include <cstdint>

constexpr int32_t kTableOk = 0;
constexpr int32_t kTableFail = static_cast<int32_t>(0x80004005u);
constexpr int32_t kTableInvalidArgument = static_cast<int32_t>(0x80070057u);
