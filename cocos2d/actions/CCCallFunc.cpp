/*
 * Runs a stored member function on an object the action holds a reference to: update hands over to
 * the virtual execute, which a subclass replaces to pass more arguments.
 */
#include "cocos2d/actions/CCCallFunc.h"

#include "cocos2d/core/ccMacros.h"

namespace cocos2d {

CCCallFunc::~CCCallFunc() { CC_SAFE_RELEASE(m_pSelectorTarget); }

CCCallFunc* CCCallFunc::create(CCObject* selectorTarget, SEL_CallFunc selector) {
  CCCallFunc* action = new CCCallFunc();
  if (!action->initWithTarget(selectorTarget)) {
    delete action;
    return nullptr;
  }
  action->m_pCallFunc = selector;
  action->autorelease();
  return action;
}

bool CCCallFunc::initWithTarget(CCObject* selectorTarget) {
  // Retaining first keeps the object alive when the new target is the one already held.
  CC_SAFE_RETAIN(selectorTarget);
  CC_SAFE_RELEASE(m_pSelectorTarget);
  m_pSelectorTarget = selectorTarget;
  return true;
}

void CCCallFunc::execute() {
  if (m_pCallFunc != nullptr && m_pSelectorTarget != nullptr) (m_pSelectorTarget->*m_pCallFunc)();
}

void CCCallFunc::update(float t) {
  (void)t;
  execute();
}

CCObject* CCCallFunc::copyWithZone(CCZone* zone) {
  CCCallFunc* copy = nullptr;
  CCZone fresh;
  // A subclass passes its own new object in the zone, and this level then fills that one.
  if (zone != nullptr && zone->m_pCopyObject != nullptr) {
    copy = static_cast<CCCallFunc*>(zone->m_pCopyObject);
  } else {
    copy = new CCCallFunc();
    fresh.m_pCopyObject = copy;
    zone = &fresh;
  }
  CCActionInstant::copyWithZone(zone);
  copy->initWithTarget(m_pSelectorTarget);
  copy->m_pCallFunc = m_pCallFunc;
  return copy;
}

}  // namespace cocos2d
