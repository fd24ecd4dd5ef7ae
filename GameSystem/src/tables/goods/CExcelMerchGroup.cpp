/*
 * Fills the table in its constructor, first loading the cells and then converting them by the
 * inclusive column ranges below; column 1 lies in no range.
 */
#include "GameSystem/src/tables/goods/CExcelMerchGroup.h"

#include "GameSystem/src/tables/ExcelTableSetup.h"
#include "GameSystem/src/tables/TableLoading.h"

namespace {
const STableColumnRange kColumns[] = {
    {0, 0, kColumnInt},
    {2, 2, kColumnString},
    {3, 21, kColumnInt},
};
}  // namespace

CExcelMerchGroup::CExcelMerchGroup(int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage) {
  LoadExcelTable(this, loadMode, path, packagePath, openPackage);
  ParseColumnRanges(this, kColumns, sizeof kColumns / sizeof kColumns[0]);
}

CExcelMerchGroup::~CExcelMerchGroup() = default;
