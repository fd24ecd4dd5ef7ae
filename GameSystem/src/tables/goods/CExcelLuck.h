#pragma once
// Luck draws ("Luck.txt"), read by name through the key lookups: integer
// columns 0 and 2 to 14.
#include "GameSystem/src/tables/CTableBase.h"

class CExcelLuck : public CTableBase {
 public:
  // loadMode 0: the file at path; 1: the entry named path of openPackage or,
  // when that is null, of the zip file at packagePath. A failed load leaves
  // the table empty.
  CExcelLuck(int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage = nullptr);
  ~CExcelLuck() override;
};
