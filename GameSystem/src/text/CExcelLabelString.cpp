/*
 * The base constructor loads the rows; the key column is then parsed as a byte string, both texts
 * as wide text.
 */
#include "GameSystem/src/text/CExcelLabelString.h"

CExcelLabelString::CExcelLabelString(int loadMode, const char* path, const char* packagePath)
    : CLanguageTableBase(loadMode, path, packagePath) {
  ParseIntColumn(0);
  ParseStringColumn(1);
  ParseWStringColumn(2);
  ParseWStringColumn(3);
}

CExcelLabelString::~CExcelLabelString() = default;
