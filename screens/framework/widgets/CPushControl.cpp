/*
 * Turns the touch dispatcher's calls into control events for the time the control is on stage. A
 * touch claimed in ccTouchBegan is followed through ccTouchMoved to ccTouchEnded, and the
 * highlight flag carries between these calls whether the finger was last inside.
 */
#include "screens/framework/widgets/CPushControl.h"

#include "cocos2d/input/CCTouchDispatcher.h"
#include "cocos2d/scene/CCDirector.h"

using namespace cocos2d;
using namespace cocos2d::extension;

void CPushControl::onEnter() {
  CCControl::onEnter();
  CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getDefaultTouchPriority(), true);
}

void CPushControl::onExit() {
  CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
  CCControl::onExit();
}

// Returning false leaves the touch to other delegates, and this control then gets no moves or end
// for it.
bool CPushControl::ccTouchBegan(CCTouch* touch, CCEvent*) {
  if (touch == nullptr || !isTouchInside(touch) || !isEnabled()) return false;
  setHighlighted(true);
  sendActionsForControlEvents(CCControlEventTouchDown);
  return true;
}

void CPushControl::ccTouchMoved(CCTouch* touch, CCEvent*) {
  // A control disabled during a drag loses its highlight and reports no drag events.
  if (!isEnabled() || isSelected()) {
    if (isHighlighted()) setHighlighted(false);
    return;
  }
  // Compared with the highlight, this picks the event: inside and lit is a drag inside, inside and
  // unlit an enter, outside and lit an exit, outside and unlit a drag outside.
  const bool inside = touch != nullptr && isTouchInside(touch);
  if (inside) {
    if (isHighlighted()) {
      sendActionsForControlEvents(CCControlEventTouchDragInside);
    } else {
      setHighlighted(true);
      sendActionsForControlEvents(CCControlEventTouchDragEnter);
    }
  } else if (!isHighlighted()) {
    sendActionsForControlEvents(CCControlEventTouchDragOutside);
  } else {
    setHighlighted(false);
    sendActionsForControlEvents(CCControlEventTouchDragExit);
  }
}

void CPushControl::ccTouchEnded(CCTouch* touch, CCEvent*) {
  // State and highlight are reset before the event goes out, so the action runs on a control
  // already back to normal. A null touch counts as outside.
  m_eState = CCControlStateNormal;
  setHighlighted(false);
  const bool inside = touch != nullptr && isTouchInside(touch);
  sendActionsForControlEvents(inside ? CCControlEventTouchUpInside : CCControlEventTouchUpOutside);
}
