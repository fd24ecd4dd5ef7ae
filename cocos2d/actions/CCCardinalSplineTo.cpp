/*
 * Drives a node along a curve that passes through a shared list of points. startWithTarget divides
 * the normalised time evenly among the points, update turns t into a segment and a local fraction,
 * splineAt blends four neighbouring points, and updatePosition moves the node. Until
 * startWithTarget has run, the time share is 0 and update returns early.
 */
#include "cocos2d/actions/CCCardinalSplineTo.h"

#include "cocos2d/core/ccMacros.h"

namespace cocos2d {

namespace {

// The point between p1 (u = 0) and p2 (u = 1), shaped by the neighbours p0
// and p3. The four weights always sum to 1.
CCPoint splineAt(const CCPoint& p0, const CCPoint& p1, const CCPoint& p2, const CCPoint& p3, float tension, float u) {
  // A tension of 1 makes s 0, which removes the neighbours' influence. With tension 0.5 and u =
  // 0.5 the weights are -0.03125, 0.53125, 0.53125 and -0.03125.
  float s = (1.0f - tension) / 2.0f;
  float u2 = u * u;
  float u3 = u2 * u;
  float b1 = s * (-u3 + 2.0f * u2 - u);
  float b2 = s * (-u3 + u2) + (2.0f * u3 - 3.0f * u2 + 1.0f);
  float b3 = s * (u3 - 2.0f * u2 + u) + (-2.0f * u3 + 3.0f * u2);
  float b4 = s * (u3 - u2);
  return CCPoint(p0.x * b1 + p1.x * b2 + p2.x * b3 + p3.x * b4, p0.y * b1 + p1.y * b2 + p2.y * b3 + p3.y * b4);
}

}  // namespace

CCCardinalSplineTo::~CCCardinalSplineTo() { CC_SAFE_RELEASE(m_pPoints); }

CCCardinalSplineTo* CCCardinalSplineTo::create(float duration, CCPointArray* points, float tension) {
  CCCardinalSplineTo* action = new CCCardinalSplineTo();
  if (!action->initWithDuration(duration, points, tension)) {
    action->release();
    return nullptr;
  }
  action->autorelease();
  return action;
}

bool CCCardinalSplineTo::initWithDuration(float duration, CCPointArray* points, float tension) {
  CCActionInterval::initWithDuration(duration);
  CC_SAFE_RETAIN(points);
  CC_SAFE_RELEASE(m_pPoints);
  m_pPoints = points;
  m_fTension = tension;
  return true;
}

CCObject* CCCardinalSplineTo::copyWithZone(CCZone* zone) {
  CCCardinalSplineTo* copy = nullptr;
  CCZone fresh;
  if (zone != nullptr && zone->m_pCopyObject != nullptr) {
    copy = static_cast<CCCardinalSplineTo*>(zone->m_pCopyObject);
  } else {
    copy = new CCCardinalSplineTo();
    fresh.m_pCopyObject = copy;
    zone = &fresh;
  }
  CCActionInterval::copyWithZone(zone);
  copy->initWithDuration(m_fDuration, m_pPoints, m_fTension);
  return copy;
}

void CCCardinalSplineTo::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  // 1 / n, not 1 / (n - 1): the last share of time belongs to the last point.
  unsigned int n = m_pPoints != nullptr ? m_pPoints->count() : 0;
  m_fDeltaT = n > 0 ? 1.0f / static_cast<float>(n) : 0.0f;
}

void CCCardinalSplineTo::update(float t) {
  unsigned int n = m_pPoints != nullptr ? m_pPoints->count() : 0;
  if (n == 0 || m_fDeltaT <= 0.0f) return;
  int p = 0;
  float lt = 0.0f;
  // At the very end p + 1 and p + 2 clamp to the last point, so the node lands exactly on it.
  if (t == 1.0f) {
    p = static_cast<int>(n) - 1;
    lt = 1.0f;
  } else {
    // With 4 points the share is 0.25, so t = 0.6 gives p = 2 and a local fraction of 0.4.
    p = static_cast<int>(static_cast<unsigned int>(t / m_fDeltaT));
    lt = (t - m_fDeltaT * static_cast<float>(p)) / m_fDeltaT;
  }
  // Indices outside the array clamp to its ends, so the first segment uses point 0 twice.
  CCPoint position = splineAt(m_pPoints->getControlPointAtIndex(p - 1), m_pPoints->getControlPointAtIndex(p),
                              m_pPoints->getControlPointAtIndex(p + 1), m_pPoints->getControlPointAtIndex(p + 2),
                              m_fTension, lt);
  updatePosition(position);
}

void CCCardinalSplineTo::updatePosition(const CCPoint& position) {
  if (m_pTarget != nullptr) m_pTarget->setPosition(position);
}

CCFiniteTimeAction* CCCardinalSplineTo::reverse() {
  // The reversed array is autoreleased; the new action takes its own reference.
  return CCCardinalSplineTo::create(m_fDuration, m_pPoints != nullptr ? m_pPoints->reverse() : nullptr, m_fTension);
}

}  // namespace cocos2d
