#pragma once
// Carried items ("Item.txt"): 0 id, 3 item type, 5 icon id, 6 passive-skill type,
// 7 passive-skill grant mode, 9 dummy id, 10 and 11 passive-skill values.
#include "GameSystem/src/tables/CTableBase.h"

class CExcelItem : public CTableBase {
 public:
  // loadMode 0: the file at path; 1: the entry named path of openPackage or,
  // when that is null, of the zip file at packagePath. A failed load leaves
  // the table empty.
  CExcelItem(int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage = nullptr);
  ~CExcelItem() override;
};
