#pragma once
// What the data-table classes share: converting their columns by declared
// ranges in one walk over the table (loading is in ExcelTableSetup.h).
#include <cstddef>

class CTableBase;

enum ETableColumnType { kColumnInt, kColumnFloat, kColumnString };

struct STableColumnRange {
  int first;
  int last;
  ETableColumnType type;
};

// Converts every column of every range; undeclared columns stay raw text.
void ParseColumnRanges(CTableBase* table, const STableColumnRange* ranges, size_t count);
