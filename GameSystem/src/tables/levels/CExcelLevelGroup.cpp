/*
 * Loads the level group rows and then converts them by kColumns.
 */
#include "GameSystem/src/tables/levels/CExcelLevelGroup.h"

#include "GameSystem/src/tables/ExcelTableSetup.h"
#include "GameSystem/src/tables/TableLoading.h"

namespace {
const STableColumnRange kColumns[] = {
    {0, 0, kColumnInt},
    {2, 4, kColumnInt},
    {5, 6, kColumnFloat},
    {7, 25, kColumnInt},
};
}  // namespace

CExcelLevelGroup::CExcelLevelGroup(int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage) {
  LoadExcelTable(this, loadMode, path, packagePath, openPackage);
  // The count comes from the array itself, so a range added to kColumns is converted without a
  // change here.
  ParseColumnRanges(this, kColumns, sizeof kColumns / sizeof kColumns[0]);
}

CExcelLevelGroup::~CExcelLevelGroup() = default;
