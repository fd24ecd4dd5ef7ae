/*
 * Reads single drop records, lists drop ids and makes the random rolls on the drop table. A
 * weighted roll builds running weight totals per id, draws a point and takes the first id whose
 * total reaches it; a separate chance roll decides whether anything drops. The coin roll picks
 * first, because its chance depends on the pack, while the other-item roll settles the chance
 * first. That order also fixes how many numbers each roll takes from the random source.
 */
#include "GameSystem/src/tables/levels/DropRowReaders.h"

#include <algorithm>
#include <map>

#include "GameSystem/src/tables/CTableBase.h"
#include "GameSystem/src/tables/CTableKeyRow.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "VoEngine/src/core/VoRandomSource.h"
#include "GameSystem/src/tables/levels/SDropItemDesc.h"
#include "GameSystem/src/tables/levels/SDropRollSettings.h"
#include "VoEngine/src/core/VoLog.h"

namespace {

const char kDropTable[] = "Drop.txt";

enum { kIdCol = 0, kTypeCol = 4, kWeightCol = 6, kAltWeightCol = 7, kValueCol = 8 };
enum { kTypeCoins = 0, kTypeOne = 1, kTypeOtherFirst = 2, kTypeOtherLast = 6, kTypeWeapon = 8, kTypeLast = 9 };

constexpr double kRandScale = 1.0 / 2147483648.0;  // 2^-31

// Running totals under each drop id; 64-bit so that many large weights
// cannot wrap.
using WeightMap = std::map<int32_t, int64_t>;

int WeightColumn(int alternative) { return alternative != 0 ? kAltWeightCol : kWeightCol; }

// The rows with a nonzero id, a type in [firstType, lastType] and a nonzero
// weight, their weights summed in table order.
int64_t BuildWeightMap(const CTableBase* table, int firstType, int lastType, int alternative, WeightMap* totals) {
  int64_t running = 0;
  for (int row = 0; row < table->GetRowCount(); ++row) {
    const int32_t id = table->GetInt(row, kIdCol);
    const int32_t type = table->GetInt(row, kTypeCol);
    const int32_t weight = table->GetInt(row, WeightColumn(alternative));
    if (id == 0 || type < firstType || type > lastType || weight == 0) continue;
    // Weights 10, 0 and 30 for ids 1, 2 and 3 store 10 under id 1 and 40 under id 3, and return
    // 40. A repeated id keeps its last total. PickByWeight walks by id, so the shares follow the
    // weights when ids ascend in table order.
    running += weight;
    (*totals)[id] = running;
  }
  return running;
}

// The first id (ascending) whose total reaches a point drawn in [low, total].
int32_t PickByWeight(const WeightMap& totals, int64_t running, Engine::IRandomSource* random) {
  const int64_t total = std::max<int64_t>(running, 0);
  const int64_t low = std::min<int64_t>(running, 0);
  // With totals 10 for id 1 and 40 for id 3 the point is 0 to 40: 0 to 10 picks id 1, 11 to 40
  // picks id 3.
  int64_t point = low + static_cast<int64_t>(static_cast<double>(total - low + 1) *
                                             static_cast<double>(random->Next()) * kRandScale);
  // A random number of 2^31 would scale to 1 and land on total + 1; it goes back to low instead.
  if (point > total) point = low;
  for (const auto& entry : totals) {
    if (entry.second >= point) return entry.first;
  }
  // An empty map ends here, so a table without a qualifying row gives -1.
  return -1;
}

bool RollChance(int32_t chance, Engine::IRandomSource* random) {
  // Chances of 1000 and up or of 0 and below are settled without drawing a number.
  if (chance > 999) return true;
  if (chance < 1) return false;
  int32_t roll = static_cast<int32_t>(static_cast<double>(random->Next()) * 1000.0 * kRandScale);
  if (roll >= 1000) roll = 0;
  // The roll is 0 to 999 and equality counts as success, so a chance of 250 succeeds on the 251
  // rolls from 0 to 250.
  return chance >= roll;
}

const CTableBase* DropTable(const CTableMng* tables) {
  return tables != nullptr ? tables->GetTable(kDropTable) : nullptr;
}

}  // namespace

