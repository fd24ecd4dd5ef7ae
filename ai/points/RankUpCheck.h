#pragma once
// Run by the campaign, arena and real-time lobbies when they appear: the
// pending achievement rewards go into my record, the player bar shows it
// afresh, and when my rank rose the rank-up toast of the new rank is shown
// once, however many ranks were passed. Main thread only.
class IAchievementRewards;

// 1 when the toast was shown, else 0. rewards may be null (nothing to add).
int CheckRankUp(IAchievementRewards* rewards);
