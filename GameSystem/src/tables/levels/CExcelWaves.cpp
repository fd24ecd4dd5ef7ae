/*
 * Loads one table on construction, then converts its cells by inclusive column ranges. The float
 * columns 6, 11, 22, 33 and 44 split the integer blocks, so a column added to the layout shifts
 * each range after it.
 */
#include "GameSystem/src/tables/levels/CExcelWaves.h"

#include "GameSystem/src/tables/ExcelTableSetup.h"
#include "GameSystem/src/tables/TableLoading.h"

namespace {
const STableColumnRange kColumns[] = {
    {0, 0, kColumnInt},     {2, 5, kColumnInt},   {6, 6, kColumnFloat},   {7, 10, kColumnInt},
    {11, 11, kColumnFloat}, {12, 21, kColumnInt}, {22, 22, kColumnFloat}, {23, 32, kColumnInt},
    {33, 33, kColumnFloat}, {34, 43, kColumnInt}, {44, 44, kColumnFloat}, {45, 52, kColumnInt},
};
}  // namespace

CExcelWaves::CExcelWaves(int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage) {
  LoadExcelTable(this, loadMode, path, packagePath, openPackage);
  ParseColumnRanges(this, kColumns, sizeof kColumns / sizeof kColumns[0]);
}

CExcelWaves::~CExcelWaves() = default;
