#pragma once
// A delegate's registration with the touch dispatcher: the delegate and its
// priority. The delegate's CCObject side is retained while the handler lives.
#include "cocos2d/core/CCObject.h"

namespace cocos2d {

class CCTouchDelegate;

class CCTouchHandler : public CCObject {
 public:
  CCTouchHandler() = default;
  ~CCTouchHandler() override;

  virtual bool initWithDelegate(CCTouchDelegate* delegate, int priority);

  CCTouchDelegate* getDelegate() const { return m_pDelegate; }
  int getPriority() const { return m_nPriority; }

 protected:
  CCTouchDelegate* m_pDelegate = nullptr;
  int m_nPriority = 0;
};

}  // namespace cocos2d
