#pragma once
// A language's numbered texts: 0 text id, 1 text, 2 second text (only "zh_TW" uses it).
#include "GameSystem/src/text/CLanguageTableBase.h"

class CExcelString : public CLanguageTableBase {
 public:
  // loadMode 0: the file at path; 1: the entry named path of the package
  // file at packagePath. A failed load leaves the table empty.
  CExcelString(int loadMode, const char* path, const char* packagePath);
  ~CExcelString() override;
};
