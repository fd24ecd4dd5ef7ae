/*
 * Loads the drop rows, then converts column 0 and columns 3 to 11 to integers and column 2 to
 * text; column 1 is not converted.
 */
#include "GameSystem/src/tables/levels/CExcelDropItem.h"

#include "GameSystem/src/tables/ExcelTableSetup.h"
#include "GameSystem/src/tables/TableLoading.h"

namespace {
const STableColumnRange kColumns[] = {
    {0, 0, kColumnInt},
    {2, 2, kColumnString},
    {3, 11, kColumnInt},
};
}  // namespace

CExcelDropItem::CExcelDropItem(int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage) {
  LoadExcelTable(this, loadMode, path, packagePath, openPackage);
  ParseColumnRanges(this, kColumns, sizeof(kColumns) / sizeof(kColumns[0]));
}

CExcelDropItem::~CExcelDropItem() = default;
