#pragma once
// The game's reports to the device platform (IGameReporting): analytics
// events, Game Center leaderboard scores and achievements, and the reminders
// scheduled as local notifications. Platform calls go through the shell's
// bridge (g_GameNeighbours.platform); without it nothing is reported. "Now"
// is the server time throughout. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "GameSystem/src/system/hooks/IGameReporting.h"

// One reminder: the localised text and the seconds from now; one whose
// delay is 0 or less is collected but never scheduled.
struct SNotificationRecord {
  static constexpr size_t kTextSize = 256;
  std::string m_sText;  // at most kTextSize - 1 bytes
  int32_t m_nDelay = 0;
};

class CGameReporting : public IGameReporting {
 public:
  static constexpr int kAchievementCount = 45;

  // Sent "n_LogEventTimes" times; that number.
  int LogAnalyticsEvent(const char* name, const char* label) override;
  // Indexes 0..4 ("zorq_maximum_combos" .. "zorq_singleplayer_scores").
  void ReportLeaderboardScore(int index, int32_t score) override;
  void ReportAchievement(int32_t achievementId) override;
  void ReportAllAchievements() override;
  void ScheduleLocalNotifications() override;

  // The leaderboard of the index, null for another.
  static const char* GetLeaderboardId(int index);
  // The reminders in order: usable equipment, usable licence, power,
  // upgrade, arena cooldown, hero rewards.
  static void CollectLocalNotifications(std::vector<SNotificationRecord>* out);
};
