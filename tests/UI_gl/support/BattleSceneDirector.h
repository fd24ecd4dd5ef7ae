#pragma once
// The headless director of the battle-scene tests over a test's context:
// the built content as the resource root, a manual clock, a view that keeps
// every frame it presents. Stop pops every scene, lets the purge run and
// leaves the director, the caches and the widget factories as the next
// test expects them.
#include <cstdint>
#include <vector>

#include "UI/src/FightWidgetSlots.h"
#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/gl/CCShaderCache.h"
#include "cocos2d/gl/ccGLStateCache.h"
#include "cocos2d/platform/CCFileUtils.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/textures/CCTextureCache.h"
#include "platform/CManualClock.h"
#include "tests/cocos2d_gl/FrameView.h"

class CBattleSceneDirector {
 public:
  void Start(CHeadlessGL* gl) {
    cocos2d::ccGLInvalidateStateCache();
    cocos2d::CCFileUtils::sharedFileUtils()->setResourceRoot(ZORVO_CONTENT_DIR);
    platform::SetClock(&m_clock);
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    director->setOpenGLView(new gl_test::FrameView(gl, &m_frame));
    director->setProjection(cocos2d::kCCDirectorProjection2D);
  }
  // One drawn frame, 1/30 s later.
  void Frame() {
    m_clock.AdvanceSeconds(1.0 / 30);
    cocos2d::CCDirector::sharedDirector()->mainLoop();
  }
  void Stop() {
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    while (director->getSceneCount() > 0) director->popScene();
    Frame();  // the purge
    director->setRender3DHook(nullptr);
    director->setPostProcessingEnabled(false);
    ClearFightWidgetFactories();
    if (auto* pool = cocos2d::CCPoolManager::sharedPoolManager()->getCurReleasePool()) pool->clear();
    director->setOpenGLView(nullptr);
    platform::SetClock(nullptr);
    cocos2d::CCTextureCache::purgeSharedTextureCache();
    cocos2d::CCShaderCache::purgeSharedShaderCache();
    cocos2d::CCFileUtils::sharedFileUtils()->setResourceRoot(nullptr);
    cocos2d::ccGLInvalidateStateCache();
  }
  // The last frame presented: RGBA rows, bottom row first.
  const std::vector<uint8_t>& Pixels() const { return m_frame; }

 private:
  platform::CManualClock m_clock;
  std::vector<uint8_t> m_frame;
};
