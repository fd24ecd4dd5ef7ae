// Bullets of the battle's pool flying through the cooked test world: a
// floor at y = 0 and a wall at x = 500 world units (7.8125 m).
#include <gtest/gtest.h>

#include <memory>

#include "Actor/src/world/CTrapObj.h"
#include "Actor/src/world/CTrapObjManager.h"
#include "Actor/support/WorldTestBed.h"
#include "GameSystem/src/tables/weapons/SBulletDesc.h"
#include "GameSystem/src/weapons/CBulletManager.h"
#include "GameSystem/src/weapons/SGunShot.h"

namespace {

constexpr float kDt = 1.0f / 30.0f;
constexpr float kWallMetres = kWallX / 64.0f;
constexpr int32_t kTrapId = 9003;

class BulletTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    InstallBattle();
    m_shooter = Make(GAMEOBJ_TYPE_PLAYER);
  }
  void ReleaseWorld() override {
    Quietly([&] { m_bullets.reset(); });
    WorldTest::ReleaseWorld();
    Quietly([&] { m_traps.reset(); });
  }
  // One pellet along +x at 1 m above the floor, 800 m/s.
  SGunShot Shot(float x, int32_t penetrations, int32_t damage = 40) {
    SGunShot shot;
    shot.m_nOwnerId = int32_t(m_shooter->GetCRID());
    shot.m_nWeaponId = 10005;
    shot.m_pBulletDesc = &m_desc;
    shot.m_fMuzzleSpeed = 800.0f;
    shot.m_fFalloffBase = 1.0f;
    SShotPellet pellet;
    pellet.m_vStart[0] = x;
    pellet.m_vStart[1] = 1.0f;
    pellet.m_vDirection[0] = 1.0f;
    pellet.m_vDirection[2] = 0.0f;
    pellet.m_nDamage = damage;
    pellet.m_nPenetrations = pellet.m_nInitialPenetrations = penetrations;
    shot.m_Pellets.push_back(pellet);
    for (int k = 0; k < 3; ++k) shot.m_vStart[k] = pellet.m_vStart[k];
    return shot;
  }
  void Frame() {
    Quietly([&] {
      m_bullets->Update(kDt);
      if (m_traps != nullptr) m_traps->Step(kDt);
    });
  }

  CTestLiving* m_shooter = nullptr;
  SBulletDesc m_desc;
  std::unique_ptr<CBulletManager> m_bullets = std::make_unique<CBulletManager>();
  std::unique_ptr<CTrapObjManager> m_traps;
};

}  // namespace

TEST_F(BulletTest, AFlightStopsAtTheWallAndItsBulletIsPooledTheNextFrame) {
  ASSERT_EQ(m_bullets->LaunchShot(nullptr, Shot(kWallMetres - 20.0f, 1)), 0);
  ASSERT_EQ(m_bullets->GetActiveCount(), 1u);
  Frame();
  ASSERT_EQ(m_bullets->GetActiveCount(), 1u);
  EXPECT_EQ(m_bullets->GetPool().GetFreeCount(), 0u);
  // Frame 1 found the active bullet: its flight sits at the wall.
  Frame();
  EXPECT_EQ(m_bullets->GetActiveCount(), 0u);
  EXPECT_EQ(m_bullets->GetPool().GetFreeCount(), 1u);
  EXPECT_EQ(m_bullets->GetPool().GetCreated(), 1);
  EXPECT_EQ(m_bullets->GetPool().GetPeak(), 1);
  // The next shot takes the same bullet.
  ASSERT_EQ(m_bullets->LaunchShot(nullptr, Shot(kWallMetres - 20.0f, 1)), 0);
  EXPECT_EQ(m_bullets->GetPool().GetCreated(), 1);
}

TEST_F(BulletTest, TheFlightOfTheFirstFrameEndsAtTheWall) {
  CBullet bullet;
  ASSERT_EQ(bullet.Launch(Shot(kWallMetres - 20.0f, 1)), 0);
  Quietly([&] { bullet.Update(kDt, 0); });
  ASSERT_EQ(bullet.GetFlights().size(), 1u);
  const SBulletFlight& flight = bullet.GetFlights()[0];
  EXPECT_EQ(flight.m_bStopped, 1);
  EXPECT_NEAR(flight.m_vPosition[0], kWallMetres, 1e-3f);
  EXPECT_EQ(bullet.GetOwnerId(), int32_t(m_shooter->GetCRID())) << "reset one frame later";
  Quietly([&] { bullet.Update(kDt, 0); });
  EXPECT_EQ(bullet.GetOwnerId(), -1);
}

TEST_F(BulletTest, LaunchRefusesShotsWithoutOwnerWeaponOrPellets) {
  CBullet bullet;
  SGunShot shot = Shot(0.0f, 1);
  shot.m_nOwnerId = -1;
  EXPECT_EQ(bullet.Launch(shot), int32_t(0x80070057u));
  shot = Shot(0.0f, 1);
  shot.m_Pellets.clear();
  EXPECT_EQ(bullet.Launch(shot), int32_t(0x80070057u));
  shot = Shot(0.0f, 1);
  shot.m_fMuzzleSpeed = -1.0f;
  EXPECT_EQ(bullet.Launch(shot), int32_t(0x80070057u));
  // A refused launch goes back to the pool.
  EXPECT_EQ(m_bullets->LaunchShot(nullptr, shot), int32_t(0x80070057u));
  EXPECT_EQ(m_bullets->GetActiveCount(), 0u);
  EXPECT_EQ(m_bullets->GetPool().GetFreeCount(), 1u);
}

