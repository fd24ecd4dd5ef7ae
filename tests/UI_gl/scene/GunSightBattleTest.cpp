// The crosshair over the depot battle: the fighter holding the demo rifle,
// the battle's aim system, the built content's pictures, and the battle
// scene drawn by a headless director over the battle's 3D frame.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/player/SGunInit.h"
#include "GameSystem/src/player/aim/CAimSystem.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/weapons/CGun.h"
#include "GameSystem_gl/system/DepotBattleTest.h"
#include "UI/src/effects/CGameUI_SniperView.h"
#include "UI/src/scene/FightWidgetSlots.h"
#include "UI/src/scene/GameUI_fightScene.h"
#include "UI/src/widgets/CGameUI_GunSight.h"
#include "UI_gl/scene/BattleDirector.h"
#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/gl/CCShaderCache.h"
#include "cocos2d/gl/ccGLStateCache.h"
#include "cocos2d/platform/CCFileUtils.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/textures/CCTextureCache.h"
#include "platform/app/CManualClock.h"
#include "screens/framework/bridge/CGameUIBridge.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "tests/cocos2d_gl/FrameView.h"

namespace {

float MidY(const cocos2d::CCRect& r) { return r.origin.y + r.size.height / 2; }

using cocos2d::CCDirector;

constexpr int kWide = 480;
constexpr int kHigh = 320;
constexpr uint32_t kSniperRifle = 10008;

CDemoBattle* g_pDrawn = nullptr;

// The battle's frame with its overlay step (where the aim system
// publishes the crosshair's point).
void RenderBattle(float frameTime, int arg) {
  if (g_pDrawn != nullptr && g_pDrawn->State() != nullptr) g_pDrawn->State()->Render(frameTime, arg);
}

class GunSightBattleTest : public DepotBattleTest {
 protected:
  GunSightBattleTest() : DepotBattleTest(kWide, kHigh) {}

  void SetUp() override {
    DepotBattleTest::SetUp();
    if (HasFatalFailure()) return;
    m_director.Start(m_gl.get());
    m_formula = g_FormulaConstants;
  }
  void TearDown() override {
    g_pDrawn = nullptr;
    m_director.Stop();
    g_FormulaConstants = m_formula;
    DepotBattleTest::TearDown();
  }

  void DirectorFrame() { m_director.Frame(); }
  // The battle scene with the gun sight, run by the director and drawn
  // once; its layer, or null when the scene is not made.
  GameUI_fightScene* RunBattleScene() {
    CGameUI_GunSight::InstallInBattleScene();
    cocos2d::CCScene* scene = GameUI_fightScene::scene();
    if (scene == nullptr) return nullptr;
    CCDirector::sharedDirector()->runWithScene(scene);
    DirectorFrame();
    return static_cast<GameUI_fightScene*>(scene->getChildren()->objectAtIndex(0));
  }
  // The fighter once he holds the rifle he picks up where he enters.
  CActorPlayer* ArmedFighter() {
    CActorPlayer* fighter = CActorPlayer::GetLocalPlayer();
    for (int i = 0; i < 60 && fighter != nullptr; ++i) {
      auto* gun = dynamic_cast<CGun*>(fighter->GetCurrentWeapon());
      if (gun != nullptr && gun->GetState() == CBaseWeapon::kStateIdle) return fighter;
      Frames(1);
    }
    return nullptr;
  }
  // The fighter with the demo sniper rifle (scoped) in hand in place of
  // the rifle; null when it cannot be built.
  CActorPlayer* SniperFighter() {
    CActorPlayer* fighter = ArmedFighter();
    if (fighter == nullptr) return nullptr;
    SGunInit init;
    init.m_dwEquipID = kSniperRifle;
    init.m_bUsable = 1;
    init.m_Parts.m_anValues[1] = 600;
    if (fighter->BuildPickedWeapon(fighter->GetPack(), 0, &init) < 0) return nullptr;
    Frames(2);
    CBaseWeapon* weapon = fighter->GetCurrentWeapon();
    return weapon != nullptr && weapon->GetEquipId() == kSniperRifle ? fighter : nullptr;
  }
  // The sight's spread now, in points: the gun's share of the width.
  static float Spread(CActorPlayer* fighter) {
    auto* gun = dynamic_cast<CGun*>(fighter->GetCurrentWeapon());
    return gun != nullptr ? gun->GetCrosshairSize() * gun->GetSpreadFactor() * kWide : -1.0f;
  }
  // A sight of its own, not in a scene.
  static CGameUI_GunSight* LooseSight() {
    CGameUI_GunSight* sight = CGameUI_GunSight::create();
    if (sight != nullptr) sight->retain();
    return sight;
  }
  static bool AnyArm(CGameUI_GunSight* sight, bool red) {
    for (int k = 0; k < 4; ++k) {
      if (sight->GetArm(k, red)->isVisible()) return true;
    }
    return false;
  }

