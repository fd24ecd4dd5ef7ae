/*
 * Fills the item table during construction; after a failed load there are no columns, so the
 * conversion has nothing to do.
 */
#include "GameSystem/src/tables/goods/CExcelItem.h"

#include "GameSystem/src/tables/ExcelTableSetup.h"
#include "GameSystem/src/tables/TableLoading.h"

namespace {
// Column 1 is in no range, so it stays raw text and typed reads of it give 0 or null.
const STableColumnRange kColumns[] = {
    {0, 0, kColumnInt},
    {2, 7, kColumnInt},
    {8, 8, kColumnFloat},
    {9, 11, kColumnInt},
};
}  // namespace

CExcelItem::CExcelItem(int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage) {
  LoadExcelTable(this, loadMode, path, packagePath, openPackage);
  ParseColumnRanges(this, kColumns, sizeof kColumns / sizeof kColumns[0]);
}

CExcelItem::~CExcelItem() = default;
