/*
 * Loads the strike table and then parses its columns as integers, apart from the floats in 7 and
 * 8; column 1 is in no range and so gets no type here.
 */
#include "GameSystem/src/tables/weapons/CExcelComboStrike.h"

#include "GameSystem/src/tables/ExcelTableSetup.h"
#include "GameSystem/src/tables/TableLoading.h"

namespace {
const STableColumnRange kColumns[] = {
    {0, 0, kColumnInt},
    {2, 6, kColumnInt},
    {7, 8, kColumnFloat},
    {9, 10, kColumnInt},
};
}  // namespace

CExcelComboStrike::CExcelComboStrike(int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage) {
  LoadExcelTable(this, loadMode, path, packagePath, openPackage);
  ParseColumnRanges(this, kColumns, sizeof kColumns / sizeof kColumns[0]);
}

CExcelComboStrike::~CExcelComboStrike() = default;
