#pragma once
// The rewards of achievements the game server reported completed and that
// are not in my record so far: held by the game-server client's achievement
// request, which is the request layer's; without it (null) none are added.
// Main thread only.
#include <cstdint>
#include <vector>

struct SAchievementReward {
  int32_t m_nCredits = 0;
  int32_t m_nPop = 0;
  int32_t m_nCoins = 0;
  int32_t m_nExp = 0;
};

class IAchievementRewards {
 public:
  virtual ~IAchievementRewards() = default;
  // The held rewards in order; the list is empty afterwards.
  virtual std::vector<SAchievementReward> TakePendingRewards() = 0;
};
