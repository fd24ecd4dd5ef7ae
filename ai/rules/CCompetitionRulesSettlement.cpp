// The fight-end report's part of the rules: the pass-level appraisal, the
// settlement into my player record and the fight-stat block.
#include <algorithm>
#include <cmath>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/functions/FastJoin.h"
#include "GameSystem/src/tables/levels/LevelAppraisal.h"
#include "ai/rules/CCompetitionRulesBase.h"
#include "ai/rules/IFightEndPlayer.h"

namespace {

constexpr int32_t kModeCampaign = 101;
constexpr int32_t kModeArenaChallenge = 201;
constexpr int32_t kModeArenaVersus = 202;
constexpr int32_t kModeArenaLast = 203;
constexpr int32_t kModeRealTimeVersus = 301;
constexpr int32_t kModeRealTimeCoop = 302;
constexpr int32_t kBestRating = 5;
// Battle coins and pop kinds of the settlement.
constexpr int kCoinKindSettlement = 4;
constexpr int kPopKindSettlement = 1;
constexpr int kPopKindChallenge = 3;

// Tests a closed range, so it relies on the three arena modes being numbered consecutively from
// 201 to 203.
bool IsArenaMode(int32_t mode) { return mode >= kModeArenaChallenge && mode <= kModeArenaLast; }
bool IsRealTimeMode(int32_t mode) { return mode == kModeRealTimeVersus || mode == kModeRealTimeCoop; }
bool PaysPop(int32_t mode) { return mode == kModeCampaign || IsArenaMode(mode) || IsRealTimeMode(mode); }

// The record block that keeps the best combo of the mode; -1 none.
int BestComboBlock(int32_t mode) {
  // Modes 203 and 302 fall to -1, and FillFightStat then leaves the block's best combo as Clear
  // left it.
  switch (mode) {
    case kModeCampaign:
      return SWebSaveStatInfo::kStage;
    case kModeArenaChallenge:
      return SWebSaveStatInfo::kArenaAttack;
    case kModeArenaVersus:
      return SWebSaveStatInfo::kTangled;
    case kModeRealTimeVersus:
      return SWebSaveStatInfo::kMultiFight;
    default:
      return -1;
  }
}

}  // namespace

// Outside the campaign the virtual GetOutcome decides, so a draw (3) rates 1 just like a loss (2).
// In the campaign the result code must already be kResultMet before the run is scored against the
// level's targets.
int32_t CCompetitionRulesBase::AppraisePassLevel(const SBattleStatistics& local) const {
  const int32_t mode = GetGameMode();
  if (mode != kModeCampaign) return GetOutcome() == 1 ? kBestRating : 1;
  if (m_nResultCode != kResultMet) return 0;
  SLevelRun run;
  run.revives = local.m_nRevives;
  // The cast drops the fraction, so a run of 89.9 seconds is appraised as 89.
  run.seconds = static_cast<int32_t>(m_fTotalTime);
  run.bestCombo = local.m_nBestCombo;
  run.kills = local.m_nKills;
  run.headshots = local.m_nHeadshotKills;
  return AppraiseMetLevel(m_LevelDesc, g_FormulaConstants, run);
}

