/*
 * Loads the rank table and then parses column 0 and columns 2 to 4 as integers; the parse step
 * follows the load because it works on the loaded cells.
 */
#include "GameSystem/src/tables/progress/CExcelRankExp.h"

#include "GameSystem/src/tables/ExcelTableSetup.h"
#include "GameSystem/src/tables/TableLoading.h"

namespace {
const STableColumnRange kColumns[] = {
    {0, 0, kColumnInt},
    {2, 4, kColumnInt},
};
}  // namespace

CExcelRankExp::CExcelRankExp(int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage) {
  LoadExcelTable(this, loadMode, path, packagePath, openPackage);
  ParseColumnRanges(this, kColumns, sizeof kColumns / sizeof kColumns[0]);
}

CExcelRankExp::~CExcelRankExp() = default;
