/*
 * Loads the VIP rows and then converts the columns that kColumns lists.
 */
#include "GameSystem/src/tables/goods/CExcelVIP.h"

#include "GameSystem/src/tables/ExcelTableSetup.h"
#include "GameSystem/src/tables/TableLoading.h"

namespace {
const STableColumnRange kColumns[] = {
    {0, 0, kColumnInt},
    {2, 18, kColumnInt},
    {20, 20, kColumnInt},
    {23, 23, kColumnInt},
};
}  // namespace

CExcelVIP::CExcelVIP(int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage) {
  LoadExcelTable(this, loadMode, path, packagePath, openPackage);
  // Also runs after a failed load, then over an empty table.
  ParseColumnRanges(this, kColumns, sizeof kColumns / sizeof kColumns[0]);
}

CExcelVIP::~CExcelVIP() = default;
