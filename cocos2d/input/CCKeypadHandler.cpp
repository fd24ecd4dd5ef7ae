/*
 * Ties a keypad delegate's lifetime to its handler: initialising retains the delegate's CCObject
 * side and the destructor releases it.
 */
#include "cocos2d/input/CCKeypadHandler.h"

#include "cocos2d/core/ccMacros.h"
#include "cocos2d/input/CCKeypadDelegate.h"

namespace cocos2d {

namespace {
// CCKeypadDelegate does not derive from CCObject, so only a dynamic_cast can cross to the other
// base; null gives null.
CCObject* objectOf(CCKeypadDelegate* delegate) { return dynamic_cast<CCObject*>(delegate); }
}  // namespace

CCKeypadHandler::~CCKeypadHandler() {
  CCObject* object = objectOf(m_pDelegate);
  CC_SAFE_RELEASE(object);
}

bool CCKeypadHandler::initWithDelegate(CCKeypadDelegate* delegate) {
  CCObject* object = objectOf(delegate);
  CCAssert(delegate == nullptr || object != nullptr, "a keypad delegate must also be a CCObject");
  // Retained before the old one is released, so passing the same delegate again cannot destroy it.
  CC_SAFE_RETAIN(object);
  CCObject* old = objectOf(m_pDelegate);
  CC_SAFE_RELEASE(old);
  m_pDelegate = delegate;
  return true;
}

CCKeypadHandler* CCKeypadHandler::handlerWithDelegate(CCKeypadDelegate* delegate) {
  if (delegate == nullptr) return nullptr;
  CCKeypadHandler* handler = new CCKeypadHandler();
  handler->initWithDelegate(delegate);
  handler->autorelease();
  return handler;
}

}  // namespace cocos2d
