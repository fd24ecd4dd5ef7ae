/*
 * Calls the stored member function with the node running the action, by overriding execute while
 * the base class keeps update and the reference to the selector target.
 */
#include "cocos2d/actions/CCCallFuncN.h"

#include "cocos2d/scene/CCNode.h"

namespace cocos2d {

CCCallFuncN* CCCallFuncN::create(CCObject* selectorTarget, SEL_CallFuncN selector) {
  CCCallFuncN* action = new CCCallFuncN();
  action->initWithTarget(selectorTarget, selector);
  action->autorelease();
  return action;
}

bool CCCallFuncN::initWithTarget(CCObject* selectorTarget, SEL_CallFuncN selector) {
  CCCallFunc::initWithTarget(selectorTarget);
  m_pCallFuncN = selector;
  return true;
}

void CCCallFuncN::execute() {
  CCObject* target = m_pSelectorTarget;
  SEL_CallFuncN selector = m_pCallFuncN;
  CCNode* node = m_pTarget;
  if (selector != nullptr && target != nullptr) (target->*selector)(node);
}

CCObject* CCCallFuncN::copyWithZone(CCZone* zone) {
  CCCallFuncN* copy = nullptr;
  CCZone fresh;
  if (zone != nullptr && zone->m_pCopyObject != nullptr) {
    copy = static_cast<CCCallFuncN*>(zone->m_pCopyObject);
  } else {
    copy = new CCCallFuncN();
    fresh.m_pCopyObject = copy;
    zone = &fresh;
  }
  // Handing over a filled zone makes the base fill this copy instead of creating a plain
  // CCCallFunc, so the node selector has to be added afterwards.
  CCCallFunc::copyWithZone(zone);
  copy->initWithTarget(m_pSelectorTarget, m_pCallFuncN);
  return copy;
}

}  // namespace cocos2d
