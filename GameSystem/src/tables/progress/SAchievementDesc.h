#pragma once
// One "Achievement.txt" row. The text points into the table and lives as long
// as it.
#include <cstdint>

struct SAchievementDesc {
  int32_t m_nAchievementId = 0;
  const char* m_szText = nullptr;  // column 3
  // Progress at which the achievement counts as done.
  int32_t m_nTargetCount = 0;
  int32_t m_nPoints = 0;
  int32_t m_nColumn2 = 0;
  int32_t m_nCreditsReward = 0;
  int32_t m_nPopReward = 0;
  int32_t m_nCoinsReward = 0;
  int32_t m_nExpReward = 0;
  // A string-table id.
  int32_t m_nNameTextId = 0;
  // The description's string-table id; its text may take the progress.
  int32_t m_nColumn11 = 0;
  // An "Icon.txt" id.
  int32_t m_nIconId = 0;
};