int32_t FillDropItemDesc(const CTableMng* tables, int32_t dropId, SDropItemDesc* desc) {
  if (dropId == -1 || desc == nullptr) return kTableInvalidArgument;
  CTableKeyRow row(tables, kDropTable, dropId);
  if (!row.HasTable()) return kTableFail;
  if (!row.KeyMatches()) return kTableInvalidArgument;

  // Every refusal has returned by now, so a failed call leaves desc as it was.
  desc->m_nDropID = row.Int(0);
  desc->m_nNameTextID = row.Int(3);
  row.CopyText(2, desc->m_szFileName, sizeof(desc->m_szFileName));
  const int32_t type = row.Int(kTypeCol);
  if (type < 0 || type > kTypeLast) {
    Engine::LogMessage("Warning: FillDropItemDesc(dwID =%d) read a invalid EXCEL_DROP_COL_nType = %d \n", dropId, type);
    // The call still returns kTableOk, so a caller has to look for -1 itself.
    desc->m_nType = -1;
  } else {
    desc->m_nType = type;
  }
  desc->m_nLifetime = row.Int(5);
  desc->m_nWeight = row.Int(kWeightCol);
  desc->m_nAltWeight = row.Int(kAltWeightCol);
  for (int i = 0; i < 4; ++i) desc->m_anCol8[i] = row.Int(8 + i);
  return kTableOk;
}

int32_t RollWeightedDrop(const CTableMng* tables, const SDropRollSettings& settings, Engine::IRandomSource* random,
                         int alternative) {
  const CTableBase* table = DropTable(tables);
  if (table == nullptr || random == nullptr) return -1;
  WeightMap totals;
  const int64_t running = BuildWeightMap(table, kTypeCoins, kTypeCoins, alternative, &totals);
  const int32_t id = PickByWeight(totals, running, random);

  // Ids 1 to 3 scale the chance by their own ratio and cut off the fraction: 125 at a ratio of 0.5
  // becomes 62. Any other id keeps the chance unscaled. When no pack was picked, id is -1 and the
  // result is -1 whichever way the chance falls.
  int32_t chance = settings.m_nCoinsChance;
  if (id == 3)
    chance = static_cast<int32_t>(static_cast<float>(chance) * settings.m_fBigCoinPackRatio);
  else if (id == 2)
    chance = static_cast<int32_t>(static_cast<float>(chance) * settings.m_fMiddleCoinPackRatio);
  else if (id == 1)
    chance = static_cast<int32_t>(static_cast<float>(chance) * settings.m_fSmallCoinPackRatio);
  if (chance < 1) return -1;
  return RollChance(chance, random) ? id : -1;
}

int32_t RollTypeOneDrop(const CTableMng* tables, Engine::IRandomSource* random, int alternative) {
  const CTableBase* table = DropTable(tables);
  if (table == nullptr || random == nullptr) return -1;
  for (int row = 0; row < table->GetRowCount(); ++row) {
    const int32_t id = table->GetInt(row, kIdCol);
    if (id == 0 || table->GetInt(row, kTypeCol) != kTypeOne) continue;
    const int32_t chance = table->GetInt(row, WeightColumn(alternative));
    // The first type 1 row settles the matter: a chance of 0 or less ends the search instead of
    // moving on to a later row.
    if (chance <= 0) return -1;
    return RollChance(chance, random) ? id : -1;
  }
  return -1;
}

int32_t RollOtherDrop(const CTableMng* tables, const SDropRollSettings& settings, Engine::IRandomSource* random,
                      int alternative) {
  const CTableBase* table = DropTable(tables);
  if (table == nullptr || random == nullptr) return -1;
  WeightMap totals;
  const int64_t running = BuildWeightMap(table, kTypeOtherFirst, kTypeOtherLast, alternative, &totals);
  // Tested before any draw, so a roll that cannot succeed takes nothing from the random source.
  if (totals.empty() || settings.m_nOthersChance <= 0) return -1;
  if (!RollChance(settings.m_nOthersChance, random)) return -1;
  return PickByWeight(totals, running, random);
}

int32_t FindWeaponDropId(const CTableMng* tables, int32_t gunId) {
  const CTableBase* table = DropTable(tables);
  if (table == nullptr) return -1;
  for (int row = 0; row < table->GetRowCount(); ++row) {
    const int32_t id = table->GetInt(row, kIdCol);
    // Column 8 is compared with the gun only in weapon rows; an equal number in a row of another
    // type is no match.
    if (id != 0 && table->GetInt(row, kTypeCol) == kTypeWeapon && table->GetInt(row, kValueCol) == gunId) return id;
  }
  return -1;
}

void CollectDropIds(const CTableMng* tables, std::vector<int32_t>* ids) {
  if (ids == nullptr) return;
  // Cleared before the table is looked up, so a missing table leaves an empty list and not the
  // earlier ids.
  ids->clear();
  const CTableBase* table = DropTable(tables);
  if (table == nullptr) return;
  for (int row = 0; row < table->GetRowCount(); ++row) {
    const int32_t id = table->GetInt(row, kIdCol);
    if (id != 0 && table->GetInt(row, kTypeCol) != kTypeWeapon) ids->push_back(id);
  }
}
