/*
 * Creates autoreleased handlers for delegates that take whole touch sets. It adds no state to
 * CCTouchHandler; its separate type is what tells it from a targeted handler.
 */
#include "cocos2d/input/CCStandardTouchHandler.h"

namespace cocos2d {

bool CCStandardTouchHandler::initWithDelegate(CCTouchDelegate* delegate, int priority) {
  return CCTouchHandler::initWithDelegate(delegate, priority);
}

CCStandardTouchHandler* CCStandardTouchHandler::handlerWithDelegate(CCTouchDelegate* delegate, int priority) {
  if (delegate == nullptr) return nullptr;
  CCStandardTouchHandler* handler = new CCStandardTouchHandler();
  handler->initWithDelegate(delegate, priority);
  handler->autorelease();
  return handler;
}

}  // namespace cocos2d
