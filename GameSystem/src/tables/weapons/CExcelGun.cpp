/*
 * Loads the gun table and then parses its columns by the type list below, which has to stay in
 * step with the column numbers in GunRowReaders.cpp.
 */
#include "GameSystem/src/tables/weapons/CExcelGun.h"

#include "GameSystem/src/tables/ExcelTableSetup.h"
#include "GameSystem/src/tables/TableLoading.h"

namespace {
// Ranges include both ends and run without a gap from column 2 to 251. They follow the cell type,
// not the meaning, so one range can span two groups: 21 to 29 holds the end of the first fire mode
// and the first two columns of the second, which starts at 28. The four value blocks show as an
// integer at 106, 116, 126 and 136, each followed by nine floats.
const STableColumnRange kColumns[] = {
    {0, 0, kColumnInt},
    {2, 5, kColumnInt},
    {6, 6, kColumnString},
    {7, 7, kColumnFloat},
    {8, 9, kColumnInt},
    {10, 10, kColumnFloat},
    {11, 11, kColumnInt},
    {12, 13, kColumnFloat},
    {14, 15, kColumnInt},
    {16, 19, kColumnString},
    {20, 20, kColumnInt},
    {21, 29, kColumnFloat},
    {30, 31, kColumnInt},
    {32, 35, kColumnString},
    {36, 36, kColumnInt},
    {37, 45, kColumnFloat},
    {46, 47, kColumnInt},
    {48, 51, kColumnString},
    {52, 52, kColumnInt},
    {53, 65, kColumnFloat},
    {66, 66, kColumnInt},
    {67, 68, kColumnFloat},
    {69, 69, kColumnInt},
    {70, 70, kColumnFloat},
    {71, 71, kColumnInt},
    {72, 72, kColumnFloat},
    {73, 73, kColumnInt},
    {74, 85, kColumnFloat},
    {86, 89, kColumnInt},
    {90, 90, kColumnString},
    {91, 96, kColumnInt},
    {97, 105, kColumnFloat},
    {106, 106, kColumnInt},
    {107, 115, kColumnFloat},
    {116, 116, kColumnInt},
    {117, 125, kColumnFloat},
    {126, 126, kColumnInt},
    {127, 135, kColumnFloat},
    {136, 136, kColumnInt},
    {137, 145, kColumnFloat},
    {146, 146, kColumnInt},
    {147, 201, kColumnFloat},
    {202, 204, kColumnInt},
    {205, 208, kColumnFloat},
    {209, 214, kColumnInt},
    {215, 215, kColumnString},
    {216, 216, kColumnInt},
    {217, 219, kColumnFloat},
    {220, 220, kColumnInt},
    {221, 222, kColumnFloat},
    {223, 231, kColumnInt},
    {232, 234, kColumnFloat},
    {235, 251, kColumnInt},
};
}  // namespace

CExcelGun::CExcelGun(int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage) {
  LoadExcelTable(this, loadMode, path, packagePath, openPackage);
  ParseColumnRanges(this, kColumns, sizeof(kColumns) / sizeof(kColumns[0]));
}

CExcelGun::~CExcelGun() = default;
