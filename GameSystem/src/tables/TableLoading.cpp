#include "GameSystem/src/tables/TableLoading.h"

#include "GameSystem/src/tables/CTableBase.h"

void ParseColumnRanges(CTableBase* table, const STableColumnRange* ranges, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    for (int col = ranges[i].first; col <= ranges[i].last; ++col) {
      switch (ranges[i].type) {
        case kColumnInt:
          table->ParseIntColumn(col);
          break;
        case kColumnFloat:
          table->ParseFloatColumn(col);
          break;
        case kColumnString:
          table->ParseStringColumn(col);
          break;
      }
    }
  }
}
