/*
 * Turns touches into control events and tracks the finger in the control's own node space. A touch
 * that ccTouchBegan claims goes on to the moved and ended handlers; moves shift the current point
 * into the previous one, and draw levels the two, so an owner has to read GetMoveDelta before the
 * control is drawn.
 */
#include "screens/framework/widgets/GameUI_control.h"

#include "cocos2d/input/CCTouch.h"
#include "cocos2d/input/CCTouchDispatcher.h"
#include "cocos2d/scene/CCDirector.h"
#include "screens/framework/util/kit/UIUtilities.h"

using namespace cocos2d;
using namespace cocos2d::extension;

GameUI_control* GameUI_control::create() {
  GameUI_control* control = new GameUI_control();
  if (!control->init()) {
    delete control;
    return nullptr;
  }
  control->autorelease();
  return control;
}

GameUI_control* GameUI_control::create(const CCSize& size) {
  GameUI_control* control = create();
  if (control != nullptr) control->setContentSize(size);
  return control;
}

bool GameUI_control::init() {
  if (!CCControl::init()) return false;
  setTouchEnabled(true);
  ignoreAnchorPointForPosition(false);
  setAnchorPoint(CCPoint(0.5f, 0.5f));
  setColor(ccColor3B{255, 255, 255});
  setOpacity(255);
  setOpacityModifyRGB(true);
  m_eState = CCControlStateNormal;
  return true;
}

CCPoint GameUI_control::TouchPoint(CCTouch* touch) {
  if (touch == nullptr) return CCPoint(0, 0);
  return convertToNodeSpace(CCDirector::sharedDirector()->convertToGL(touch->locationInView()));
}

bool GameUI_control::ccTouchBegan(CCTouch* touch, CCEvent*) {
  const bool inside = touch != nullptr && isTouchInside(touch);
  if (inside) {
    // All three points start equal, so a new touch begins with a delta of zero. They are set even
    // when the control is disabled and the touch is then refused.
    m_StartPoint = TouchPoint(touch);
    m_CurrentPoint = m_StartPoint;
    m_PreviousPoint = m_StartPoint;
  }
  if (!inside || !isEnabled()) return false;
  PlayUISound("ui_click.ogg");
  m_eState = CCControlStateHighlighted;
  setHighlighted(true);
  sendActionsForControlEvents(CCControlEventTouchDown);
  return true;
}

void GameUI_control::ccTouchMoved(CCTouch* touch, CCEvent*) {
  if (touch == nullptr || !isTouchInside(touch)) {
    // Outside, the delta drops to zero and the current point stays at the last inside position.
    // Coming back counts from there: leaving at x 10 and returning at x 50 gives 40.
    m_PreviousPoint = m_CurrentPoint;
    return;
  }
  m_PreviousPoint = m_CurrentPoint;
  m_CurrentPoint = TouchPoint(touch);
}

void GameUI_control::ccTouchEnded(CCTouch* touch, CCEvent*) {
  // Reset before the event goes out, so that handlers find the control in its normal state.
  m_eState = CCControlStateNormal;
  setHighlighted(false);
  const bool inside = touch != nullptr && isTouchInside(touch);
  sendActionsForControlEvents(inside ? CCControlEventTouchUpInside : CCControlEventTouchUpOutside);
}

void GameUI_control::draw() {
  CCControl::draw();
  m_PreviousPoint = m_CurrentPoint;
}

void GameUI_control::SetTouchPriority(int priority) {
  CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
  // The old registration goes first, so that the control is not registered twice.
  dispatcher->removeDelegate(this);
  dispatcher->addTargetedDelegate(this, priority, true);
}

CCSize GameUI_control::GetMoveDelta() const {
  return CCSize(m_CurrentPoint.x - m_PreviousPoint.x, m_CurrentPoint.y - m_PreviousPoint.y);
}
