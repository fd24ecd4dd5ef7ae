/*
 * Compares the rank my experience gives before and after the pending rewards are added, and asks
 * the UI for a toast when it rose. The record is looked up afresh for each step, and a missing one
 * counts as rank 0, so without a record no toast appears.
 */
#include "ai/points/RankUpCheck.h"

#include <cstdint>
#include <limits>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/hooks/GameFlowHooks.h"
#include "GameSystem/src/system/hooks/IGameUIBridge.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/progress/RankExpTableReaders.h"
#include "ai/points/IAchievementRewards.h"

namespace {

SWebSavePlayerData* Mine() {
  CWebSaveSystem* store = GetWebSaveSystem();
  return store != nullptr ? store->GetMyPlayerDataPtr() : nullptr;
}

int32_t RankOf(const SWebSavePlayerData* mine) {
  if (mine == nullptr) return 0;
  return GetRankByExp(RecordTables(), mine->m_Role.GetExp(), g_GameSettings.n_PlayerMaxRankLevel);
}

// Sums that stay inside an int32 balance.
int32_t Added(int32_t balance, int32_t amount) {
  // Adding in 64 bits avoids an int32 overflow: 2147483000 plus 1000 makes 2147484000 here and
  // comes back as 2147483647.
  const int64_t sum = static_cast<int64_t>(balance) + amount;
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

}  // namespace

int CheckRankUp(IAchievementRewards* rewards) {
  // Has to be read before the rewards go in, or the rise they cause would not show.
  const int32_t before = RankOf(Mine());
  if (rewards != nullptr) {
    const std::vector<SAchievementReward> pending = rewards->TakePendingRewards();
    SWebSavePlayerData* mine = Mine();
    if (mine != nullptr) {
      SWebSaveRoleInfo& role = mine->m_Role;
      for (const SAchievementReward& reward : pending) {
        role.SetCredits(Added(role.GetCredits(), reward.m_nCredits));
        role.SetPop(Added(role.GetPop(), reward.m_nPop));
        role.SetCoins(Added(role.GetCoins(), reward.m_nCoins));
        role.SetExp(role.GetExp() + reward.m_nExp);
      }
    }
    NotifyUI_RefreshPlayerBar();
  }
  const int32_t after = RankOf(Mine());
  if (after <= before) return 0;
  IGameUIBridge* ui = g_GameNeighbours.ui;
  // Without a UI bridge the rise goes unshown and the answer is 0.
  if (ui == nullptr) return 0;
  ui->ShowLevelUpPopup(after);
  return 1;
}
