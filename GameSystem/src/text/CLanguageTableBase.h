#pragma once
// What the language tables share: loading from a file (with the success or
// failure line in the log) or from a package entry.
#include "GameSystem/src/tables/CTableBase.h"

class CLanguageTableBase : public CTableBase {
 protected:
  // loadMode 0: the file at path; 1: the entry named path of the package
  // file at packagePath. A failed load leaves the table empty.
  CLanguageTableBase(int loadMode, const char* path, const char* packagePath);
};
