/*
 * Loads one table on construction and converts its cells afterwards, since the conversion needs
 * the loaded rows. The range count is taken from the array, so adding a range needs no second
 * edit.
 */
#include "GameSystem/src/tables/levels/CExcel_Level_Accomplished_Condition.h"

#include "GameSystem/src/tables/ExcelTableSetup.h"
#include "GameSystem/src/tables/TableLoading.h"

namespace {
const STableColumnRange kColumns[] = {
    {0, 0, kColumnInt},
    {2, 4, kColumnInt},
    {5, 5, kColumnFloat},
    {6, 11, kColumnInt},
};
}  // namespace

CExcel_Level_Accomplished_Condition::CExcel_Level_Accomplished_Condition(int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage) {
  LoadExcelTable(this, loadMode, path, packagePath, openPackage);
  ParseColumnRanges(this, kColumns, sizeof kColumns / sizeof kColumns[0]);
}

CExcel_Level_Accomplished_Condition::~CExcel_Level_Accomplished_Condition() = default;
