/*
 * Merges and summarises the fight counts of a player record. SFightStat::Add folds one block into
 * another through the clamped Sum, and the two totals walk the same list, kFightBlocks.
 */
#include "GameSystem/src/records/save/SWebSaveStatInfo.h"

#include <algorithm>

#include "GameSystem/src/records/RecordServices.h"

namespace {

// Adds in 64 bits, so two large counts cannot overflow before ClampToInt32 narrows the result.
int32_t Sum(int32_t a, int32_t b) { return ClampToInt32(static_cast<int64_t>(a) + b); }

// Arena defence and the unused block are left out, so they affect neither total.
constexpr SWebSaveStatInfo::EBlock kFightBlocks[] = {SWebSaveStatInfo::kStage, SWebSaveStatInfo::kArenaAttack,
                                                     SWebSaveStatInfo::kTangled, SWebSaveStatInfo::kMultiFight,
                                                     SWebSaveStatInfo::kMultiCoop};

}  // namespace

void SFightStat::Add(const SFightStat* other) {
  if (other == nullptr) return;
  m_nKills = Sum(m_nKills, other->m_nKills);
  m_nDeaths = Sum(m_nDeaths, other->m_nDeaths);
  m_nHeadshots = Sum(m_nHeadshots, other->m_nHeadshots);
  // A combo is a record, not a count: 12 and 30 give 30, not 42.
  m_nMaxCombo = std::max(m_nMaxCombo, other->m_nMaxCombo);
  m_nCount = Sum(m_nCount, other->m_nCount);
  m_nWins = Sum(m_nWins, other->m_nWins);
  m_nTies = Sum(m_nTies, other->m_nTies);
  m_nLosses = Sum(m_nLosses, other->m_nLosses);
}

void SWebSaveStatInfo::Init() {
  m_nZero = 0;
  m_nHeroRank = -1;
  for (SFightStat& block : m_aBlocks) block.Clear();
  m_nMaxCombo = 0;
}

int32_t SWebSaveStatInfo::GetTotalHeadshots() const {
  int32_t total = 0;
  for (EBlock block : kFightBlocks) total = Sum(total, m_aBlocks[block].m_nHeadshots);
  return total;
}

int32_t SWebSaveStatInfo::GetBestMaxCombo() const {
  // Starting from the overall maximum means the result is never below it.
  int32_t best = m_nMaxCombo;
  for (EBlock block : kFightBlocks) best = std::max(best, m_aBlocks[block].m_nMaxCombo);
  return best;
}
