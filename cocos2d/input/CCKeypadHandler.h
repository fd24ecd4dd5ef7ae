#pragma once
// A keypad delegate's registration; retains the delegate's CCObject side.
#include "cocos2d/core/CCObject.h"

namespace cocos2d {

class CCKeypadDelegate;

class CCKeypadHandler : public CCObject {
 public:
  CCKeypadHandler() = default;
  ~CCKeypadHandler() override;

  virtual bool initWithDelegate(CCKeypadDelegate* delegate);
  // Autoreleased; null for a null delegate.
  static CCKeypadHandler* handlerWithDelegate(CCKeypadDelegate* delegate);

  CCKeypadDelegate* getDelegate() const { return m_pDelegate; }

 private:
  CCKeypadDelegate* m_pDelegate = nullptr;
};

}  // namespace cocos2d
