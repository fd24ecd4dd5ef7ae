/*
 * Loads the merchandise rows and then converts their cells, in that order, since the conversion
 * works on what the load brought in.
 */
#include "GameSystem/src/tables/goods/CExcelMerchandise.h"

#include "GameSystem/src/tables/ExcelTableSetup.h"
#include "GameSystem/src/tables/TableLoading.h"

namespace {
// The merchandise readers take column 15 as a float and columns 19 and 24 as text, so these kinds
// must change together with them.
const STableColumnRange kColumns[] = {
    {0, 0, kColumnInt},   {2, 14, kColumnInt},     {15, 15, kColumnFloat},
    {16, 18, kColumnInt}, {19, 19, kColumnString}, {20, 23, kColumnInt},
    {24, 24, kColumnString}, {25, 25, kColumnInt},
};
}  // namespace

CExcelMerchandise::CExcelMerchandise(int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage) {
  LoadExcelTable(this, loadMode, path, packagePath, openPackage);
  ParseColumnRanges(this, kColumns, sizeof kColumns / sizeof kColumns[0]);
}

CExcelMerchandise::~CExcelMerchandise() = default;
