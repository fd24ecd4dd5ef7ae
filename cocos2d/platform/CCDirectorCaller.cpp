/*
 * Ties the director's main loop to a display link that calls doCaller. Starting and changing the
 * interval both go through rebuildLink, so either one leaves a running link.
 */
#include "cocos2d/platform/CCDirectorCaller.h"

#include "cocos2d/scene/CCDirector.h"
#include "platform/app/CDisplayLink.h"
#include "platform/app/CRunLoop.h"

namespace cocos2d {

namespace {
CCDirectorCaller* s_sharedDirectorCaller = nullptr;
}

CCDirectorCaller* CCDirectorCaller::sharedDirectorCaller() {
  if (s_sharedDirectorCaller == nullptr) s_sharedDirectorCaller = new CCDirectorCaller();
  return s_sharedDirectorCaller;
}

void CCDirectorCaller::destroy() {
  delete s_sharedDirectorCaller;
  s_sharedDirectorCaller = nullptr;
}

CCDirectorCaller::~CCDirectorCaller() {
  // The link's callback holds a bare this, so the link must be cut off before the object goes.
  if (m_displayLink) m_displayLink->Invalidate();
}

void CCDirectorCaller::startMainLoop() { rebuildLink(); }

void CCDirectorCaller::setAnimationInterval(double seconds) {
  m_interval = static_cast<int>(seconds * 60.0);
  rebuildLink();
}

void CCDirectorCaller::doCaller() { CCDirector::sharedDirector()->mainLoop(); }

void CCDirectorCaller::rebuildLink() {
  // Without this the old link could go on driving the main loop beside the new one.
  if (m_displayLink) m_displayLink->Invalidate();
  m_displayLink = platform::CDisplayLink::Create([this] { doCaller(); });
  m_displayLink->SetFrameInterval(m_interval);
  (m_runLoop ? *m_runLoop : platform::CRunLoop::Main()).Add(m_displayLink);
}

}  // namespace cocos2d
