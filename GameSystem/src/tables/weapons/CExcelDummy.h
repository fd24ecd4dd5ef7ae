#pragma once
// "DummyData.txt": physics descriptions of thrown and physics objects.
#include "GameSystem/src/tables/CTableBase.h"

class CExcelDummy : public CTableBase {
 public:
  // loadMode 0: the file at path; 1: the entry named path of openPackage or,
  // when that is null, of the zip file at packagePath. A failed load leaves
  // the table empty.
  CExcelDummy(int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage = nullptr);
  ~CExcelDummy() override;
};
