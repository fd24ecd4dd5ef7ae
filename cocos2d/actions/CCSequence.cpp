/*
 * Runs two actions back to back by dividing normalised time at the first one's share of the total
 * duration. update picks the child whose part holds t, rescales t to that child's own 0..1 and
 * starts the child when it takes over. The index of the child last run links the calls: it tells
 * update what still has to be started or finished, and stop which child to end. Longer lists
 * become nested pairs, each with its own split.
 */
#include "cocos2d/actions/CCSequence.h"

#include <cstdarg>

#include "cocos2d/core/ccMacros.h"

namespace cocos2d {

namespace {

// Takes a va_list because a variadic function cannot pass on its own arguments directly. For
// actions of 1, 2 and 3 s the outer pair splits at 0.5 and the inner pair at a third.
CCFiniteTimeAction* chainPairs(CCFiniteTimeAction* first, va_list args) {
  if (first == nullptr) return nullptr;
  CCFiniteTimeAction* chain = first;
  while (CCFiniteTimeAction* next = va_arg(args, CCFiniteTimeAction*)) {
    chain = CCSequence::createWithTwoActions(chain, next);
  }
  return chain;
}

}  // namespace

CCSequence::~CCSequence() {
  CC_SAFE_RELEASE(m_pActions[0]);
  CC_SAFE_RELEASE(m_pActions[1]);
}

CCSequence* CCSequence::createWithTwoActions(CCFiniteTimeAction* first, CCFiniteTimeAction* second) {
  if (first == nullptr || second == nullptr) return nullptr;
  CCSequence* sequence = new CCSequence();
  sequence->initWithTwoActions(first, second);
  sequence->autorelease();
  return sequence;
}

CCFiniteTimeAction* CCSequence::create(CCFiniteTimeAction* first, ...) {
  va_list args;
  va_start(args, first);
  CCFiniteTimeAction* chain = chainPairs(first, args);
  va_end(args);
  return chain;
}

CCFiniteTimeAction* CCSequence::actions(CCFiniteTimeAction* first, ...) {
  va_list args;
  va_start(args, first);
  CCFiniteTimeAction* chain = chainPairs(first, args);
  va_end(args);
  return chain;
}

bool CCSequence::initWithTwoActions(CCFiniteTimeAction* first, CCFiniteTimeAction* second) {
  initWithDuration(first->getDuration() + second->getDuration());
  // Both are retained before the old pair is released, in case an action is in both pairs.
  first->retain();
  second->retain();
  CC_SAFE_RELEASE(m_pActions[0]);
  CC_SAFE_RELEASE(m_pActions[1]);
  m_pActions[0] = first;
  m_pActions[1] = second;
  return true;
}

CCObject* CCSequence::copyWithZone(CCZone* zone) {
  CCSequence* copy = nullptr;
  CCZone fresh;
  if (zone != nullptr && zone->m_pCopyObject != nullptr) {
    copy = static_cast<CCSequence*>(zone->m_pCopyObject);
  } else {
    copy = new CCSequence();
    fresh.m_pCopyObject = copy;
    zone = &fresh;
  }
  CCActionInterval::copyWithZone(zone);
  copy->initWithTwoActions(static_cast<CCFiniteTimeAction*>(m_pActions[0]->copy()->autorelease()),
                           static_cast<CCFiniteTimeAction*>(m_pActions[1]->copy()->autorelease()));
  return copy;
}

void CCSequence::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  // A first action of 1 s and a second of 3 s give 0.25.
  m_split = m_pActions[0]->getDuration() / m_fDuration;
  m_last = -1;
}

void CCSequence::stop() {
  // Only the child last run needs stopping: update has already stopped the first when the second
  // took over, and at -1 neither has been started.
  if (m_last != -1) m_pActions[m_last]->stop();
  CCActionInterval::stop();
}

void CCSequence::update(float t) {
  int found = 0;
  float childTime = 0.0f;
  if (t < m_split) {
    found = 0;
    // A split of 0 gets here only for a negative t, and the test avoids dividing by it.
    childTime = (m_split != 0.0f) ? t / m_split : 1.0f;
  } else {
    found = 1;
    // With a split of 0.25, t = 0.5 gives 0.25 / 0.75, a third of the second action. A split of 1
    // leaves the second no time, so it goes straight to its end value.
    childTime = (m_split == 1.0f) ? 1.0f : (t - m_split) / (1.0f - m_split);
  }

  if (found == 1) {
    // The first child always gets its end value before the second starts.
    if (m_last == -1) {
      // A long frame can jump past the whole first action, which then gets its start, end value
      // and stop in this one call.
      m_pActions[0]->startWithTarget(m_pTarget);
      m_pActions[0]->update(1.0f);
      m_pActions[0]->stop();
    } else if (m_last == 0) {
      m_pActions[0]->update(1.0f);
      m_pActions[0]->stop();
    }
  }
  if (found != m_last) m_pActions[found]->startWithTarget(m_pTarget);
  m_pActions[found]->update(childTime);
  m_last = found;
}

CCFiniteTimeAction* CCSequence::reverse() {
  // The children swap places as well as being reversed, so the last movement is undone first.
  CCFiniteTimeAction* second = m_pActions[1]->reverse();
  CCFiniteTimeAction* first = m_pActions[0]->reverse();
  return createWithTwoActions(second, first);
}

}  // namespace cocos2d
