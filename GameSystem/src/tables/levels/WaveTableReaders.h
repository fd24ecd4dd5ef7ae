#pragma once
// Row reader of a level's wave table and the monster kinds it needs.
#include <cstdint>
#include <map>

#include "GameSystem/src/tables/levels/SLevelWaveDesc.h"

class CTableMng;
class IDebugConsole;

constexpr int kMaxZombieGenerators = 4;

// Fills the record from the wave's row of the named table; values out of
// range are reported on the console and clamped without failing. Generator
// sizes are clamped to 1..maxLivingCharacters (the "n_MaxNumLivingCharactors"
// setting). kTableFail for a negative id or when no such table is loaded.
int32_t FillLevelWaveDesc(const CTableMng* tables, int waveId, SLevelWaveDesc* desc, const char* waveTableName,
                          int maxLivingCharacters, IDebugConsole* console = nullptr);
// Clears kinds, then sets kinds[id / 10] = id / 10 for every positive monster
// id of every wave with a non-zero id.
void CollectWaveMonsterKinds(const CTableMng* tables, const char* waveTableName, std::map<int, int>* kinds);
