/*
 * Reads one wave of a level, with its zombie generators, from the wave table named by the caller,
 * and collects the monster kinds that a whole table mentions. Both walk the same column layout,
 * given by the constants below. The wave reader repairs bad values and reports them instead of
 * failing, so a success code does not mean that the row was free of errors.
 */
#include "GameSystem/src/tables/levels/WaveTableReaders.h"

#include <algorithm>
#include <cstdio>

#include "GameSystem/src/tables/CTableBase.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/TableLookup.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "GameSystem/src/tables/TableStatus.h"

namespace {

// Generator g starts at column 8 + 11 * g, that is 8, 19, 30 and 41. The fourth ends at column 51,
// just before kLastValueColumn, so a fifth would overlap it.
constexpr int kFirstGeneratorColumn = 8;
constexpr int kGeneratorColumns = 11;
constexpr int kZombieIdOffset = 5;
constexpr int kZombieIdCount = 4;
constexpr int kLastValueColumn = 52;

// Needs low <= high; otherwise the result is high whatever the value.
int ClampInt(int value, int low, int high) { return std::min(std::max(value, low), high); }

}  // namespace

int32_t FillLevelWaveDesc(const CTableMng* tables, int waveId, SLevelWaveDesc* desc, const char* waveTableName,
                          int maxLivingCharacters, IDebugConsole* console) {
  if (waveId < 0 || desc == nullptr || waveTableName == nullptr || FindTable(tables, waveTableName) == nullptr)
    return kTableFail;
  const uint32_t key = static_cast<uint32_t>(waveId);
  auto readInt = [&](int col) { return tables->GetIntByKey(waveTableName, 0, key, col); };
  auto report = [&](const char* field, int value) {
    ConsolePrintf(console, 1, "Error: FillLevelWaveDesc(), read a invalid %s(=%d) for WaveID=%d in Level=%s\n", field,
                  value, waveId, waveTableName);
  };

  // An id without a row is not refused: row 1 answers, and this field then shows that row's id.
  desc->m_nWaveId = readInt(0);
  desc->m_eMissionType = readInt(2);
  if (desc->m_eMissionType < 0 || desc->m_eMissionType > 2) {
    report("eMissionType", desc->m_eMissionType);
    // Falls back to 0 and not to the nearest limit, so a 7 becomes 0 and not 2.
    desc->m_eMissionType = 0;
  }
  desc->m_nMissionValue0 = readInt(3);
  desc->m_nMissionValue1 = readInt(4);
  desc->m_nNextWaveId = readInt(5);
  desc->m_fScaleFactor = tables->GetFloatByKey(waveTableName, 0, key, 6);

  int count = readInt(7);
  if (count < 1 || count > kMaxZombieGenerators) {
    report("nNumOfZombieGenerator", count);
    // A count of 0 becomes 1 and a 6 becomes 4, so the wave has at least one generator and the
    // columns read stay inside the layout.
    count = ClampInt(count, 1, kMaxZombieGenerators);
  }
  // In a reused record the surviving elements keep their old contents, so the loop has to set
  // every field of each generator.
  desc->m_Generators.resize(static_cast<size_t>(count));

  // A limit below 1 from a missing setting still lets each generator keep one.
  const int maxZombies = std::max(maxLivingCharacters, 1);
  for (int g = 0; g < count; ++g) {
    SZombieGeneratorDesc& gen = desc->m_Generators[static_cast<size_t>(g)];
    const int c = kFirstGeneratorColumn + kGeneratorColumns * g;
    char field[64];

    gen.m_eStartConditionType = readInt(c);
    if (gen.m_eStartConditionType < 0 || gen.m_eStartConditionType > 3) {
      std::snprintf(field, sizeof field, "ZG%d_eStartConditionType", g);
      report(field, gen.m_eStartConditionType);
      gen.m_eStartConditionType = ClampInt(gen.m_eStartConditionType, 0, 3);
    }
    gen.m_nStartConditionValue = readInt(c + 1);
    gen.m_nMaxNumZombies = readInt(c + 2);
    if (gen.m_nMaxNumZombies < 1 || gen.m_nMaxNumZombies > maxZombies) {
      std::snprintf(field, sizeof field, "ZG%d_nMaxNumZombies", g);
      report(field, gen.m_nMaxNumZombies);
      // With a limit of 10, a cell of 25 is stored as 10 and a 0 as 1.
      gen.m_nMaxNumZombies = ClampInt(gen.m_nMaxNumZombies, 1, maxZombies);
    }
    gen.m_fValue = tables->GetFloatByKey(waveTableName, 0, key, c + 3);
    gen.m_nValue = readInt(c + 4);
    // Without this, a reused record would add the new ids to those of the wave before.
    gen.m_ZombieIds.clear();
    for (int z = 0; z < kZombieIdCount; ++z) {
      const int id = readInt(c + kZombieIdOffset + z);
      // Cells that are not positive leave no gap: 31, 0, 42, -1 gives {31, 42}, so an index in the
      // list is not a column offset.
      if (id > 0) gen.m_ZombieIds.push_back(id);
    }
    // Only reported. The generator stays in the wave with an empty list, so users of the record
    // must expect one.
    if (gen.m_ZombieIds.empty()) {
      ConsolePrintf(console, 1,
                    "Error: FillLevelWaveDesc(), read a invalid ZG%d_nZombieID0 - ID3, At least one should be valid "
                    "for WaveID=%d in Level=%s\n",
                    g, waveId, waveTableName);
    }
    gen.m_nValue2 = readInt(c + 9);
    gen.m_nWayPointStrategy = readInt(c + 10);
    if (gen.m_nWayPointStrategy < 0 || gen.m_nWayPointStrategy > 4) {
      std::snprintf(field, sizeof field, "ZG%d_nWayPointStrategy", g);
      report(field, gen.m_nWayPointStrategy);
      gen.m_nWayPointStrategy = ClampInt(gen.m_nWayPointStrategy, 0, 4);
    }
  }

  const int last = readInt(kLastValueColumn);
  if (last > 0) desc->m_nLastValue = last;
  return kTableOk;
}

void CollectWaveMonsterKinds(const CTableMng* tables, const char* waveTableName, std::map<int, int>* kinds) {
  if (kinds == nullptr) return;
  // Cleared before the table is looked up, so a missing table leaves an empty map and not the
  // kinds of an earlier call.
  kinds->clear();
  if (waveTableName == nullptr) return;
  const CTableBase* table = FindTable(tables, waveTableName);
  if (table == nullptr) return;
  for (int row = 0; row < table->GetRowCount(); ++row) {
    if (table->GetInt(row, 0) == 0) continue;
    // Visits all four column groups whatever count column 7 gives, so ids in unused groups are
    // collected too.
    for (int g = 0; g < kMaxZombieGenerators; ++g) {
      // The id columns start at 13, 24, 35 and 46 for the four generators.
      const int first = kFirstGeneratorColumn + kGeneratorColumns * g + kZombieIdOffset;
      for (int col = first; col < first + kZombieIdCount; ++col) {
        const int id = table->GetInt(row, col);
        // Integer division drops the last digit: 120 and 127 both give kind 12, which is stored
        // once.
        if (id > 0) (*kinds)[id / 10] = id / 10;
      }
    }
  }
}
