/*
 * Wraps one inner action, takes over its duration and passes start, update and stop on to it. The
 * wrapper holds its own reference to the inner action, which must be set before any of those
 * calls, since they use it unchecked.
 */
#include "cocos2d/actions/CCActionEase.h"

#include "cocos2d/core/ccMacros.h"

namespace cocos2d {

CCActionEase::~CCActionEase() { CC_SAFE_RELEASE(m_pInner); }

CCActionEase* CCActionEase::create(CCActionInterval* action) {
  if (action == nullptr) return nullptr;
  CCActionEase* ease = new CCActionEase();
  ease->initWithAction(action);
  ease->autorelease();
  return ease;
}

bool CCActionEase::initWithAction(CCActionInterval* action) {
  initWithDuration(action->getDuration());
  // Retained before the old one is released, so that passing in the action already held cannot
  // free it.
  action->retain();
  CC_SAFE_RELEASE(m_pInner);
  m_pInner = action;
  return true;
}

CCObject* CCActionEase::copyWithZone(CCZone* zone) {
  CCActionEase* copy = nullptr;
  CCZone fresh;
  if (zone != nullptr && zone->m_pCopyObject != nullptr) {
    copy = static_cast<CCActionEase*>(zone->m_pCopyObject);
  } else {
    copy = new CCActionEase();
    fresh.m_pCopyObject = copy;
    zone = &fresh;
  }
  CCActionInterval::copyWithZone(zone);
  // The inner action is copied too, so the two wrappers share no running state; autorelease
  // balances the copy's reference, as initWithAction takes its own.
  copy->initWithAction(static_cast<CCActionInterval*>(m_pInner->copy()->autorelease()));
  return copy;
}

void CCActionEase::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  m_pInner->startWithTarget(target);
}

void CCActionEase::stop() {
  m_pInner->stop();
  CCActionInterval::stop();
}

void CCActionEase::update(float t) { m_pInner->update(t); }

CCActionInterval* CCActionEase::reversedInner() const {
  return dynamic_cast<CCActionInterval*>(m_pInner->reverse());
}

CCFiniteTimeAction* CCActionEase::reverse() { return CCActionEase::create(reversedInner()); }

}  // namespace cocos2d
