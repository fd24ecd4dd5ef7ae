#pragma once
// "Drop.txt": the items that can drop in a battle, with their drop weights.
#include "GameSystem/src/tables/CTableBase.h"

class CExcelDropItem : public CTableBase {
 public:
  // loadMode 0: the file at path; 1: the entry named path of openPackage or,
  // when that is null, of the zip file at packagePath. A failed load leaves
  // the table empty.
  CExcelDropItem(int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage = nullptr);
  ~CExcelDropItem() override;
};
