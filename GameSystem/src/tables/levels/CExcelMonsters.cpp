/*
 * Loads the monster rows and then converts their cells to integers, floats or text, one column
 * range at a time.
 */
#include "GameSystem/src/tables/levels/CExcelMonsters.h"

#include "GameSystem/src/tables/ExcelTableSetup.h"
#include "GameSystem/src/tables/TableLoading.h"

namespace {
// The ranges run without a gap from column 2 to 85, so column 1 is the only one left out. A range
// covers both its ends: {7, 9, kColumnFloat} makes 7, 8 and 9 floats. A column inserted in the
// table moves the later ones, and the ranges behind it must move with them.
const STableColumnRange kColumns[] = {
    {0, 0, kColumnInt},      {2, 2, kColumnString},   {3, 4, kColumnInt},     {5, 5, kColumnFloat},
    {6, 6, kColumnInt},      {7, 9, kColumnFloat},    {10, 10, kColumnInt},   {11, 16, kColumnFloat},
    {17, 19, kColumnInt},    {20, 20, kColumnString}, {21, 21, kColumnInt},   {22, 22, kColumnString},
    {23, 23, kColumnInt},    {24, 24, kColumnString}, {25, 27, kColumnInt},   {28, 28, kColumnString},
    {29, 30, kColumnInt},    {31, 33, kColumnString}, {34, 34, kColumnInt},   {35, 35, kColumnString},
    {36, 36, kColumnInt},    {37, 37, kColumnString}, {38, 38, kColumnInt},   {39, 40, kColumnString},
    {41, 41, kColumnInt},    {42, 42, kColumnString}, {43, 43, kColumnInt},   {44, 44, kColumnString},
    {45, 45, kColumnInt},    {46, 49, kColumnString}, {50, 51, kColumnFloat}, {52, 52, kColumnString},
    {53, 54, kColumnFloat},  {55, 55, kColumnInt},    {56, 58, kColumnFloat}, {59, 60, kColumnString},
    {61, 65, kColumnInt},    {66, 70, kColumnFloat},  {71, 72, kColumnInt},   {73, 73, kColumnFloat},
    {74, 74, kColumnString}, {75, 76, kColumnFloat},  {77, 77, kColumnInt},   {78, 78, kColumnFloat},
    {79, 80, kColumnInt},    {81, 81, kColumnFloat},  {82, 85, kColumnInt},
};
}  // namespace

CExcelMonsters::CExcelMonsters(int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage) {
  LoadExcelTable(this, loadMode, path, packagePath, openPackage);
  // Must follow the load, which supplies the cells. After a failed load it runs over an empty
  // table.
  ParseColumnRanges(this, kColumns, sizeof kColumns / sizeof kColumns[0]);
}

CExcelMonsters::~CExcelMonsters() = default;
