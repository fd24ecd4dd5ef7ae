/*
 * Loads the bullet table and then parses its columns by the type list below, after the load has
 * supplied the cells.
 */
#include "GameSystem/src/tables/weapons/CExcelBullet.h"

#include "GameSystem/src/tables/ExcelTableSetup.h"
#include "GameSystem/src/tables/TableLoading.h"

namespace {
// Each entry is first column, last column and type, both ends included. The types have to agree
// with how FillBulletDesc reads each column, as with the text in 4 and 9.
const STableColumnRange kColumns[] = {
    {0, 0, kColumnInt},
    {2, 3, kColumnInt},
    {4, 4, kColumnString},
    {5, 8, kColumnInt},
    {9, 9, kColumnString},
    {10, 15, kColumnFloat},
    {16, 16, kColumnInt},
    {17, 22, kColumnFloat},
    {23, 24, kColumnInt},
    {25, 25, kColumnFloat},
    {26, 26, kColumnInt},
    {27, 28, kColumnFloat},
    {29, 32, kColumnInt},
    {33, 38, kColumnFloat},
    {39, 39, kColumnInt},
    {40, 45, kColumnFloat},
    {46, 46, kColumnInt},
};
}  // namespace

CExcelBullet::CExcelBullet(int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage) {
  LoadExcelTable(this, loadMode, path, packagePath, openPackage);
  ParseColumnRanges(this, kColumns, sizeof(kColumns) / sizeof(kColumns[0]));
}

CExcelBullet::~CExcelBullet() = default;
