#pragma once
// What the CExcel tables and their row readers share beyond TableLoading.h:
// loading from an open package, and finding a table without a manager.
#include "GameSystem/src/CTableBase.h"
#include "GameSystem/src/CTableMng.h"

// loadMode 0: the file at path. 1: the entry named path of the open package
// or, when none is open, of the zip file at packagePath. A failed load leaves
// the table empty.
void LoadExcelTable(CTableBase* table, int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage);

// The named table; null without a manager too.
inline const CTableBase* FindTable(const CTableMng* tables, const char* name) {
  return tables != nullptr ? tables->GetTable(name) : nullptr;
}
