#pragma once
// One row of the achievement list: the catalogue's values with the player's
// progress.
#include <cstdint>

struct SAchievementRow {
  int32_t m_nIconId = -1;
  int32_t m_nNameTextId = -1;
  int32_t m_nDescTextId = -1;
  int32_t m_nProgress = 0;
  int32_t m_nTarget = 0;
  int32_t m_nPoints = 0;
  int32_t m_nCredits = 0;
  int32_t m_nExp = 0;
  int32_t m_nCoins = 0;
  int32_t m_nPop = 0;
};
