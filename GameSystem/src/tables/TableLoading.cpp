#include "GameSystem/src/tables/TableLoading.h"

#include <algorithm>
#include <vector>

#include "GameSystem/src/tables/CTableBase.h"

void ParseColumnRanges(CTableBase* table, const STableColumnRange* ranges, size_t count) {
  // One walk over the table for all the ranges; a column declared twice
  // keeps its last kind, as converting it twice would.
  std::vector<ETableValueKind> kinds(static_cast<size_t>(table->GetColCount()), TABLE_VALUE_NONE);
  for (size_t i = 0; i < count; ++i) {
    const int first = std::max(ranges[i].first, 0);
    const int last = std::min(ranges[i].last, table->GetColCount() - 1);
    for (int col = first; col <= last; ++col) {
      switch (ranges[i].type) {
        case kColumnInt:
          kinds[static_cast<size_t>(col)] = TABLE_VALUE_INT;
          break;
        case kColumnFloat:
          kinds[static_cast<size_t>(col)] = TABLE_VALUE_FLOAT;
          break;
        case kColumnString:
          kinds[static_cast<size_t>(col)] = TABLE_VALUE_STRING;
          break;
      }
    }
  }
  table->ParseColumns(kinds.data(), static_cast<int>(kinds.size()));
}
