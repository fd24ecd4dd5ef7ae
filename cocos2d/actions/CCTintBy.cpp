/*
 * Shifts a node's colour by a signed amount per channel, worked out from the colour read at the
 * start. Each update starts again from that colour, so rounding and clamping on one frame do not
 * carry into the next. Both startWithTarget and update look for the colour interface on the node,
 * and do nothing to a node that lacks it.
 */
#include "cocos2d/actions/CCTintBy.h"

#include <algorithm>

#include "cocos2d/scene/CCNode.h"
#include "cocos2d/sprites/CCRGBAProtocol.h"

namespace cocos2d {

namespace {

// Truncated toward zero, then held in range: wrapping the low 8 bits would
// turn an overshoot past white into a dark colour.
GLubyte channel(int16_t from, int16_t delta, float t) {
  // From 200 with a delta of 100, t = 0.5 gives 250, while t = 1 gives 300 and is held at 255. The
  // int keeps values outside a byte intact until the clamp.
  int value = static_cast<int>(from + delta * t);
  return static_cast<GLubyte>(std::clamp(value, 0, 255));
}

}  // namespace

CCTintBy* CCTintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
  CCTintBy* action = new CCTintBy();
  action->initWithDuration(duration, deltaRed, deltaGreen, deltaBlue);
  action->autorelease();
  return action;
}

bool CCTintBy::initWithDuration(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
  CCActionInterval::initWithDuration(duration);
  m_deltaR = deltaRed;
  m_deltaG = deltaGreen;
  m_deltaB = deltaBlue;
  return true;
}

CCObject* CCTintBy::copyWithZone(CCZone* zone) {
  CCTintBy* copy = nullptr;
  CCZone fresh;
  if (zone != nullptr && zone->m_pCopyObject != nullptr) {
    copy = static_cast<CCTintBy*>(zone->m_pCopyObject);
  } else {
    copy = new CCTintBy();
    fresh.m_pCopyObject = copy;
    zone = &fresh;
  }
  CCActionInterval::copyWithZone(zone);
  copy->initWithDuration(m_fDuration, m_deltaR, m_deltaG, m_deltaB);
  return copy;
}

void CCTintBy::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(target)) {
    // The channels are copied out because getColor returns a reference, and update needs the
    // colour as it was at the start.
    const ccColor3B& color = rgba->getColor();
    m_fromR = color.r;
    m_fromG = color.g;
    m_fromB = color.b;
  }
}

void CCTintBy::update(float t) {
  // The cast of a null target is null, so this test also covers an action that has no target.
  if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(m_pTarget)) {
    rgba->setColor(ccc3(channel(m_fromR, m_deltaR, t), channel(m_fromG, m_deltaG, t), channel(m_fromB, m_deltaB, t)));
  }
}

// The negated shift applies to the colour found when the reverse starts. If 200 plus 100 was held
// at 255, the reverse ends at 155 and not at 200.
CCFiniteTimeAction* CCTintBy::reverse() {
  return CCTintBy::create(m_fDuration, static_cast<int16_t>(-m_deltaR), static_cast<int16_t>(-m_deltaG),
                          static_cast<int16_t>(-m_deltaB));
}

}  // namespace cocos2d
