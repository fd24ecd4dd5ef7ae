#pragma once
// Row readers of "Achievement.txt" and "DefKeyMap.txt". Both compare column 0
// of the row the manager answers with the id: an id without a row answers
// with row 1, so the comparison is what notices it.
#include <cstdint>

#include "GameSystem/src/tables/progress/SAchievementDesc.h"
#include "GameSystem/src/tables/progress/SDefKeyMapDesc.h"

class CTableMng;

constexpr const char* kAchievementTableName = "Achievement.txt";
constexpr const char* kDefKeyMapTableName = "DefKeyMap.txt";

// kTableInvalidArgument for id -1; kTableFail when the table is not loaded
// or holds no row of the id (the record is then left as it was).
int32_t FillAchievementDesc(const CTableMng* tables, int achievementId, SAchievementDesc* desc);
// kTableFail when the table is not loaded or holds no row of the id (nothing
// written); else the id and seven entries, entry k taking columns 4k + 2,
// 4k + 4, 4k + 3 and 4k + 5 in that order.
int32_t FillDefKeyMapDesc(const CTableMng* tables, int controlSetId, SDefKeyMapDesc* desc);
