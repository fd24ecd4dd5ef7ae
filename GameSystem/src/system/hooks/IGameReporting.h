#pragma once
// Analytics events and leaderboard scores, reported on the game's behalf
// to the device platform. Built with the platform services: installed in
// g_GameNeighbours.reporting once it is; without it nothing is reported.
#include <cstdint>

class IGameReporting {
 public:
  // Leaderboards by index.
  enum { kBoardMaxCombos = 0, kBoardRankLevel = 1, kBoardMultiplayerKills = 2, kBoardMultiplayerScores = 3 };

  virtual ~IGameReporting() = default;
  // The event with its label (null: none); the number of times it was sent.
  virtual int LogAnalyticsEvent(const char* name, const char* label) = 0;
  // The score on the leaderboard of the index; another index does nothing.
  virtual void ReportLeaderboardScore(int index, int32_t score) = 0;
  // An achievement's completion, sent with each achievement update to the
  // game server; every achievement after the server entry.
  virtual void ReportAchievement(int32_t /*achievementId*/) {}
  virtual void ReportAllAchievements() {}
  // The reminders as local notifications (going to the background, after
  // the server entry).
  virtual void ScheduleLocalNotifications() {}
};
