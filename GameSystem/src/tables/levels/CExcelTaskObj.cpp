/*
 * Loads one table on construction, then converts its cells by column range; the load comes first
 * because the conversion works on the rows it stored. Ranges include both ends, so these cover
 * columns 0 to 13.
 */
#include "GameSystem/src/tables/levels/CExcelTaskObj.h"

#include "GameSystem/src/tables/ExcelTableSetup.h"
#include "GameSystem/src/tables/TableLoading.h"

namespace {
const STableColumnRange kColumns[] = {
    {0, 0, kColumnInt},
    {1, 1, kColumnString},
    {2, 2, kColumnInt},
    {3, 3, kColumnFloat},
    {4, 4, kColumnString},
    {5, 6, kColumnFloat},
    {7, 7, kColumnString},
    {8, 10, kColumnFloat},
    {11, 13, kColumnInt},
};
}  // namespace

CExcelTaskObj::CExcelTaskObj(int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage) {
  LoadExcelTable(this, loadMode, path, packagePath, openPackage);
  ParseColumnRanges(this, kColumns, sizeof kColumns / sizeof kColumns[0]);
}

CExcelTaskObj::~CExcelTaskObj() = default;
