#pragma once
// The menu frame's page of the 2D framework's demo: a menu screen with the
// full frame and the shop column, a line in its content area and a button
// in its right panel that goes back to the demo; the back key does too.
#include "screens/framework/base/GameUI_normalScene.h"

namespace cocos2d {
class CCScene;
}

class CMenuFrameDemo : public GameUI_normalScene {
 public:
  // The screen in a scene of its own; autoreleased, null when it cannot be made.
  static cocos2d::CCScene* scene();
  bool init() override;
  void OnBack() override;
  void OnBackButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
};