// Appends to the caller's list without clearing it. SettleFightEnd stores the new level record
// first, so the counts taken here come from the records after this fight was entered.
void CCompetitionRulesBase::GetSettlementAchievements(int32_t rating, const SWebSavePlayerData& mine,
                                                      SettlementEvents* out) const {
  const int32_t mode = GetGameMode();
  auto countBest = [&](int32_t group) {
    std::vector<const SLevelRecord*> records;
    mine.GetLevelRecordsOfGroup(group, &records);
    return static_cast<int32_t>(
        std::count_if(records.begin(), records.end(), [](const SLevelRecord* r) { return r->m_nGrade == 5; }));
  };
  // The value is the total number of records graded 5 in the mode's group, not a step of one.
  if (mode == kModeRealTimeCoop) out->push_back({34, countBest(kModeRealTimeCoop)});
  if (mode == kModeRealTimeVersus) out->push_back({35, countBest(kModeRealTimeVersus)});
  if (mode != kModeCampaign) return;
  if (rating == kBestRating) {
    // A campaign rating of 5 offers five achievements at once, ids 39 to 43, each with value 1.
    for (int32_t id = 39; id <= 43; ++id) out->push_back({id, 1});
  }
  // A chapter counts as finished only when its final level was met: a lost
  // final level does not finish it.
  if (m_nResultCode != kResultMet) return;
  const int32_t level = m_LevelDesc.m_nLevelId;
  const int32_t finals[] = {g_GameSettings.n_FirstChapterFinalLevelID, g_GameSettings.n_SecondChapterFinalLevelID,
                            g_GameSettings.n_ThirdChapterFinalLevelID};
  for (int i = 0; i < 3; ++i) {
    // The index picks the achievement: the second chapter's final level (i = 1) gives id 32.
    if (level == finals[i]) out->push_back({31 + i, 1});
  }
}

// Appends in a fixed order: mode events first, then 101, then the equipment kinds. A campaign
// rating of 3 gives 201 with the level id but not 200, which needs a rating of 5; a rating of 0
// gives neither.
void CCompetitionRulesBase::GetSettlementQuests(int32_t rating, IFightEndPlayer* local, SettlementEvents* out) const {
  const int32_t mode = GetGameMode();
  const int32_t competition = m_LevelDesc.m_nCompetitionMode;
  if ((mode == kModeArenaChallenge || mode == kModeArenaVersus || mode == kModeRealTimeVersus) &&
      rating == kBestRating) {
    out->push_back({203, competition});
    if (mode == kModeArenaChallenge) out->push_back({206, 0});
    if (mode == kModeArenaVersus) out->push_back({207, 0});
  }
  if (mode == kModeRealTimeCoop && rating == kBestRating) out->push_back({202, competition});
  if (mode == kModeCampaign && rating != 0) {
    if (rating == kBestRating) out->push_back({200, 0});
    out->push_back({201, m_LevelDesc.m_nLevelId});
  }
  // Outside every condition, so a lost fight reports it too.
  out->push_back({101, 0});
  for (int kind = 0; kind <= 2; ++kind) {
    // One event for each kind carried, 0 to 2; without a player these are left out.
    if (local != nullptr && local->CarriesEquipmentOfKind(kind)) out->push_back({304, kind});
  }
}

void CCompetitionRulesBase::GetSettlementRewards(int32_t rating, int32_t* coins, int32_t* pop) const {
  *coins = 0;
  *pop = 0;
  // Only an unmet campaign level rates 0, as the other modes rate at least 1; both outputs are
  // already zero here.
  if (rating == 0) return;
  const int32_t mode = GetGameMode();
  float scale = 1.0f;
  // In these modes a rating of 1 means not won, so only losses are scaled; a campaign rating of 1
  // still pays in full.
  if (IsArenaMode(mode) && rating == 1) {
    scale = g_GameSettings.f_HttpMP_Faied_GetRewardScale;
  } else if (IsRealTimeMode(mode) && rating == 1 && IsFastJoin()) {
    scale = g_GameSettings.f_SocketMP_FastInRoom_GetRewardScale;
    // The flag is used up although the method is const, so call this once per fight: a second call
    // would return the unscaled amounts.
    SetFastJoin(false);
  }
  // Columns 24 and 25 of the level row are its reward coins and pop.
  *coins = static_cast<int32_t>(static_cast<float>(m_LevelDesc.m_nColumn24) * scale);
  *pop = static_cast<int32_t>(static_cast<float>(m_LevelDesc.m_nColumn25) * scale);
}

