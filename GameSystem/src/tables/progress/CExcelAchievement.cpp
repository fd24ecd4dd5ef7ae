/*
 * Loads the achievement table and parses its columns as the types in kColumns.
 */
#include "GameSystem/src/tables/progress/CExcelAchievement.h"

#include "GameSystem/src/tables/ExcelTableSetup.h"
#include "GameSystem/src/tables/TableLoading.h"

namespace {
// First column, last column and type. Column 1 is not listed, and FillAchievementDesc does not
// read it.
const STableColumnRange kColumns[] = {
    {0, 0, kColumnInt},
    {2, 2, kColumnInt},
    {3, 3, kColumnString},
    {4, 12, kColumnInt},
};
}  // namespace

CExcelAchievement::CExcelAchievement(int loadMode, const char* path, const char* packagePath,
                                     ZZIP_DIR* openPackage) {
  // Loading must come first, since the parsing works on the cells it brings in.
  LoadExcelTable(this, loadMode, path, packagePath, openPackage);
  ParseColumnRanges(this, kColumns, sizeof kColumns / sizeof kColumns[0]);
}

CExcelAchievement::~CExcelAchievement() = default;
