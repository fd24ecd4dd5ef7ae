#pragma once
// "GunData.txt": one row per gun (252 columns); row 0 is a heading row, row 1 the defaults.
#include "GameSystem/src/tables/CTableBase.h"

class CExcelGun : public CTableBase {
 public:
  // loadMode 0: the file at path; 1: the entry named path of openPackage or,
  // when that is null, of the zip file at packagePath. A failed load leaves
  // the table empty.
  CExcelGun(int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage = nullptr);
  ~CExcelGun() override;
};
