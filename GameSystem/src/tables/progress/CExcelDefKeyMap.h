#pragma once
// The default game-controller assignments ("DefKeyMap.txt"), one row per
// control set: 0 control-set id, 2 to 29 seven groups of four integers.
#include "GameSystem/src/tables/CTableBase.h"

class CExcelDefKeyMap : public CTableBase {
 public:
  // loadMode 0: the file at path; 1: the entry named path of openPackage or,
  // when that is null, of the zip file at packagePath. A failed load leaves
  // the table empty.
  CExcelDefKeyMap(int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage = nullptr);
  ~CExcelDefKeyMap() override;
};
