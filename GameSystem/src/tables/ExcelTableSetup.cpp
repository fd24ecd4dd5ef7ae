/*
 * Picks the table's loader from the mode; the result is not passed on, so callers see a failed
 * load only as an empty table.
 */
#include "GameSystem/src/tables/ExcelTableSetup.h"

void LoadExcelTable(CTableBase* table, int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage) {
  if (loadMode == 0)
    table->LoadFromFile(path);
  else if (openPackage != nullptr)
    table->LoadFromZip(openPackage, path);
  else
    table->LoadFromZip(packagePath, path);
}
