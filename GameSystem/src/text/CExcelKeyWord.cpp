/*
 * Loads the rows from a file or, for any nonzero loadMode, a package, then parses both columns.
 */
#include "GameSystem/src/text/CExcelKeyWord.h"

CExcelKeyWord::CExcelKeyWord(int loadMode, const char* path, const char* packagePath) {
  if (loadMode == 0)
    LoadFromFile(path);
  else
    LoadFromZip(packagePath, path);
  ParseIntColumn(0);
  ParseStringColumn(1);
}

CExcelKeyWord::~CExcelKeyWord() = default;
