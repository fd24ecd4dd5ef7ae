#pragma once
// A node sized to the window that can take part in touch and keypad
// dispatch while it runs. Its position places its lower-left corner.
#include "cocos2d/input/CCKeypadDelegate.h"
#include "cocos2d/input/CCTouchDelegate.h"
#include "cocos2d/platform/CCAccelerometerDelegate.h"
#include "cocos2d/scene/CCNode.h"

namespace cocos2d {

class CCLayer : public CCNode, public CCTouchDelegate, public CCAccelerometerDelegate, public CCKeypadDelegate {
 public:
  CCLayer();
  ~CCLayer() override;

  static CCLayer* create();
  // False without a director; takes the window's size.
  bool init() override;

  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;

  // A plain layer claims every touch and ignores the rest.
  bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
  void didAccelerate(CCAcceleration*) override {}

  // Registers as a standard delegate at priority 0; game layers override it
  // to register targeted with their own priority and swallowing.
  virtual void registerWithTouchDispatcher();

  bool isTouchEnabled() const { return m_bTouchEnabled; }
  // Registers or unregisters at once while running; otherwise on enter.
  void setTouchEnabled(bool enabled);
  bool isAccelerometerEnabled() const { return m_bAccelerometerEnabled; }
  // Samples reach the layer while it runs.
  void setAccelerometerEnabled(bool enabled);
  bool isKeypadEnabled() const { return m_bKeypadEnabled; }
  void setKeypadEnabled(bool enabled);

 protected:
  bool m_bTouchEnabled = false;
  bool m_bAccelerometerEnabled = false;
  bool m_bKeypadEnabled = false;
};

}  // namespace cocos2d
