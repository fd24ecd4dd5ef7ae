#pragma once
// Words kept out of player-written text: 0 number, 1 forbidden word (UTF-8). Row 0 is a heading row.
#include "GameSystem/src/tables/CTableBase.h"

class CExcelKeyWord : public CTableBase {
 public:
  // loadMode 0: the file at path; 1: the entry named path of the package
  // file at packagePath. A failed load leaves the table empty.
  CExcelKeyWord(int loadMode, const char* path, const char* packagePath);
  ~CExcelKeyWord() override;
};
