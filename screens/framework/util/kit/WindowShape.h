#pragma once
// Sizes by the window's shape: a size fitted into a box keeping its
// proportions, and whether the window is of the near-3:2 kind (3:2 and
// 16:10, not 4:3 and not 16:9) on which the lobbies take their controller
// layouts. Main thread only.
#include "cocos2d/core/CCSize.h"

// The size scaled by the smaller of the box-to-size ratios of width and
// height; a size without area stays as it is.
cocos2d::CCSize FitSizeInto(const cocos2d::CCSize& size, const cocos2d::CCSize& box);
// Height divided by width of the landscape window within 0.6..0.7, both
// ends included.
bool IsAspectRatioNear3To2();
