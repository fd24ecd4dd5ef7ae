/*
 * Turns the player's record and the settings into analytics events, leaderboard scores,
 * achievement percentages and local reminders for the platform bridge. The bridge and the record
 * are looked up on use, and a report that lacks one it needs is dropped. Scheduling has two
 * stages: CollectLocalNotifications works out texts and delays without touching the bridge, then
 * ScheduleLocalNotifications hands over those with a positive delay.
 */
#include "GameSystem/src/system/hooks/CGameReporting.h"

#include <algorithm>
#include <climits>

#include "GameSystem/src/config/STestSettings.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/functions/ProductTexts.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/progress/AchievementTableReaders.h"
#include "GameSystem/src/tables/TableStatus.h"

namespace {

// The position in this array is the index GetLeaderboardId takes, so reordering it would send
// scores to another board.
const char* const kLeaderboards[] = {"zorq_maximum_combos", "zorq_rank_level", "zorq_multiplayer_kills",
                                     "zorq_multiplayer_scores", "zorq_singleplayer_scores"};

IGamePlatformBridge* Platform() { return g_GameNeighbours.platform; }

const SWebSavePlayerData* MyRecord() {
  const CWebSaveSystem* store = GetWebSaveSystem();
  return store != nullptr ? store->GetMyOnlinePlayerDataPtr() : nullptr;
}

// Cuts the text to 255 bytes, the limit of the record, and accepts a delay that is already past.
void Add(std::vector<SNotificationRecord>* out, const char* key, int64_t delay) {
  SNotificationRecord record;
  record.m_sText = GetUITextByKey(key);
  if (record.m_sText.size() >= SNotificationRecord::kTextSize) record.m_sText.resize(SNotificationRecord::kTextSize - 1);
  record.m_nDelay = ClampToInt32(delay);
  out->push_back(record);
}

// The smallest time-to-usable of 1 or more over the records; 0 for none.
template <class TList>
int32_t SoonestUsable(const TList& list, int32_t soonest = 0) {
  // An item with 0 or less remaining has nothing to wait for and is passed over. The soonest
  // argument brings in the result of an earlier list, so two lists search as one: 50 from the guns
  // and 30 from the armor give 30.
  for (const auto& item : list) {
    const int32_t remain = item.GetRemainToEffective();
    if (remain >= 1 && (soonest == 0 || remain < soonest)) soonest = remain;
  }
  return soonest;
}

}  // namespace

int CGameReporting::LogAnalyticsEvent(const char* name, const char* label) {
  const int times = g_TestSettings.n_LogEventTimes;
  IGamePlatformBridge* platform = Platform();
  if (platform == nullptr || name == nullptr) return times;
  for (int i = 0; i < times; ++i) platform->LogAnalyticsEvent(name, label);
  return times;
}

const char* CGameReporting::GetLeaderboardId(int index) {
  const int count = static_cast<int>(sizeof(kLeaderboards) / sizeof(kLeaderboards[0]));
  return index >= 0 && index < count ? kLeaderboards[index] : nullptr;
}

void CGameReporting::ReportLeaderboardScore(int index, int32_t score) {
  const char* board = GetLeaderboardId(index);
  if (board != nullptr && Platform() != nullptr) Platform()->ReportScore(board, score);
}

void CGameReporting::ReportAchievement(int32_t achievementId) {
  const SWebSavePlayerData* mine = MyRecord();
  if (mine == nullptr || Platform() == nullptr) return;
  SAchievementDesc row;
  if (FillAchievementDesc(RecordTables(), achievementId, &row) != kTableOk) return;
  if (row.m_szText == nullptr || row.m_szText[0] == '\0') return;
  // A target of 0 or less has no completion to report.
  if (row.m_nTargetCount <= 0) return;
  const double progress = mine->m_Achievements.GetAchievementProgress(achievementId);
  // Held between 0 and 100: progress 3 of a target of 8 gives 37.5, and 10 of 8 gives 100.
  const double completion = std::min(std::max(100.0 * progress / row.m_nTargetCount, 0.0), 100.0);
  Platform()->ReportAchievement(row.m_szText, completion);
}

void CGameReporting::ReportAllAchievements() {
  for (int32_t id = 1; id <= kAchievementCount; ++id) ReportAchievement(id);
}

void CGameReporting::CollectLocalNotifications(std::vector<SNotificationRecord>* out) {
  out->clear();
  const int64_t now = RecordServerTime();
  const SWebSavePlayerData* mine = MyRecord();
  if (mine != nullptr) {
    const int32_t equipment = SoonestUsable(mine->m_Armor, SoonestUsable(mine->m_Guns));
    if (equipment > 0) Add(out, "GAME_UI_GLOBAL_NOTIFY_UAV_LICENCE_SEND_OK", equipment);
    const int32_t licence = SoonestUsable(mine->m_Licences);
    if (licence > 0) Add(out, "GAME_UI_GLOBAL_NOTIFY_UAV_LICENCE_SEND_OK", licence);
    const SWebSaveRoleInfo& role = mine->m_Role;
    const int64_t step = GetPowerRecoverValue();
    // The test of the step also keeps the division below from dividing by zero.
    if (!role.IsPowerFull() && step > 0) {
      const int64_t interval = GetPowerRecoverInterval();
      const int64_t countdown = static_cast<int64_t>(role.m_fPowerCountdown);
      // Rounds up, since a last partial step still takes a whole tick: a maximum of 100, power 91
      // and step 5 leave 9 points, so 2 ticks.
      const int64_t ticks = (static_cast<int64_t>(g_RecordServerConfig.m_nPowerMax) - role.m_nPower + step - 1) / step;
      // A running countdown stands for the first tick: 2 ticks, an interval of 300 and a countdown
      // of 120 give 420. With the countdown at 0 both intervals count, giving 600.
      const int64_t delay = countdown > 0 ? (ticks - 1) * interval + countdown : ticks * interval + countdown;
      Add(out, "GAME_UI_GLOBAL_NOTIFY_STAMINA_REVIVE_OK", delay);
    }
    // Added unchecked: an end time already past gives a delay of 0 or less, which is dropped at
    // scheduling.
    Add(out, "GAME_UI_GLOBAL_NOTIFY_COIN_UPGRADE_SEND_OK", role.m_nUpgradeEndTime - now);
  }
  if (now < g_RecordServerConfig.m_nArenaCooldownEnd) {
    Add(out, "GAME_UI_GLOBAL_NOTIFY_ARENA_CHALLENGE_CD_OK", g_RecordServerConfig.m_nArenaCooldownEnd - now);
  }
  if (mine != nullptr && mine->m_Stats.m_nHeroRank >= 1) {
    Add(out, "GAME_UI_GLOBAL_NOTIFY_HERO_TOP_OPEN", g_RecordServerConfig.m_nHeroRewardTime - now);
  }
}

void CGameReporting::ScheduleLocalNotifications() {
  IGamePlatformBridge* platform = Platform();
  if (platform == nullptr) return;
  // Comes first so that reminders of an earlier call do not stay pending beside the new ones.
  platform->CancelLocalNotifications();
  std::vector<SNotificationRecord> records;
  CollectLocalNotifications(&records);
  for (const SNotificationRecord& record : records) {
    if (record.m_nDelay > 0) platform->ScheduleLocalNotification(record.m_sText.c_str(), record.m_nDelay);
  }
}
