/*
 * Adds to the base handler a swallow flag and the set of touches its delegate has claimed. The
 * handler creates and releases the set, while the touch dispatcher fills and empties it as touches
 * begin and end.
 */
#include "cocos2d/input/CCTargetedTouchHandler.h"

#include "cocos2d/core/CCSet.h"
#include "cocos2d/core/ccMacros.h"

namespace cocos2d {

CCTargetedTouchHandler::~CCTargetedTouchHandler() { CC_SAFE_RELEASE(m_pClaimedTouches); }

bool CCTargetedTouchHandler::initWithDelegate(CCTouchDelegate* delegate, int priority) {
  return initWithDelegate(delegate, priority, false);
}

bool CCTargetedTouchHandler::initWithDelegate(CCTouchDelegate* delegate, int priority, bool swallowsTouches) {
  if (!CCTouchHandler::initWithDelegate(delegate, priority)) return false;
  // Initialising again forgets earlier claims: the old set is released and an empty one takes its
  // place.
  CC_SAFE_RELEASE(m_pClaimedTouches);
  m_pClaimedTouches = new CCSet();
  m_bSwallowsTouches = swallowsTouches;
  return true;
}

CCTargetedTouchHandler* CCTargetedTouchHandler::handlerWithDelegate(CCTouchDelegate* delegate, int priority,
                                                                    bool swallowsTouches) {
  if (delegate == nullptr) return nullptr;
  CCTargetedTouchHandler* handler = new CCTargetedTouchHandler();
  handler->initWithDelegate(delegate, priority, swallowsTouches);
  handler->autorelease();
  return handler;
}

}  // namespace cocos2d
