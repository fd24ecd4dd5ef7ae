#pragma once
// Objects a level asks to defend or destroy ("TaskObject.txt"); STaskObjDesc
// names the columns.
#include "GameSystem/src/tables/CTableBase.h"

class CExcelTaskObj : public CTableBase {
 public:
  // loadMode 0: the file at path; 1: the entry named path of openPackage or,
  // when that is null, of the zip file at packagePath. A failed load leaves
  // the table empty.
  CExcelTaskObj(int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage = nullptr);
  ~CExcelTaskObj() override;
};
