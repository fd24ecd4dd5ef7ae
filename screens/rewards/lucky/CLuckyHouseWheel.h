#pragma once
// The lucky-house wheel's geometry and its spin, apart from any node: the 20
// cells of the ring (the border of a 6 x 6 grid walked clockwise from the
// top-left corner) and the paths of the three highlight frames that run to
// the won gift. Every index it gives stays inside the ring.
#include <array>
#include <cstdint>
#include <vector>

#include "cocos2d/core/CCPoint.h"
#include "cocos2d/core/CCSize.h"

class CLuckyHouseWheel {
 public:
  static constexpr int kRingCells = 20;
  // The frames' action tags: head, middle, tail.
  static constexpr int kHeadTag = 11;
  static constexpr int kMiddleTag = 12;
  static constexpr int kTailTag = 13;

  // One highlight frame's run: two laps (three when `kind` is 0 and `steps`
  // 1 or 2), then `steps` cells from cell 0.
  struct STrack {
    int kind = 0;
    int steps = 0;
    int tag = 0;
  };

  // The bottom-left corners of the cells in ring order, for an area of
  // `area` and cells of `cell`; the ring's centre is the area's lowered by
  // `lower`.
  static std::array<cocos2d::CCPoint, kRingCells> RingPositions(const cocos2d::CCSize& area,
                                                                  const cocos2d::CCSize& cell, float lower);
  // The head's, middle's and tail's tracks to the 1-based `target` of a pool
  // of `pool` gifts (at most the ring's 20 count); false, and no spin, for a
  // target outside the pool.
  static bool PlanSpin(int target, int pool, std::array<STrack, 3>* tracks);
  // The ring cells a track passes, in order; its last is where it stops.
  static std::vector<int> Path(const STrack& track);
};
