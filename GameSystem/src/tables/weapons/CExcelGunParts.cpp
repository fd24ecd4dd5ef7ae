/*
 * Loads the gun part table and then parses its columns by type; FillGunPartsDesc reads column 8
 * and columns 11 to 15 as floats and the others as integers, matching the ranges here.
 */
#include "GameSystem/src/tables/weapons/CExcelGunParts.h"

#include "GameSystem/src/tables/ExcelTableSetup.h"
#include "GameSystem/src/tables/TableLoading.h"

namespace {
const STableColumnRange kGunPartColumns[] = {
    {0, 0, kColumnInt},
    {2, 7, kColumnInt},
    {8, 8, kColumnFloat},
    {9, 10, kColumnInt},
    {11, 15, kColumnFloat},
};
}  // namespace

CExcelGunParts::CExcelGunParts(int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage) {
  LoadExcelTable(this, loadMode, path, packagePath, openPackage);
  ParseColumnRanges(this, kGunPartColumns, sizeof(kGunPartColumns) / sizeof(kGunPartColumns[0]));
}

CExcelGunParts::~CExcelGunParts() = default;
