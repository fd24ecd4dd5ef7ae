/*
 * Lays out the ring's cells and plans the three highlight runs as plain cell indices. PlanSpin
 * turns a target into three tracks, and Path expands a track into the cells it visits. The path
 * lengths keep the frames one behind the other, so the lap rule in Path and the step counts in
 * PlanSpin must change together.
 */
#include "screens/rewards/lucky/CLuckyHouseWheel.h"

#include <algorithm>

std::array<cocos2d::CCPoint, CLuckyHouseWheel::kRingCells> CLuckyHouseWheel::RingPositions(
    const cocos2d::CCSize& area, const cocos2d::CCSize& cell, float lower) {
  const float cx = area.width / 2;
  const float cy = area.height / 2 - lower;
  const float w = cell.width;
  const float h = cell.height;
  // Grid steps from the centre: x in -3..2, y in -3..2 (bottom-left corners).
  static const int kSteps[kRingCells][2] = {{-3, 2},  {-2, 2},  {-1, 2},  {0, 2},  {1, 2},  {2, 2},  {2, 1},
                                            {2, 0},   {2, -1},  {2, -2},  {2, -3}, {1, -3}, {0, -3}, {-1, -3},
                                            {-2, -3}, {-3, -3}, {-3, -2}, {-3, -1}, {-3, 0}, {-3, 1}};
  std::array<cocos2d::CCPoint, kRingCells> ring;
  for (int i = 0; i < kRingCells; ++i) ring[i] = cocos2d::CCPoint(cx + kSteps[i][0] * w, cy + kSteps[i][1] * h);
  return ring;
}

bool CLuckyHouseWheel::PlanSpin(int target, int pool, std::array<STrack, 3>* tracks) {
  const int n = std::min(pool, kRingCells);
  if (tracks == nullptr || target < 1 || target > n) return false;
  const int t = target;
  // Targets 1 and 2 leave too few cells behind them, so followers end on the pool's last cells
  // instead. With 20 gifts and target 1 the paths are 61, 60 and 59 cells long; target 2 gives 62,
  // 61 and 60, and target 5 gives 45, 44 and 43.
  if (t == 1) {
    *tracks = {STrack{0, 1, kHeadTag}, STrack{1, n, kMiddleTag}, STrack{2, n - 1, kTailTag}};
  } else if (t == 2) {
    *tracks = {STrack{0, 2, kHeadTag}, STrack{0, 1, kMiddleTag}, STrack{2, n, kTailTag}};
  } else {
    *tracks = {STrack{0, t, kHeadTag}, STrack{1, t - 1, kMiddleTag}, STrack{2, t - 2, kTailTag}};
  }
  return true;
}

std::vector<int> CLuckyHouseWheel::Path(const STrack& track) {
  const int steps = std::clamp(track.steps, 0, kRingCells);
  // The third lap keeps a short track ahead of a follower that takes nearly a full extra lap;
  // without it, target 1 in a pool of 20 would give the head 41 cells against 60 for the middle.
  const int laps = track.kind == 0 && (steps == 1 || steps == 2) ? 3 : 2;
  std::vector<int> cells;
  cells.reserve(static_cast<size_t>(laps * kRingCells + steps));
  for (int lap = 0; lap < laps; ++lap) {
    for (int i = 0; i < kRingCells; ++i) cells.push_back(i);
  }
  for (int i = 0; i < steps; ++i) cells.push_back(i);
  return cells;
}
