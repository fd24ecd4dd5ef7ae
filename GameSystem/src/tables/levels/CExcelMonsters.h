#pragma once
// The monster kinds ("Monsters.txt", 86 columns); the monster code reads the
// rows, the licence look-up column 4. Column 1 is never read.
#include "GameSystem/src/tables/CTableBase.h"

class CExcelMonsters : public CTableBase {
 public:
  // loadMode 0: the file at path; 1: the entry named path of openPackage or,
  // when that is null, of the zip file at packagePath. A failed load leaves
  // the table empty.
  CExcelMonsters(int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage = nullptr);
  ~CExcelMonsters() override;
};
