#pragma once
// What a level asks for its ratings ("Level_accomplished_condition.txt"),
// read by name through the key lookups: integer columns 0, 2 to 4 and 6 to
// 11, float column 5.
#include "GameSystem/src/tables/CTableBase.h"

class CExcel_Level_Accomplished_Condition : public CTableBase {
 public:
  // loadMode 0: the file at path; 1: the entry named path of openPackage or,
  // when that is null, of the zip file at packagePath. A failed load leaves
  // the table empty.
  CExcel_Level_Accomplished_Condition(int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage = nullptr);
  ~CExcel_Level_Accomplished_Condition() override;
};
