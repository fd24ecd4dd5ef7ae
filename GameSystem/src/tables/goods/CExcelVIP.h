#pragma once
// VIP levels and their privileges ("vip.txt"); SVIPDesc names the columns.
// Columns 19, 21, 22 and 24 stay unconverted text.
#include "GameSystem/src/tables/CTableBase.h"

class CExcelVIP : public CTableBase {
 public:
  // loadMode 0: the file at path; 1: the entry named path of openPackage or,
  // when that is null, of the zip file at packagePath. A failed load leaves
  // the table empty.
  CExcelVIP(int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage = nullptr);
  ~CExcelVIP() override;
};
