/*
 * Ties a window-sized node's input switches to its running state. Each setter stores its flag and
 * reaches the dispatcher or accelerometer only while the node runs; onEnter registers what is
 * switched on and onExit takes it back. Switches can therefore be set before the layer enters, and
 * they survive an exit and re-entry.
 */
#include "cocos2d/scene/CCLayer.h"

#include "cocos2d/input/CCKeypadDispatcher.h"
#include "cocos2d/input/CCTouchDispatcher.h"
#include "cocos2d/platform/CCAccelerometer.h"
#include "cocos2d/scene/CCDirector.h"

namespace cocos2d {

CCLayer::CCLayer() {
  setAnchorPoint(CCPoint(0.5f, 0.5f));
  ignoreAnchorPointForPosition(true);
}

CCLayer::~CCLayer() = default;

CCLayer* CCLayer::create() {
  CCLayer* layer = new CCLayer();
  if (layer->init()) {
    layer->autorelease();
    return layer;
  }
  delete layer;
  return nullptr;
}

bool CCLayer::init() {
  CCDirector* director = CCDirector::sharedDirector();
  if (director == nullptr) return false;
  setContentSize(director->getWinSize());
  m_bTouchEnabled = false;
  m_bAccelerometerEnabled = false;
  return true;
}

void CCLayer::registerWithTouchDispatcher() {
  CCDirector::sharedDirector()->getTouchDispatcher()->addStandardDelegate(this, 0);
}

void CCLayer::setTouchEnabled(bool enabled) {
  // An unchanged value stops here, which keeps a running layer from registering twice.
  if (enabled == m_bTouchEnabled) return;
  m_bTouchEnabled = enabled;
  if (!m_bRunning) return;
  if (enabled) {
    registerWithTouchDispatcher();
  } else {
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
  }
}

void CCLayer::setAccelerometerEnabled(bool enabled) {
  if (enabled == m_bAccelerometerEnabled) return;
  m_bAccelerometerEnabled = enabled;
  if (!m_bRunning) return;
  CCDirector::sharedDirector()->getAccelerometer()->setDelegate(enabled ? this : nullptr);
}

void CCLayer::setKeypadEnabled(bool enabled) {
  if (enabled == m_bKeypadEnabled) return;
  m_bKeypadEnabled = enabled;
  if (!m_bRunning) return;
  CCKeypadDispatcher* keypad = CCDirector::sharedDirector()->getKeypadDispatcher();
  if (enabled) {
    keypad->addDelegate(this);
  } else {
    keypad->removeDelegate(this);
  }
}

void CCLayer::onEnter() {
  CCDirector* director = CCDirector::sharedDirector();
  // Comes before the children enter, so this layer joins the dispatcher ahead of the layers below
  // it.
  if (m_bTouchEnabled) registerWithTouchDispatcher();
  CCNode::onEnter();
  if (m_bAccelerometerEnabled) director->getAccelerometer()->setDelegate(this);
  if (m_bKeypadEnabled) director->getKeypadDispatcher()->addDelegate(this);
}

void CCLayer::onEnterTransitionDidFinish() {
  // An outgoing layer's onExit sets the delegate to null, even when this layer has already
  // entered, so it is claimed again once the transition is over.
  if (m_bAccelerometerEnabled) CCDirector::sharedDirector()->getAccelerometer()->setDelegate(this);
  CCNode::onEnterTransitionDidFinish();
}

void CCLayer::onExit() {
  CCDirector* director = CCDirector::sharedDirector();
  if (m_bTouchEnabled) director->getTouchDispatcher()->removeDelegate(this);
  if (m_bAccelerometerEnabled) director->getAccelerometer()->setDelegate(nullptr);
  if (m_bKeypadEnabled) director->getKeypadDispatcher()->removeDelegate(this);
  CCNode::onExit();
}

bool CCLayer::ccTouchBegan(CCTouch*, CCEvent*) { return true; }

}  // namespace cocos2d
