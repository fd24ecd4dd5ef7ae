#pragma once
// Main and daily quests ("QuestMain.txt", "QuestDaily.txt"); SQuestDesc names
// the columns.
#include "GameSystem/src/tables/CTableBase.h"

class CExcelQuest : public CTableBase {
 public:
  // loadMode 0: the file at path; 1: the entry named path of openPackage or,
  // when that is null, of the zip file at packagePath. A failed load leaves
  // the table empty.
  CExcelQuest(int loadMode, const char* path, const char* packagePath, ZZIP_DIR* openPackage = nullptr);
  ~CExcelQuest() override;
};
