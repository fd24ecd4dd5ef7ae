/*
 * The base constructor loads the rows, then ids are parsed as integers and both texts as wide
 * text.
 */
#include "GameSystem/src/text/CExcelString.h"

CExcelString::CExcelString(int loadMode, const char* path, const char* packagePath)
    : CLanguageTableBase(loadMode, path, packagePath) {
  ParseIntColumn(0);
  ParseWStringColumn(1);
  ParseWStringColumn(2);
}

CExcelString::~CExcelString() = default;
