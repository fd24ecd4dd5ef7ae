#pragma once
// The achievements ("Achievement.txt"): 0 id, 2 an integer, 3 a UTF-8 text,
// 4 target count, 5 points, 6 to 9 credits, pop, coins and experience
// rewards, 10 name text id, 11 description text id, 12 icon id.
#include "GameSystem/src/tables/CTableBase.h"

class CExcelAchievement : public CTableBase {
 public:
  // loadMode 0: the file at path; 1: the entry named path of openPackage or,
  // when that is null, of the zip file at packagePath. A failed load leaves
  // the table empty.
  CExcelAchievement(int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage = nullptr);
  ~CExcelAchievement() override;
};
