#pragma once
// Registration of a delegate that receives whole touch sets.
#include "cocos2d/input/CCTouchHandler.h"

namespace cocos2d {

class CCStandardTouchHandler : public CCTouchHandler {
 public:
  bool initWithDelegate(CCTouchDelegate* delegate, int priority) override;

  // Autoreleased; null for a null delegate.
  static CCStandardTouchHandler* handlerWithDelegate(CCTouchDelegate* delegate, int priority);
};

}  // namespace cocos2d
