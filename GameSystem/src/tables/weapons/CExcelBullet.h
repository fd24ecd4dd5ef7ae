#pragma once
// "Bullet.txt": the bullet kinds that guns fire, keyed by bullet id.
#include "GameSystem/src/tables/CTableBase.h"

class CExcelBullet : public CTableBase {
 public:
  // loadMode 0: the file at path; 1: the entry named path of openPackage or,
  // when that is null, of the zip file at packagePath. A failed load leaves
  // the table empty.
  CExcelBullet(int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage = nullptr);
  ~CExcelBullet() override;
};
