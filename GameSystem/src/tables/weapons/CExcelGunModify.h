#pragma once
// "GunModify.txt": the three modification part slots of each gun, keyed by gun id.
#include "GameSystem/src/tables/CTableBase.h"

class CExcelGunModify : public CTableBase {
 public:
  // loadMode 0: the file at path; 1: the entry named path of openPackage or,
  // when that is null, of the zip file at packagePath. A failed load leaves
  // the table empty.
  CExcelGunModify(int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage = nullptr);
  ~CExcelGunModify() override;
};
