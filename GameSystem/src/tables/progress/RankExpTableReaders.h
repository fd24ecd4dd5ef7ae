#pragma once
// Player ranks over 64-bit experience totals, from "RankExp.txt". maxRank is
// the "n_PlayerMaxRankLevel" setting.
#include <cstdint>

#include "GameSystem/src/tables/progress/SRankExpDesc.h"

class CTableMng;

constexpr const char* kRankExpTableName = "RankExp.txt";

// kTableInvalidArgument for rank -1 or a rank without a row; kTableFail
// when the table is not loaded.
int32_t FillRankExpDesc(const CTableMng* tables, int rank, SRankExpDesc* desc);
// The rank the experience reaches, clamped to 1..maxRank; 0 without the table.
int32_t GetRankByExp(const CTableMng* tables, int64_t experience, int maxRank);
// Experience gathered inside the current rank; the last rank's full bar once
// every rank up to maxRank is passed.
int64_t GetExpIntoRank(const CTableMng* tables, int64_t experience, int maxRank);
// Experience from rank to the next one (the last rank's own at maxRank); at
// least 1, so callers may divide by it.
int32_t GetRankExpNeeded(const CTableMng* tables, int rank, int maxRank);
