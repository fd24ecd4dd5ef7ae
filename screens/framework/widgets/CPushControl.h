#pragma once
// A control that takes its touches as a push button: while on stage it is
// a targeted, swallowing touch delegate at its default touch priority; a
// touch that begins inside an enabled control highlights it, drags report
// inside and outside, and the end reports touch up inside or outside.
// Rows and cells that are tapped derive from it. Main thread only.
#include "cocos2d/extensions/CCControl.h"

class CPushControl : public cocos2d::extension::CCControl {
 public:
  void onEnter() override;
  void onExit() override;
  bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
  void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
  void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
};
