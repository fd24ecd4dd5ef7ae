#pragma once
// One row per playable level ("LevelTable.txt"); SLevelInfoDesc names the columns.
#include "GameSystem/src/tables/CTableBase.h"

class CExcelLevel : public CTableBase {
 public:
  // loadMode 0: the file at path; 1: the entry named path of openPackage or,
  // when that is null, of the zip file at packagePath. A failed load leaves
  // the table empty.
  CExcelLevel(int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage = nullptr);
  ~CExcelLevel() override;
};