// The order matters: the rating is computed first, then stored in the statistics and the level
// record, and only then are achievements, quests and rewards derived from it.
void CCompetitionRulesBase::SettleFightEnd(SWebSavePlayerData* mine, IFightEndPlayer* local) {
  if (mine == nullptr || local == nullptr || local->GetStatistics() == nullptr) return;
  SBattleStatistics& statistics = *local->GetStatistics();
  const int32_t rating = AppraisePassLevel(statistics);
  const int32_t mode = GetGameMode();
  const int32_t level = m_LevelDesc.m_nLevelId;
  statistics.m_nLevelId = level;
  statistics.m_nGrade = rating;
  const SLevelRecord* old = mine->GetLevelRecord(level);
  // Today's play count is carried over from the old record, or starts at 0 when the level has
  // none; the old record is read before the call replaces the grade.
  mine->SetLevelRecord(0, level, rating, old != nullptr ? old->m_nTimesToday : 0);
  // The last fight: level, rating and two cleared words.
  mine->m_anBattleScratch[0] = level;
  mine->m_anBattleScratch[1] = rating;
  mine->m_anBattleScratch[2] = 0;
  mine->m_anBattleScratch[3] = 0;

  SettlementEvents events;
  GetSettlementAchievements(rating, *mine, &events);
  for (const auto& event : events) mine->m_Achievements.UpdateProgress(event.first, event.second);
  // Both getters append, so without this the achievement pairs would be fed to the quests as well.
  events.clear();
  GetSettlementQuests(rating, local, &events);
  for (const auto& event : events) mine->m_Quests.AddProgress(event.first, event.second, 0);

  int32_t coins = 0;
  int32_t pop = 0;
  GetSettlementRewards(rating, &coins, &pop);
  if (coins > 0) local->AddBattleCoins(coins, kCoinKindSettlement);
  // Coins are paid in any mode, pop only in the campaign, arena and real-time modes.
  if (pop > 0 && PaysPop(mode)) local->AddBattlePop(pop, kPopKindSettlement);
  if (mode == kModeArenaChallenge && rating == kBestRating) {
    const int32_t opponent = m_nOpponentLevel;
    // The bonus grows with the square of the opponent's level above 1: level 1 gives ParamB alone,
    // level 4 gives ParamB plus 9 times ParamA. A level of 0 or less gives nothing.
    const int32_t bonus = opponent > 0 ? g_GameSettings.n_HttpChallengeWinGetPop_ParamB +
                                             (opponent - 1) * (opponent - 1) * g_GameSettings.n_HttpChallengeWinGetPop_ParamA
                                       : 0;
    if (bonus > 0) local->AddBattlePop(bonus, kPopKindChallenge);
    // Forgets the opponent once the win is settled, so the same level cannot earn the bonus again.
    m_nOpponentLevel = 0;
  }
}

// Writes into the record only and pays nothing. The block describes this single fight, hence the
// count of 1, and is cleared first so that no value of an earlier fight remains.
void CCompetitionRulesBase::FillFightStat(SWebSavePlayerData* mine, IFightEndPlayer* local) const {
  if (mine == nullptr || local == nullptr || local->GetStatistics() == nullptr) return;
  const SBattleStatistics& statistics = *local->GetStatistics();
  SFightStat& block = mine->m_FightEndStat;
  block.Clear();
  block.m_nCount = 1;
  block.m_nKills = statistics.m_nKills;
  block.m_nDeaths = statistics.m_nDeaths;
  block.m_nHeadshots = statistics.m_nHeadshotKills;
  mine->m_nFightEndRevives = statistics.m_nRevives;
  mine->m_nFightEndSeconds = static_cast<int32_t>(m_fTotalTime);
  const int32_t mode = GetGameMode();
  // At most one of the three becomes 1. In the other modes they stay as Clear left them.
  if (mode == kModeArenaChallenge || mode == kModeArenaVersus || mode == kModeRealTimeVersus) {
    const int32_t outcome = GetOutcome();
    block.m_nWins = outcome == 1 ? 1 : 0;
    block.m_nLosses = outcome == 2 ? 1 : 0;
    block.m_nTies = outcome == 3 ? 1 : 0;
  }
  const int kept = BestComboBlock(mode);
  // Keeps the higher of this fight's combo and the stored best: 12 now against 30 stored gives 30.
  if (kept >= 0) block.m_nMaxCombo = std::max(statistics.m_nBestCombo, mine->m_Stats.m_aBlocks[kept].m_nMaxCombo);
}
