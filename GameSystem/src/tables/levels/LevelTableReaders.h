#pragma once
// Row reader and per-level look-ups of "LevelTable.txt".
#include <cstdint>
#include <string>

#include "GameSystem/src/tables/levels/SLevelInfoDesc.h"

class CLanguageText;
class CTableMng;

constexpr const char* kLevelTableName = "LevelTable.txt";

// kTableFail (nothing written) for a negative id, a missing table or an
// id without a row.
int32_t FillLevelInfoDesc(const CTableMng* tables, int levelId, SLevelInfoDesc* desc);
// Row 1, the table's defaults row, for callers that want it on purpose.
int32_t FillDefaultLevelInfoDesc(const CTableMng* tables, SLevelInfoDesc* desc);

// Column 5; null for a negative id or a missing table.
const char* GetLevelDesignFile(const CTableMng* tables, int levelId);
// The localised name (column 6) and description (column 7) in UTF-8,
// "UnknownText" when the language has no such text; empty for a negative id
// or a missing table.
std::string GetLevelNameText(const CTableMng* tables, const CLanguageText& language, int levelId);
std::string GetLevelDescText(const CTableMng* tables, const CLanguageText& language, int levelId);
// Column 8; 0 for a negative id or a missing table.
int32_t GetLevelIconID(const CTableMng* tables, int levelId);
// Columns 3 and 13; -1 for a negative id or a missing table.
int32_t GetLevelGameMode(const CTableMng* tables, int levelId);
int32_t GetLevelCompetitionMode(const CTableMng* tables, int levelId);
// Id of the first row whose design file has the same name hash; -1 when none.
int32_t GetLevelIdByDesignFile(const CTableMng* tables, const char* designFile);
