#pragma once
// Every good that can be sold or awarded ("Merchandise.txt"); SMerchandiseDesc
// names the columns. Column 1 is never read.
#include "GameSystem/src/tables/CTableBase.h"

class CExcelMerchandise : public CTableBase {
 public:
  // loadMode 0: the file at path; 1: the entry named path of openPackage or,
  // when that is null, of the zip file at packagePath. A failed load leaves
  // the table empty.
  CExcelMerchandise(int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage = nullptr);
  ~CExcelMerchandise() override;
};
