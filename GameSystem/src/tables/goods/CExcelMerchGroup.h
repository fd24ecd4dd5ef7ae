#pragma once
// Groups of merchandise ("MerchandiseGroup.txt"), read by name through the
// key lookups: integer columns 0 and 3 to 21, column 2 as UTF-8 text.
#include "GameSystem/src/tables/CTableBase.h"

class CExcelMerchGroup : public CTableBase {
 public:
  // loadMode 0: the file at path; 1: the entry named path of openPackage or,
  // when that is null, of the zip file at packagePath. A failed load leaves
  // the table empty.
  CExcelMerchGroup(int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage = nullptr);
  ~CExcelMerchGroup() override;
};
