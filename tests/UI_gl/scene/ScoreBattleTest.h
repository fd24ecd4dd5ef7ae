#pragma once
// The depot battle under a headless director drawing the built content's
// pictures, with the rules of a competition mode made by the offline room
// from a level row of the test's own (competition, target monster, score
// limit), bots of the local record by seat and team, and taps injected
// through the director's view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSystem/src/player/CActorPlayer.h"
#include "GameSystem/src/tables/CExcelLevel.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/support/TableTestFiles.h"
#include "GameSystem/tables/TableReaderFixtures.h"
#include "GameSystem_gl/system/DepotBattleTest.h"
#include "UI/src/FightWidgetSlots.h"
#include "ai/player/CAIActorPlayer.h"
#include "ai/rules/CCompetitionRulesBase.h"
#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/gl/CCShaderCache.h"
#include "cocos2d/gl/ccGLStateCache.h"
#include "cocos2d/platform/CCFileUtils.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/textures/CCTextureCache.h"
#include "platform/CManualClock.h"
#include "screens/framework/CGameUIBridge.h"
#include "screens/framework/GameUIBridge.h"
#include "tests/cocos2d_gl/FrameView.h"

class ScoreBattleTest : public DepotMonsterBattleTest {
 protected:
  static constexpr int kWide = 480;
  static constexpr int kHigh = 320;
  static constexpr float kMetre = 64.0f;

  ScoreBattleTest() : DepotMonsterBattleTest(kWide, kHigh) {}

  void SetUp() override {
    DepotMonsterBattleTest::SetUp();
    if (HasFatalFailure()) return;
    g_GameNeighbours.ui = &m_bridge;
    ResetBattleUIState();
    cocos2d::ccGLInvalidateStateCache();
    cocos2d::CCFileUtils::sharedFileUtils()->setResourceRoot(ZORVO_CONTENT_DIR);
    platform::SetClock(&m_clock);
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    m_view = new gl_test::FrameView(m_gl.get(), &m_frame);
    director->setOpenGLView(m_view);
    director->setProjection(cocos2d::kCCDirectorProjection2D);
    m_scene = cocos2d::CCScene::create();
    director->runWithScene(m_scene);
    DirectorFrame();
    m_pFighter = CActorPlayer::GetLocalPlayer();
    ASSERT_NE(m_pFighter, nullptr);
  }
  void TearDown() override {
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    while (director->getSceneCount() > 0) director->popScene();
    DirectorFrame();  // the purge
    ClearFightWidgetFactories();
    if (auto* pool = cocos2d::CCPoolManager::sharedPoolManager()->getCurReleasePool()) pool->clear();
    director->setOpenGLView(nullptr);
    platform::SetClock(nullptr);
    cocos2d::CCTextureCache::purgeSharedTextureCache();
    cocos2d::CCShaderCache::purgeSharedShaderCache();
    cocos2d::CCFileUtils::sharedFileUtils()->setResourceRoot(nullptr);
    cocos2d::ccGLInvalidateStateCache();
    ResetBattleUIState();
    DepotMonsterBattleTest::TearDown();
  }

  // The depot level's row as the test's: the competition mode, its target
  // monster and score limit; then the room makes that mode's rules.
  void StartRules(int mode, int32_t targetMonster, int32_t scoreLimit) {
    const std::string path = m_files.WriteRows(
        "LevelTable.txt",
        WideRows(60, {{{0, "LevelID"}},
                      {{0, "1007"}, {3, "101"}, {5, "depot.level"}, {13, std::to_string(mode)},
                       {14, std::to_string(targetMonster)}, {16, "600"}, {23, std::to_string(scoreLimit)}}}));
    CTableMng* tables = m_battle->System().GetTableMng();
    ASSERT_EQ(tables->AddTable("LevelTable.txt", new CExcelLevel(0, path.c_str(), nullptr)), 1);
    ASSERT_EQ(m_room.CreateCompetitionRulesOfMode(mode), 0);
    ASSERT_NE(m_room.GetCompetitionRules(), nullptr);
    ASSERT_EQ(m_room.GetCompetitionRules()->GetType(), mode);
  }
  // A bot of the team a few metres beside the fighter.
  CAIActorPlayer* Bot(int32_t seat, int team) {
    const float* at = m_pFighter->GetPositionRef();
    const float point[3] = {at[0] + 2.0f * kMetre, at[1], at[2] + (seat % 5 - 2) * kMetre};
    CAIActorPlayer* bot = m_neighbours.CreateAIPlayer(seat, InitAt(4000 + seat, point, 0.0f));
    EXPECT_NE(bot, nullptr);
    if (bot != nullptr) bot->SetTeam(team);
    return bot;
  }
  void DirectorFrame(double seconds = 1.0 / 30) {
    m_clock.AdvanceSeconds(seconds);
    cocos2d::CCDirector::sharedDirector()->mainLoop();
  }
  // A tap at a GL point (origin bottom left).
  void Tap(float x, float y) {
    const int id = 3;
    float vx = x;
    float vy = static_cast<float>(kHigh) - y;
    m_view->handleTouchesBegin(1, &id, &vx, &vy);
    m_view->handleTouchesEnd(1, &id, &vx, &vy);
  }
  SPixel Pixel(int x, int y) const { return gl_test::PixelAt(m_frame, kWide, x, y); }

  CGameUIBridge m_bridge;
  platform::CManualClock m_clock;
  std::vector<uint8_t> m_frame;
  gl_test::FrameView* m_view = nullptr;
  cocos2d::CCScene* m_scene = nullptr;
  CActorPlayer* m_pFighter = nullptr;
  TableTestFiles m_files;
};
