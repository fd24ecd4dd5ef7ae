/*
 * Runs two actions side by side by giving both the same normalised time. That works only when
 * their durations match, so initWithTwoActions wraps the shorter one in a sequence that ends with
 * a delay. Start, stop and update then go to both children, and lists of more than two become
 * nested pairs.
 */
#include "cocos2d/actions/CCSpawn.h"

#include <algorithm>
#include <cstdarg>

#include "cocos2d/actions/CCDelayTime.h"
#include "cocos2d/actions/CCSequence.h"
#include "cocos2d/core/ccMacros.h"

namespace cocos2d {

CCSpawn::~CCSpawn() {
  CC_SAFE_RELEASE(m_pOne);
  CC_SAFE_RELEASE(m_pTwo);
}

CCSpawn* CCSpawn::createWithTwoActions(CCFiniteTimeAction* one, CCFiniteTimeAction* two) {
  if (one == nullptr || two == nullptr) return nullptr;
  CCSpawn* spawn = new CCSpawn();
  spawn->initWithTwoActions(one, two);
  spawn->autorelease();
  return spawn;
}

CCFiniteTimeAction* CCSpawn::create(CCFiniteTimeAction* first, ...) {
  // Returning before va_start means there is no va_end to pair up on this path.
  if (first == nullptr) return nullptr;
  va_list args;
  va_start(args, first);
  CCFiniteTimeAction* chain = first;
  while (CCFiniteTimeAction* next = va_arg(args, CCFiniteTimeAction*)) {
    chain = createWithTwoActions(chain, next);
  }
  va_end(args);
  return chain;
}

bool CCSpawn::initWithTwoActions(CCFiniteTimeAction* one, CCFiniteTimeAction* two) {
  const float d1 = one->getDuration();
  const float d2 = two->getDuration();
  initWithDuration(std::max(d1, d2));
  // Actions of 1 s and 3 s turn the first into a sequence of itself and a 2 s delay. At t = 0.5
  // both are then 1.5 s in, with the shorter one already finished. Equal durations are left
  // unwrapped.
  if (d1 > d2) {
    two = CCSequence::createWithTwoActions(two, CCDelayTime::create(d1 - d2));
  } else if (d1 < d2) {
    one = CCSequence::createWithTwoActions(one, CCDelayTime::create(d2 - d1));
  }
  // By now one or two may point to the new autoreleased wrapper. That wrapper is what is held, and
  // what getAction returns; the sequence holds the action inside it.
  one->retain();
  two->retain();
  CC_SAFE_RELEASE(m_pOne);
  CC_SAFE_RELEASE(m_pTwo);
  m_pOne = one;
  m_pTwo = two;
  return true;
}

CCObject* CCSpawn::copyWithZone(CCZone* zone) {
  CCSpawn* copy = nullptr;
  CCZone fresh;
  if (zone != nullptr && zone->m_pCopyObject != nullptr) {
    copy = static_cast<CCSpawn*>(zone->m_pCopyObject);
  } else {
    copy = new CCSpawn();
    fresh.m_pCopyObject = copy;
    zone = &fresh;
  }
  CCActionInterval::copyWithZone(zone);
  // The stored children already include any padding, so it is copied with them.
  copy->initWithTwoActions(static_cast<CCFiniteTimeAction*>(m_pOne->copy()->autorelease()),
                           static_cast<CCFiniteTimeAction*>(m_pTwo->copy()->autorelease()));
  return copy;
}

void CCSpawn::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  m_pOne->startWithTarget(target);
  m_pTwo->startWithTarget(target);
}

void CCSpawn::stop() {
  m_pOne->stop();
  m_pTwo->stop();
  CCActionInterval::stop();
}

void CCSpawn::update(float t) {
  if (m_pOne != nullptr) m_pOne->update(t);
  if (m_pTwo != nullptr) m_pTwo->update(t);
}

// A padded child is a sequence, so its reverse puts the delay first and the shorter action again
// lines up with the same part of the longer one. createWithTwoActions turns a null from either
// child into a null result.
CCFiniteTimeAction* CCSpawn::reverse() {
  CCFiniteTimeAction* one = m_pOne->reverse();
  CCFiniteTimeAction* two = m_pTwo->reverse();
  return createWithTwoActions(one, two);
}

}  // namespace cocos2d