  CBattleDirector m_director;
  SFormulaConstants m_formula;
};

TEST_F(GunSightBattleTest, TheArmsInnerEndsStandTheSpreadFromTheCentreInEveryDirection) {
  CGameUI_GunSight* sight = LooseSight();
  ASSERT_NE(sight, nullptr);
  for (const float spread : {0.0f, 9.0f, 23.5f}) {
    sight->ShowState(false, true, false, spread);
    // Right, down, left, up: the end nearest the centre.
    const cocos2d::CCRect right = sight->GetArm(0, false)->boundingBox();
    const cocos2d::CCRect down = sight->GetArm(1, false)->boundingBox();
    const cocos2d::CCRect left = sight->GetArm(2, false)->boundingBox();
    const cocos2d::CCRect up = sight->GetArm(3, false)->boundingBox();
    EXPECT_NEAR(right.getMinX(), spread, 1e-3f) << spread;
    EXPECT_NEAR(down.getMaxY(), -spread, 1e-3f) << spread;
    EXPECT_NEAR(left.getMaxX(), -spread, 1e-3f) << spread;
    EXPECT_NEAR(up.getMinY(), spread, 1e-3f) << spread;
    EXPECT_NEAR(right.size.width, sight->GetArmLength(), 1e-3f);
    EXPECT_NEAR(MidY(right), 0.0f, 1e-3f);
    EXPECT_FALSE(AnyArm(sight, true));
    EXPECT_FALSE(sight->GetRing(false)->isVisible());
  }
  // Red swaps every arm; a shotgun shows the ring instead; not shown, none.
  sight->ShowState(false, true, true, 5.0f);
  EXPECT_TRUE(AnyArm(sight, true));
  EXPECT_FALSE(AnyArm(sight, false));
  EXPECT_NEAR(sight->GetArm(0, true)->boundingBox().getMinX(), 5.0f, 1e-3f);
  sight->ShowState(true, true, true, 5.0f);
  EXPECT_FALSE(AnyArm(sight, true) || AnyArm(sight, false));
  EXPECT_TRUE(sight->GetRing(true)->isVisible());
  EXPECT_FALSE(sight->GetRing(false)->isVisible());
  sight->ShowState(false, false, true, 5.0f);
  EXPECT_FALSE(AnyArm(sight, true) || AnyArm(sight, false) || sight->GetRing(true)->isVisible());
  sight->release();
}

TEST_F(GunSightBattleTest, TheFightersRifleSpreadsTheArmsAndNoEnemyInFrontLeavesThemWhite) {
  CActorPlayer* fighter = ArmedFighter();
  ASSERT_NE(fighter, nullptr);
  ASSERT_NE(CAimSystem::GetSingleton(), nullptr);
  CGameUI_GunSight* sight = LooseSight();
  ASSERT_NE(sight, nullptr);
  sight->UpdateSight(0.0f);
  const float spread = Spread(fighter);
  ASSERT_GE(spread, 0.0f);
  EXPECT_TRUE(AnyArm(sight, false));
  EXPECT_FALSE(AnyArm(sight, true)) << "nothing stands under the crosshair on the depot's first room";
  EXPECT_NEAR(sight->GetArm(0, false)->boundingBox().getMinX(), spread, 1e-3f);
  sight->release();
}

TEST_F(GunSightBattleTest, AHitShowsTheMarkForItsTimeAndASecondHitRestartsIt) {
  ASSERT_NE(ArmedFighter(), nullptr);
  CAimSystem* aim = CAimSystem::GetSingleton();
  ASSERT_NE(aim, nullptr);
  g_GameSettings.f_HitMarkShowTime = 0.5f;
  CGameUI_GunSight* sight = LooseSight();
  ASSERT_NE(sight, nullptr);
  // Steps of 1/8 s, exact in floats.
  const float step = 0.125f;
  sight->UpdateSight(step);
  EXPECT_FALSE(sight->GetHitMark()->isVisible());
  // A hit as the bullet test reports it, through the battle's neighbours.
  m_neighbours.SetAimHitMark(g_GameSettings.f_HitMarkShowTime, 1.0f);
  sight->UpdateSight(step);
  EXPECT_TRUE(sight->GetHitMark()->isVisible());
  EXPECT_FLOAT_EQ(aim->GetHitMarkRequest(), -1.0f) << "taken";
  const float side = g_GameSettings.f_HitMarkLengthFactor * sight->GetArmLength();
  EXPECT_NEAR(sight->GetHitMark()->boundingBox().size.width, side, 1e-3f);
  for (int i = 0; i < 2; ++i) sight->UpdateSight(step);
  EXPECT_TRUE(sight->GetHitMark()->isVisible());
  // 3/8 s in: a second hit gives it its whole time again.
  m_neighbours.SetAimHitMark(g_GameSettings.f_HitMarkShowTime, 1.0f);
  sight->UpdateSight(step);
  EXPECT_FLOAT_EQ(sight->GetHitMarkTimeLeft(), 0.5f - step);
  for (int i = 0; i < 3; ++i) {
    sight->UpdateSight(step);
    EXPECT_TRUE(sight->GetHitMark()->isVisible()) << i;
  }
  sight->UpdateSight(step);
  EXPECT_FALSE(sight->GetHitMark()->isVisible());
  // A request no sight takes runs out with the battle.
  m_neighbours.SetAimHitMark(0.2f, 1.0f);
  Frames(9);
  EXPECT_FLOAT_EQ(aim->GetHitMarkRequest(), -1.0f);
  sight->release();
}

TEST_F(GunSightBattleTest, WithBothSwitchesOffNoArmsShowButTheHitMarkDoes) {
  ASSERT_NE(ArmedFighter(), nullptr);
  g_FormulaConstants.b_ShowCrosshairs = 0;
  g_FormulaConstants.b_AllwaysShowCrosshairs = 0;
  CGameUI_GunSight* sight = LooseSight();
  ASSERT_NE(sight, nullptr);
  m_neighbours.SetAimHitMark(g_GameSettings.f_HitMarkShowTime, 1.0f);
  sight->UpdateSight(0.1f);
  EXPECT_FALSE(AnyArm(sight, false) || AnyArm(sight, true) || sight->GetRing(false)->isVisible());
  EXPECT_TRUE(sight->GetHitMark()->isVisible());
  // Either switch brings them back.
  g_FormulaConstants.b_AllwaysShowCrosshairs = 1;
  sight->UpdateSight(0.1f);
  EXPECT_TRUE(AnyArm(sight, false));
  sight->release();
}

TEST_F(GunSightBattleTest, WithoutALocalPlayerTheCrosshairHidesAndTheDotKeepsItsSetUp) {
  CGameUI_GunSight* sight = LooseSight();
  ASSERT_NE(sight, nullptr);
  ASSERT_NE(ArmedFighter(), nullptr);
  sight->UpdateSight(0.0f);
  ASSERT_TRUE(AnyArm(sight, false));
  // The battle gone: no fighter, no aim system.
  m_battle.reset();
  ASSERT_EQ(CActorPlayer::GetLocalPlayer(), nullptr);
  sight->UpdateSight(0.1f);
  EXPECT_FALSE(AnyArm(sight, false) || AnyArm(sight, true));
  EXPECT_EQ(sight->GetCentreDot()->isVisible(), g_GameSettings.b_SightCenterDot != 0);
  sight->release();
}

// The arms' first pixels along the centre row, read back from the battle
// scene drawn over the battle: where the drawing with the sight leaves the
// drawing without it.
TEST_F(GunSightBattleTest, InTheDrawnBattleTheArmsStartTheSpreadFromTheCentre) {
  // The sniper rifle's spread from the hip is wide.
  CActorPlayer* fighter = SniperFighter();
  ASSERT_NE(fighter, nullptr);
  g_GameSettings.b_SightCenterDot = 0;
  CCDirector* director = CCDirector::sharedDirector();
  director->createPostProcessing(1.0f);
  g_pDrawn = m_battle.get();
  director->setRender3DHook(&RenderBattle);
  // The first frame's scene takes over the post-processing node after
  // drawing: the 3D frame is under the second.
  GameUI_fightScene* layer = RunBattleScene();
  ASSERT_NE(layer, nullptr);
  DirectorFrame();
  cocos2d::CCNode* sight = layer->GetWidget(EFightWidget::GunSight);
  ASSERT_NE(sight, nullptr);
  ASSERT_TRUE(sight->isVisible());
  ASSERT_TRUE(BattleUIState().aimLockPointSet) << "the aim system published the crosshair's point";
  EXPECT_FLOAT_EQ(sight->getPositionX(), kWide / 2.0f);
  EXPECT_FLOAT_EQ(sight->getPositionY(), kHigh / 2.0f);
  const float spread = Spread(fighter);
  ASSERT_GT(spread, 3.0f);
  const std::vector<uint8_t> with = m_director.m_frame;
  // The same battle frame with the crosshair switched off.
  g_FormulaConstants.b_ShowCrosshairs = 0;
  DirectorFrame();
  const std::vector<uint8_t> without = m_director.m_frame;
  ASSERT_EQ(with.size(), without.size());
  const int cx = kWide / 2;
  const int cy = kHigh / 2;
  auto differs = [&](int x, int y) {
    const SPixel a = gl_test::PixelAt(with, kWide, x, y);
    const SPixel b = gl_test::PixelAt(without, kWide, x, y);
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
  };
  auto firstFrom = [&](int dx, int dy) {
    for (int step = 0; step < kWide / 2; ++step) {
      if (differs(cx + dx * step, cy + dy * step)) return step;
    }
    return -1;
  };
  const int right = firstFrom(1, 0);
  const int left = firstFrom(-1, 0);
  const int up = firstFrom(0, 1);
  const int down = firstFrom(0, -1);
  EXPECT_NEAR(right, spread, 1.5f);
  EXPECT_NEAR(left, spread, 1.5f);
  EXPECT_NEAR(up, spread, 1.5f);
  EXPECT_NEAR(down, spread, 1.5f);
  // White where the right arm runs.
  const SPixel arm = gl_test::PixelAt(with, kWide, cx + right + 3, cy);
  EXPECT_GT(arm.r, 200);
  EXPECT_GT(arm.g, 200);
  EXPECT_GT(arm.b, 200);
}

// Aiming with the scoped rifle: the aim system hands the scope's reticule
// to the bridge, the battle scene makes the scope on that frame with its
// frame, the crosshair goes, and letting go hides the scope again.
TEST_F(GunSightBattleTest, AimingTheScopedRifleBringsUpTheScopeAndHidesTheCrosshair) {
  CActorPlayer* fighter = SniperFighter();
  ASSERT_NE(fighter, nullptr);
  GameUI_fightScene* layer = RunBattleScene();
  ASSERT_NE(layer, nullptr);
  auto* sight = static_cast<CGameUI_GunSight*>(layer->GetWidget(EFightWidget::GunSight));
  ASSERT_NE(sight, nullptr);
  EXPECT_EQ(layer->GetSniperView(), nullptr) << "made on the first scoped frame";
  EXPECT_TRUE(AnyArm(sight, false));

  fighter->SetAim(1);
  EXPECT_EQ(BattleUIState().aimHint[0], g_GameSettings.n_Sight_ReticuleID_ACOG);
  EXPECT_EQ(BattleUIState().aimHint[1], 1) << "a sniper rifle's scope has its frame";
  DirectorFrame();
  CGameUI_SniperView* scope = layer->GetSniperView();
  ASSERT_NE(scope, nullptr);
  EXPECT_EQ(scope->getZOrder(), 410);
  EXPECT_TRUE(scope->isVisible());
  EXPECT_EQ(scope->GetReticuleId(), g_GameSettings.n_Sight_ReticuleID_ACOG);
  EXPECT_EQ(scope->getChildrenCount(), 9u);
  EXPECT_FLOAT_EQ(scope->getPositionX(), 0.0f) << "centred on the crosshair's point";
  EXPECT_FLOAT_EQ(scope->getPositionY(), 0.0f);
  EXPECT_FALSE(AnyArm(sight, false) || AnyArm(sight, true));

  fighter->SetAim(0);
  DirectorFrame();
  EXPECT_EQ(layer->GetSniperView(), scope);
  EXPECT_FALSE(scope->isVisible());
  EXPECT_EQ(scope->getChildrenCount(), 0u);
  EXPECT_TRUE(AnyArm(sight, false));
}

// The rifle's holographic sight: no scope frame, only its reticule, the
// icon the table names for it.
TEST_F(GunSightBattleTest, AimingThroughASightShowsItsReticuleWithoutTheScopesFrame) {
  CActorPlayer* fighter = ArmedFighter();
  ASSERT_NE(fighter, nullptr);
  GameUI_fightScene* layer = RunBattleScene();
  ASSERT_NE(layer, nullptr);
  fighter->SetAim(1);
  EXPECT_EQ(BattleUIState().aimHint[0], g_GameSettings.n_Sight_ReticuleID_Holographic);
  EXPECT_EQ(BattleUIState().aimHint[1], 0);
  DirectorFrame();
  CGameUI_SniperView* scope = layer->GetSniperView();
  ASSERT_NE(scope, nullptr);
  EXPECT_TRUE(scope->isVisible());
  ASSERT_EQ(scope->getChildrenCount(), 1u);
  EXPECT_EQ(scope->getChildren()->objectAtIndex(0), scope->GetReticule());
  EXPECT_EQ(scope->GetReticule()->getTexture(),
            cocos2d::CCTextureCache::sharedTextureCache()->addImage("sniper_reticule_holographic.png"));
}

}  // namespace
