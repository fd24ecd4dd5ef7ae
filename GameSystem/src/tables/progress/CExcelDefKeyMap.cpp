/*
 * Loads the key map table and parses its columns as integers.
 */
#include "GameSystem/src/tables/progress/CExcelDefKeyMap.h"

#include "GameSystem/src/tables/ExcelTableSetup.h"
#include "GameSystem/src/tables/TableLoading.h"

namespace {
// Columns 2 to 29 are 28 cells, the seven groups of four that FillDefKeyMapDesc reads.
const STableColumnRange kColumns[] = {
    {0, 0, kColumnInt},
    {2, 29, kColumnInt},
};
}  // namespace

CExcelDefKeyMap::CExcelDefKeyMap(int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage) {
  LoadExcelTable(this, loadMode, path, packagePath, openPackage);
  ParseColumnRanges(this, kColumns, sizeof kColumns / sizeof kColumns[0]);
}

CExcelDefKeyMap::~CExcelDefKeyMap() = default;
