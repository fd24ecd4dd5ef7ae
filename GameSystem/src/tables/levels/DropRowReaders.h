#pragma once
// Row reader and weighted rolls of "Drop.txt". Chances are in thousandths;
// the alternative flag picks the weight column (7 when set, else 6).
#include <cstdint>
#include <vector>

#include "GameSystem/src/tables/TableStatus.h"

class CTableMng;
namespace Engine {
class IRandomSource;
}  // namespace Engine
struct SDropItemDesc;
struct SDropRollSettings;

// kTableInvalidArgument for id -1 and when no row has the id; kTableFail
// without the table. A type outside 0 to 9 is logged and stored as -1.
int32_t FillDropItemDesc(const CTableMng* tables, int32_t dropId, SDropItemDesc* desc);

// A coin pack (type 0) picked by weight, kept when the coin chance (scaled
// by the pack's ratio for ids 1 to 3) succeeds; else -1.
int32_t RollWeightedDrop(const CTableMng* tables, const SDropRollSettings& settings, Engine::IRandomSource* random,
                         int alternative);
// The first row of type 1 when its weight, taken as a chance, succeeds;
// else -1.
int32_t RollTypeOneDrop(const CTableMng* tables, Engine::IRandomSource* random, int alternative);
// A row of type 2 to 6 picked by weight after the other-item chance
// succeeds; else -1.
int32_t RollOtherDrop(const CTableMng* tables, const SDropRollSettings& settings, Engine::IRandomSource* random,
                      int alternative);
// The first weapon row (type 8) whose value column names the gun; -1 when
// none does or without the table.
int32_t FindWeaponDropId(const CTableMng* tables, int32_t gunId);
// Clears ids, then appends the id of every row with a nonzero id and a type
// other than 8 (weapons), in table order.
void CollectDropIds(const CTableMng* tables, std::vector<int32_t>* ids);
