#pragma once
// An invisible rectangular touch area laid over pictures or groups of
// nodes: it claims touches that begin inside it while enabled, clicks,
// raises touch down, touch up inside and touch up outside, and keeps the
// points of the current drag so that its owner can read how far the finger
// moved since the last drawn frame. Main thread only.
#include "cocos2d/core/CCPoint.h"
#include "cocos2d/core/CCSize.h"
#include "cocos2d/extensions/CCControl.h"

class GameUI_control : public cocos2d::extension::CCControl {
 public:
  // Autoreleased; null when init fails.
  static GameUI_control* create();
  static GameUI_control* create(const cocos2d::CCSize& size);

  bool init() override;
  void draw() override;
  bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
  void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
  void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

  // Swallowing, at that priority.
  void SetTouchPriority(int priority);
  // Current minus previous point.
  cocos2d::CCSize GetMoveDelta() const;
  const cocos2d::CCPoint& GetStartPoint() const { return m_StartPoint; }
  const cocos2d::CCPoint& GetCurrentPoint() const { return m_CurrentPoint; }

 private:
  // In this control's node space; (0, 0) without a touch.
  cocos2d::CCPoint TouchPoint(cocos2d::CCTouch* touch);

  cocos2d::CCPoint m_StartPoint;
  cocos2d::CCPoint m_CurrentPoint;
  cocos2d::CCPoint m_PreviousPoint;
};
