/*
 * Loads the icon table and converts its declared columns during construction. Loading must come
 * first, since the conversion clips the ranges to the column count of the loaded grid.
 */
#include "GameSystem/src/tables/goods/CExcelIcon.h"

#include "GameSystem/src/tables/ExcelTableSetup.h"
#include "GameSystem/src/tables/TableLoading.h"

namespace {
const STableColumnRange kColumns[] = {
    {0, 0, kColumnInt},
    {2, 4, kColumnString},
    {5, 13, kColumnInt},
};
}  // namespace

CExcelIcon::CExcelIcon(int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage) {
  LoadExcelTable(this, loadMode, path, packagePath, openPackage);
  ParseColumnRanges(this, kColumns, sizeof kColumns / sizeof kColumns[0]);
}

CExcelIcon::~CExcelIcon() = default;
