/*
 * Works on proportions alone: one function scales both sides by a single ratio, the other
 * classifies the window by its inverted aspect.
 */
#include "screens/framework/util/kit/WindowShape.h"

#include <algorithm>

#include "screens/framework/util/kit/UIUtilities.h"

cocos2d::CCSize FitSizeInto(const cocos2d::CCSize& size, const cocos2d::CCSize& box) {
  if (size.width <= 0 || size.height <= 0) return size;
  const float ratio = std::min(box.width / size.width, box.height / size.height);
  return cocos2d::CCSize(size.width * ratio, size.height * ratio);
}

bool IsAspectRatioNear3To2() {
  const float aspect = GetWinAspectRatio();
  if (aspect <= 0) return false;
  const float inverse = 1.0f / aspect;
  // Rounded to the thousandth so that 3:2 and 16:10 sit inside whatever the float.
  const float rounded = static_cast<float>(static_cast<int>(inverse * 1000.0f + 0.5f)) / 1000.0f;
  // 3:2 gives 0.667 and 16:10 gives 0.625, both inside; 4:3 gives 0.75 and 16:9 gives 0.563, both
  // outside.
  return rounded >= 0.6f && rounded <= 0.7f;
}
