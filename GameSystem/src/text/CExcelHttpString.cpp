/*
 * The base constructor loads the rows before columns 0 and 1 are parsed as integers, 2 to 4 as
 * wide text.
 */
#include "GameSystem/src/text/CExcelHttpString.h"

CExcelHttpString::CExcelHttpString(int loadMode, const char* path, const char* packagePath)
    : CLanguageTableBase(loadMode, path, packagePath) {
  ParseIntColumn(0);
  ParseIntColumn(1);
  ParseWStringColumn(2);
  ParseWStringColumn(3);
  ParseWStringColumn(4);
}

CExcelHttpString::~CExcelHttpString() = default;
