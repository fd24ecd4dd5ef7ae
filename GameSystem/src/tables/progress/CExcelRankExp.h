#pragma once
// Experience per player rank ("RankExp.txt"): 0 rank, 2 and 3 integers, 4 the
// experience needed to reach the rank from the one before.
#include "GameSystem/src/tables/CTableBase.h"

class CExcelRankExp : public CTableBase {
 public:
  // loadMode 0: the file at path; 1: the entry named path of openPackage or,
  // when that is null, of the zip file at packagePath. A failed load leaves
  // the table empty.
  CExcelRankExp(int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage = nullptr);
  ~CExcelRankExp() override;
};
