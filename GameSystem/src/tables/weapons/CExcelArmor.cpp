/*
 * Loads the armour table and then parses column 0 and columns 2 to 21 as integers, the last twelve
 * being the four skill slots that FillArmorDesc reads.
 */
#include "GameSystem/src/tables/weapons/CExcelArmor.h"

#include "GameSystem/src/tables/ExcelTableSetup.h"
#include "GameSystem/src/tables/TableLoading.h"

namespace {
const STableColumnRange kColumns[] = {
    {0, 0, kColumnInt},
    {2, 21, kColumnInt},
};
}  // namespace

CExcelArmor::CExcelArmor(int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage) {
  LoadExcelTable(this, loadMode, path, packagePath, openPackage);
  ParseColumnRanges(this, kColumns, sizeof kColumns / sizeof kColumns[0]);
}

CExcelArmor::~CExcelArmor() = default;
