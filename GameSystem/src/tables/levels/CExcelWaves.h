#pragma once
// One level's waves, one row per wave; SLevelWaveDesc names the columns.
// Column 1 is never read.
#include "GameSystem/src/tables/CTableBase.h"

class CExcelWaves : public CTableBase {
 public:
  // loadMode 0: the file at path; 1: the entry named path of openPackage or,
  // when that is null, of the zip file at packagePath. A failed load leaves
  // the table empty.
  CExcelWaves(int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage = nullptr);
  ~CExcelWaves() override;
};
