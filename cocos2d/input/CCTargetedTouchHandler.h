#pragma once
// Registration of a delegate that receives one touch at a time: the touches it
// claimed in ccTouchBegan, and whether claiming hides them from the rest.
#include "cocos2d/input/CCTouchHandler.h"

namespace cocos2d {

class CCSet;

class CCTargetedTouchHandler : public CCTouchHandler {
 public:
  CCTargetedTouchHandler() = default;
  ~CCTargetedTouchHandler() override;

  // Without a swallow flag the handler does not swallow.
  bool initWithDelegate(CCTouchDelegate* delegate, int priority) override;
  bool initWithDelegate(CCTouchDelegate* delegate, int priority, bool swallowsTouches);

  // Autoreleased; null for a null delegate.
  static CCTargetedTouchHandler* handlerWithDelegate(CCTouchDelegate* delegate, int priority, bool swallowsTouches);

  bool isSwallowsTouches() const { return m_bSwallowsTouches; }
  // The touches claimed and not yet ended or cancelled.
  CCSet* getClaimedTouches() const { return m_pClaimedTouches; }

 private:
  bool m_bSwallowsTouches = false;
  CCSet* m_pClaimedTouches = nullptr;
};

}  // namespace cocos2d
