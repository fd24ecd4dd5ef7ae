#pragma once
// Row reader of "QuestMain.txt" and "QuestDaily.txt". Status codes:
// TableStatus.h.
#include <cstdint>

#include "GameSystem/src/tables/progress/SQuestDesc.h"

class CTableMng;
class IDebugConsole;

constexpr const char* kQuestMainTableName = "QuestMain.txt";
constexpr const char* kQuestDailyTableName = "QuestDaily.txt";

// list 0 reads the main quests, 1 the daily ones. kTableInvalidArgument for
// id -1; kTableFail for another list, without the table or when no row has
// the id (nothing written). A goal type outside 0 to 802 is stored as 0 and
// reported on the console.
int32_t FillQuestDesc(const CTableMng* tables, int questId, SQuestDesc* desc, int list,
                      IDebugConsole* console = nullptr);
