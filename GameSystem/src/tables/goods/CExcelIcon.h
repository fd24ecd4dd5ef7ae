#pragma once
// The picture file of every icon id ("Icon.txt"): 0 id, 2 file name,
// 3 extension, 4 a third text, 5 to 13 integers.
#include "GameSystem/src/tables/CTableBase.h"

class CExcelIcon : public CTableBase {
 public:
  // loadMode 0: the file at path; 1: the entry named path of openPackage or,
  // when that is null, of the zip file at packagePath. A failed load leaves
  // the table empty.
  CExcelIcon(int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage = nullptr);
  ~CExcelIcon() override;
};
