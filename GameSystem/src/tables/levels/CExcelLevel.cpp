/*
 * Loads the level rows and then converts column 0 and columns 2 to 59, in that order because the
 * conversion needs the loaded cells.
 */
#include "GameSystem/src/tables/levels/CExcelLevel.h"

#include "GameSystem/src/tables/ExcelTableSetup.h"
#include "GameSystem/src/tables/TableLoading.h"

namespace {
// The floats sit in columns 16, 29, 31 and 51 to 53 and split the integer ranges around them.
const STableColumnRange kColumns[] = {
    {0, 0, kColumnInt},     {2, 4, kColumnInt},   {5, 5, kColumnString},  {6, 15, kColumnInt},
    {16, 16, kColumnFloat}, {17, 28, kColumnInt}, {29, 29, kColumnFloat}, {30, 30, kColumnInt},
    {31, 31, kColumnFloat}, {32, 50, kColumnInt}, {51, 53, kColumnFloat}, {54, 59, kColumnInt},
};
}  // namespace

CExcelLevel::CExcelLevel(int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage) {
  LoadExcelTable(this, loadMode, path, packagePath, openPackage);
  ParseColumnRanges(this, kColumns, sizeof kColumns / sizeof kColumns[0]);
}

CExcelLevel::~CExcelLevel() = default;
