#pragma once
// What the CExcel tables share beyond TableLoading.h: loading from an open
// package. It knows no manager, so the manager can include every table.
#include "GameSystem/src/tables/CTableBase.h"

// loadMode 0: the file at path. 1: the entry named path of the open package
// or, when none is open, of the zip file at packagePath. A failed load leaves
// the table empty.
void LoadExcelTable(CTableBase* table, int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage);
