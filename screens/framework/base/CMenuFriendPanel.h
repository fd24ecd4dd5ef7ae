#pragma once
// The friend panel as the menu frame meets it: a layer the social screens
// build, placed by the point of its lower-right corner. Main thread only.
#include "cocos2d/core/CCPoint.h"
#include "cocos2d/scene/CCLayer.h"

class CMenuFriendPanel : public cocos2d::CCLayer {
 public:
  // Places the panel and records its lower-left corner.
  virtual void SetPanelPosition(const cocos2d::CCPoint& point) = 0;
};
