#pragma once
// Kill-streak strikes ("ComboStrike.txt"), read by name through the key
// lookups: integer columns 0, 2 to 6, 9 and 10, float columns 7 and 8.
#include "GameSystem/src/tables/CTableBase.h"

class CExcelComboStrike : public CTableBase {
 public:
  // loadMode 0: the file at path; 1: the entry named path of openPackage or,
  // when that is null, of the zip file at packagePath. A failed load leaves
  // the table empty.
  CExcelComboStrike(int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage = nullptr);
  ~CExcelComboStrike() override;
};
