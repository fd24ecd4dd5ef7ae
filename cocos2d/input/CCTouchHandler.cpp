/*
 * Holds a touch delegate with its priority, and keeps the delegate's CCObject side retained from
 * initialisation until the handler is destroyed or given another delegate.
 */
#include "cocos2d/input/CCTouchHandler.h"

#include "cocos2d/core/ccMacros.h"
#include "cocos2d/input/CCTouchDelegate.h"

namespace cocos2d {

namespace {
CCObject* objectOf(CCTouchDelegate* delegate) { return dynamic_cast<CCObject*>(delegate); }
}  // namespace

CCTouchHandler::~CCTouchHandler() {
  CCObject* object = objectOf(m_pDelegate);
  CC_SAFE_RELEASE(object);
}

bool CCTouchHandler::initWithDelegate(CCTouchDelegate* delegate, int priority) {
  CCObject* object = objectOf(delegate);
  CCAssert(delegate == nullptr || object != nullptr, "a touch delegate must also be a CCObject");
  // The retain comes first so that initialising again with the same delegate never drops its count
  // to zero.
  CC_SAFE_RETAIN(object);
  CCObject* old = objectOf(m_pDelegate);
  CC_SAFE_RELEASE(old);
  m_pDelegate = delegate;
  m_nPriority = priority;
  return true;
}

}  // namespace cocos2d
