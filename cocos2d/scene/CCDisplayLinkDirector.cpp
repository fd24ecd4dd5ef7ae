/*
 * Drives the director from the display link. A pending purge takes up the whole tick, a stopped
 * director only calls the game's tick hook, and any other tick draws the frame and then pops the
 * autorelease pool.
 */
#include "cocos2d/scene/CCDisplayLinkDirector.h"

#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/platform/CCApplication.h"

namespace cocos2d {

void CCDisplayLinkDirector::mainLoop() {
  if (m_bPurgeDirecotorInNextLoop) {
    m_bPurgeDirecotorInNextLoop = false;
    purgeDirector();
    return;
  }
  if (m_bInvalid) {
    // In the background: the game still ticks, nothing is drawn or drained.
    if (m_pFrameTickHook) m_pFrameTickHook(m_fDeltaTime, -1);
    return;
  }
  drawScene();
  CCPoolManager::sharedPoolManager()->pop();
}

void CCDisplayLinkDirector::setAnimationInterval(double interval) {
  m_dAnimationInterval = interval;
  if (!m_bInvalid) {
    stopAnimation();
    startAnimation();
  }
}

void CCDisplayLinkDirector::stopAnimation() { m_bInvalid = true; }

void CCDisplayLinkDirector::startAnimation() {
  // Moves the last-update stamp to now, so the stopped time lies before it.
  CCTime::gettimeofdayCocos2d(&m_sLastUpdate, nullptr);
  m_bInvalid = false;
  if (CCApplication* app = CCApplication::sharedApplication()) {
    app->setAnimationInterval(m_dAnimationInterval);
  }
}

}  // namespace cocos2d
