#pragma once
// The display boxes, in design units, that screens fit item and reward
// pictures into; callers scale them by their own factor and the UI scale.
#include <cstdint>

#include "cocos2d/core/CCSize.h"

// 240 x 180 when the picture name contains "armor" (case-sensitive: armour
// pictures are taller), else 360 x 160.
cocos2d::CCSize GetItemImageSize(const char* picture);
// 256 x 256 for coins (0) and credits (4), 88 x 88 for pops (1) and kind 3,
// 50 x 50 for every other kind.
cocos2d::CCSize GetRewardIconSize(uint32_t kind);
