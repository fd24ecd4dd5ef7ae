#pragma once
// The depot battle under a headless director drawing the built content's
// pictures, with the rules of a competition mode made by the offline room
// from a level row of the test's own (competition, target monster, score
// limit), bots of the local record by seat and team, and taps injected
// through the director's view.
#include <gtest/gtest.h>

#include <string>

#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/tables/levels/CExcelLevel.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/support/TableTestFiles.h"
#include "GameSystem/tables/TableReaderFixtures.h"
#include "GameSystem_gl/system/DepotBattleTest.h"
#include "UI_gl/scene/BattleDirector.h"
#include "ai/player/CAIActorPlayer.h"
#include "ai/rules/CCompetitionRulesBase.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"

class ScoreBattleTest : public DepotMonsterBattleTest {
 protected:
  static constexpr int kWide = 480;
  static constexpr int kHigh = 320;
  static constexpr float kMetre = 64.0f;

  ScoreBattleTest() : DepotMonsterBattleTest(kWide, kHigh) {}

  void SetUp() override {
    DepotMonsterBattleTest::SetUp();
    if (HasFatalFailure()) return;
    m_director.Start(m_gl.get());
    m_scene = cocos2d::CCScene::create();
    cocos2d::CCDirector::sharedDirector()->runWithScene(m_scene);
    DirectorFrame();
    m_pFighter = CActorPlayer::GetLocalPlayer();
    ASSERT_NE(m_pFighter, nullptr);
  }
  void TearDown() override {
    m_director.Stop();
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
  void DirectorFrame(double seconds = 1.0 / 30) { m_director.Frame(seconds); }
  // A tap at a GL point (origin bottom left).
  void Tap(float x, float y) {
    const int id = 3;
    float vx = x;
    float vy = static_cast<float>(kHigh) - y;
    m_director.m_pView->handleTouchesBegin(1, &id, &vx, &vy);
    m_director.m_pView->handleTouchesEnd(1, &id, &vx, &vy);
  }
  SPixel Pixel(int x, int y) const { return gl_test::PixelAt(m_director.m_frame, kWide, x, y); }

  CBattleDirector m_director;
  cocos2d::CCScene* m_scene = nullptr;
  CActorPlayer* m_pFighter = nullptr;
  TableTestFiles m_files;
};
