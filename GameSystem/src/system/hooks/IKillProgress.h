#pragma once
// The quest and achievement progress of my player record as the kill
// accounting moves it: installed in g_GameNeighbours.killProgress by the
// player records. Without it kills move no progress.
class IKillProgress {
 public:
  virtual ~IKillProgress() = default;
  // Achievement progress by the amount (a count, or the combo reached).
  virtual void AdvanceAchievement(int achievementId, int amount) = 0;
  // One quest event with its two parameters (103 victim kind, 104 head
  // shot, 205 level and monster, 300 weapon, 301 weapon category, 302 damage
  // source, 303 special item).
  virtual void AdvanceQuest(int event, int first, int second) = 0;
};
