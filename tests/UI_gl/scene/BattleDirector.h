#pragma once
// A headless director drawing into a battle test's GL context: the built
// content as the resource root, the manual clock, the UI bridge and the
// battle's UI flags cleared; every frame presented is kept for read-back.
// Stop pops every scene, purges the caches and puts everything back.
#include <cstdint>
#include <vector>

#include "UI/src/hud/HudScales.h"
#include "UI/src/scene/BattleScreens.h"
#include "UI/src/scene/FightWidgetSlots.h"
#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/gl/CCShaderCache.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/textures/CCTextureCache.h"
#include "platform/app/CManualClock.h"
#include "screens/framework/bridge/CGameUIBridge.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "tests/cocos2d_gl/FrameView.h"
#include "tests/support/CHeadlessGL.h"

class CBattleDirector {
 public:
  void Start(CHeadlessGL* gl) {
    g_GameNeighbours.ui = &m_bridge;
    platform::SetClock(&m_clock);
    m_pView = new gl_test::FrameView(gl, &m_frame);
    PrepareBattleScreens(m_pView, ZORVO_CONTENT_DIR);
  }
  void Stop() {
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    while (director->getSceneCount() > 0) director->popScene();
    Frame();  // the purge
    director->setRender3DHook(nullptr);
    // The battle's device record gave the widgets their scales.
    ReleaseBattleScreens(true);
    platform::SetClock(nullptr);
  }
  void Frame(double seconds = 1.0 / 30) {
    m_clock.AdvanceSeconds(seconds);
    cocos2d::CCDirector::sharedDirector()->mainLoop();
  }

  // The last frame presented: RGBA rows, bottom row first.
  const std::vector<uint8_t>& Pixels() const { return m_frame; }

  CGameUIBridge m_bridge;
  platform::CManualClock m_clock;
  std::vector<uint8_t> m_frame;
  gl_test::FrameView* m_pView = nullptr;  // the director's
};