TEST_F(BulletTest, TwoPenetrationsHurtTwoOfThreeFightersInALine) {
  const float near[3] = {100.0f, 0.0f, 0.0f};
  const float middle[3] = {200.0f, 0.0f, 0.0f};
  const float far[3] = {300.0f, 0.0f, 0.0f};
  CTestLiving* first = BoxedTarget(GAMEOBJ_TYPE_MONSTER, near);
  CTestLiving* second = BoxedTarget(GAMEOBJ_TYPE_MONSTER, middle, 1);
  BoxedTarget(GAMEOBJ_TYPE_MONSTER, far);
  ASSERT_EQ(m_bullets->LaunchShot(nullptr, Shot(0.0f, 2)), 0);
  Frame();
  const auto& pending = m_queue->GetPending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].m_VictimCRID, int32_t(first->GetCRID()));
  EXPECT_EQ(pending[1].m_VictimCRID, int32_t(second->GetCRID()));
  EXPECT_EQ(pending[0].record.m_fDamage, 40.0f);
  EXPECT_EQ(pending[0].record.m_nHitPart, 0);
  EXPECT_EQ(pending[1].record.m_nHitPart, 1) << "the victim weighs the part itself";
  EXPECT_EQ(pending[1].record.m_fDamage, 40.0f);
  EXPECT_EQ(pending[0].record.m_AttackerCRID, int32_t(m_shooter->GetCRID()));
  EXPECT_EQ(pending[0].record.m_nWeaponID, 10005);
  // The flight stopped in the second fighter.
  EXPECT_EQ(m_bullets->GetActiveCount(), 1u);
}

TEST_F(BulletTest, ARocketGoesOffAfterItsDelayAndLeavesItsTrap) {
  LoadTrapRows({{float(kTrapId), 0.5f, 4.0f, 8.0f, 0.6f}});
  m_traps = std::make_unique<CTrapObjManager>();
  Quietly([&] { m_traps->Init(); });
  m_desc.m_fProjectileRange = 100.0f;
  m_desc.m_fCorkscrewAmplitude = 0.0f;
  m_desc.m_fBlastRadius = 3.0f;
  m_desc.m_fBlastDamage = 100.0f;
  m_desc.m_nTrapID = kTrapId;
  ASSERT_EQ(m_bullets->LaunchShot(nullptr, Shot(kWallMetres - 20.0f, 1)), 0);
  Frame();  // the impact: the blast waits
  EXPECT_EQ(m_traps->GetCount(), 0);
  Frame();  // 1/30 s after it
  EXPECT_EQ(m_traps->GetCount(), 0);
  EXPECT_EQ(m_bullets->GetActiveCount(), 1u);
  Frame();  // 2/30 s: past 0.05 s
  ASSERT_EQ(m_traps->GetCount(), 1);
  const CTrapObj* trap = m_traps->GetTraps().begin()->second;
  EXPECT_EQ(trap->GetDesc().m_nId, kTrapId);
  EXPECT_EQ(trap->GetOwnerID(), int32_t(m_shooter->GetCRID()));
  EXPECT_NEAR(trap->GetPositionRef()[0], kWallX, 0.5f);
  // Finished with its blast gone: pooled a frame later.
  Frame();
  EXPECT_EQ(m_bullets->GetActiveCount(), 0u);
}

TEST_F(BulletTest, GoingThroughTheWallKeepsTheStepAndCostsDamageAndPenetrations) {
  CBullet bullet;
  const float start = kWallMetres - 20.0f;
  ASSERT_EQ(bullet.Launch(Shot(start, 3)), 0);
  Quietly([&] { bullet.Update(kDt, 0); });
  const SBulletFlight& flight = bullet.GetFlights()[0];
  EXPECT_EQ(flight.m_bStopped, 0);
  // On past the surface by the rest of the step, not a whole step more.
  EXPECT_NEAR(flight.m_vPosition[0], start + 800.0f * kDt, 1e-3f);
  EXPECT_NEAR(flight.m_fTravelled, 800.0f * kDt, 1e-3f);
  EXPECT_EQ(flight.m_nLayerDepth, 1);
  // One for the surface, one for the 20 m counted inside it (more than
  // "f_MetrialPenetratingDist"); the damage by (1 x 0.25)^1.
  EXPECT_EQ(flight.m_nPenetrations, 1);
  EXPECT_EQ(flight.m_nDamage, 10);
}

TEST_F(BulletTest, AFrontFaceWithinTheRicochetLimitTurnsTheFlightBack) {
  CBullet bullet;
  SGunShot shot = Shot(kWallMetres - 20.0f, 1);
  shot.m_fRicochetLimit = 100.0f;
  ASSERT_EQ(bullet.Launch(shot), 0);
  Quietly([&] { bullet.Update(kDt, 0); });
  const SBulletFlight& flight = bullet.GetFlights()[0];
  EXPECT_EQ(flight.m_bStopped, 0);
  EXPECT_EQ(flight.m_nPenetrations, 1) << "a ricochet uses none";
  EXPECT_NEAR(flight.m_vDirection[0], -1.0f, 1e-5f);
  EXPECT_NEAR(flight.m_vInitialDirection[0], -1.0f, 1e-5f);
  // The rest of the step goes back the way it came.
  EXPECT_NEAR(flight.m_vPosition[0], kWallMetres - (800.0f * kDt - 20.0f), 1e-3f);
  EXPECT_NEAR(flight.m_fTravelled, 800.0f * kDt, 1e-3f);
  // Beyond the limit the same wall is gone through instead.
  shot.m_fRicochetLimit = 30.0f;
  ASSERT_EQ(bullet.Launch(shot), 0);
  Quietly([&] { bullet.Update(kDt, 0); });
  EXPECT_EQ(bullet.GetFlights()[0].m_bStopped, 1);
}
