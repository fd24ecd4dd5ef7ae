/*
 * Loads one table on construction and then converts the listed column ranges, whose two ends are
 * both included. Column 1 has no range, so no conversion is asked for it.
 */
#include "GameSystem/src/tables/levels/CExcelTrap.h"

#include "GameSystem/src/tables/ExcelTableSetup.h"
#include "GameSystem/src/tables/TableLoading.h"

namespace {
const STableColumnRange kColumns[] = {
    {0, 0, kColumnInt},
    {2, 4, kColumnFloat},
    {5, 5, kColumnString},
    {6, 6, kColumnFloat},
};
}  // namespace

CExcelTrap::CExcelTrap(int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage) {
  LoadExcelTable(this, loadMode, path, packagePath, openPackage);
  ParseColumnRanges(this, kColumns, sizeof kColumns / sizeof kColumns[0]);
}

CExcelTrap::~CExcelTrap() = default;
