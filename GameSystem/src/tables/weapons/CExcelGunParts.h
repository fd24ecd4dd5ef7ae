#pragma once
// "GunParts.txt": one row per gun modification part, keyed by part id.
#include "GameSystem/src/tables/CTableBase.h"

class CExcelGunParts : public CTableBase {
 public:
  // loadMode 0: the file at path; 1: the entry named path of openPackage or,
  // when that is null, of the zip file at packagePath. A failed load leaves
  // the table empty.
  CExcelGunParts(int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage = nullptr);
  ~CExcelGunParts() override;
};
