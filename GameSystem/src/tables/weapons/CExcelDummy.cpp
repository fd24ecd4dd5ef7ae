/*
 * Loads the physics-object table and then parses its columns by the type list below.
 */
#include "GameSystem/src/tables/weapons/CExcelDummy.h"

#include "GameSystem/src/tables/ExcelTableSetup.h"
#include "GameSystem/src/tables/TableLoading.h"

namespace {
// Ranges include both ends and cover column 0 and 2 to 30. FillDummyDesc reads the same columns
// with matching types, so a moved column has to change in both places.
const STableColumnRange kColumns[] = {
    {0, 0, kColumnInt},
    {2, 3, kColumnInt},
    {4, 13, kColumnFloat},
    {14, 17, kColumnInt},
    {18, 20, kColumnFloat},
    {21, 22, kColumnInt},
    {23, 23, kColumnString},
    {24, 25, kColumnFloat},
    {26, 26, kColumnInt},
    {27, 27, kColumnFloat},
    {28, 28, kColumnString},
    {29, 29, kColumnFloat},
    {30, 30, kColumnInt},
};
}  // namespace

CExcelDummy::CExcelDummy(int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage) {
  LoadExcelTable(this, loadMode, path, packagePath, openPackage);
  ParseColumnRanges(this, kColumns, sizeof(kColumns) / sizeof(kColumns[0]));
}

CExcelDummy::~CExcelDummy() = default;
