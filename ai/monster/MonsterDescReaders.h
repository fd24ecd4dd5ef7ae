#pragma once
// The row reader of "Monsters.txt" and two single-cell look-ups. A compound
// monster id is a description id × 10 + a sub-level 0 to 9.
#include <cstdint>

#include "ai/monster/SMonsterDesc.h"

class CTableMng;

constexpr int32_t kMaxMonsterSubLevel = 9;

// Fills desc from the row of id: 0x80004005 with desc unchanged for an id
// below 1, a missing table or an id without a row.
int32_t FillMonsterDesc(const CTableMng* tables, int32_t id, SMonsterDesc* desc);
// Column 4; -1 for an id below 1, a missing table or row.
int32_t GetMonsterTypeById(const CTableMng* tables, int32_t id);
// Column 55; 0 for an id below 1, a missing table or row.
int32_t GetMonsterScore(const CTableMng* tables, int32_t id);
// id / 10 and id % 10; false (nothing written) when the sub-level would not
// be 0 to 9 (a negative compound id).
bool SplitMonsterId(int32_t compoundId, int32_t* id, int32_t* subLevel);
