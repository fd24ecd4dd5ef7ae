#pragma once
// A language's texts under label keys: 0 number, 1 label key (UTF-8), 2 text, 3 text shown.
#include "GameSystem/src/text/CLanguageTableBase.h"

class CExcelLabelString : public CLanguageTableBase {
 public:
  // loadMode 0: the file at path; 1: the entry named path of the package
  // file at packagePath. A failed load leaves the table empty.
  CExcelLabelString(int loadMode, const char* path, const char* packagePath);
  ~CExcelLabelString() override;
};
