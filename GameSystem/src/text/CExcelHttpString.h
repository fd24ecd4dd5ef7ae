#pragma once
// A language's texts for server result codes: 0 number, 1 result code, 2 and 3 texts, 4 text shown. Row 0 is a heading row.
#include "GameSystem/src/text/CLanguageTableBase.h"

class CExcelHttpString : public CLanguageTableBase {
 public:
  // loadMode 0: the file at path; 1: the entry named path of the package
  // file at packagePath. A failed load leaves the table empty.
  CExcelHttpString(int loadMode, const char* path, const char* packagePath);
  ~CExcelHttpString() override;
};
