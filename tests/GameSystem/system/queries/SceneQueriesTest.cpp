/*
 * Checks line, ray, ground, bullet, target and sight queries against a small cooked world with one
 * floor and one wall. The fixture builds the world in SetUp; tests that look at marks or blood
 * also start an effect system, and tests that depend on the view place the scene camera first.
 * Expected numbers follow from the wall at x = 500 and from 64 world units to the metre: the
 * bullet and living-target tests take and return metres, while the scene rays use world units. A
 * hit overwrites the caller's distance, so tests that reuse the variable set it again before the
 * next cast.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Actor/src/world/CActorEffectEntity.h"
#include "Actor/src/world/CEffectEntitySystem.h"
#include "Actor/support/FixedRandom.h"
#include "Actor/support/WorldTestBed.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/queries/SceneQueries.h"
#include "VoEngine/src/scene/VoCamera3D.h"
#include "VoEngine/src/scene/VoSceneManager.h"

namespace {

// Unit vector towards the wall, so a hit distance along it is simply the difference in x.
const float kRight[3] = {1.0f, 0.0f, 0.0f};

// A floor at y = 0 and a wall at x = 500 cooked through the physics layer.
class SceneQueriesTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    InstallBattle();
  }
  void ReleaseWorld() override {
    // The world goes first and the effect system after it. In a test that never called MakeEffects
    // the reset meets a null pointer and does nothing.
    WorldTest::ReleaseWorld();
    Quietly([&] { m_effects.reset(); });
  }
  // Has to run before PlayingAt, which reads the pools through m_effects without a null check.
  void MakeEffects() {
    m_effects = std::make_unique<CEffectEntitySystem>();
    Quietly([&] { m_effects->Init(); });
  }
  // The scene camera at the point, looking along +x over a 960 x 640 screen.
  Engine::CCamera3D* CameraAt(const float* at) {
    Engine::CCamera3D* camera = State()->GetSceneManager()->GetCamera();
    camera->SetViewport(0, 0, 960, 640);
    // The aspect of 1.5 is 960 / 640 and has to match the viewport above.
    camera->SetPerspective(60.0f, 1.5f, 1.0f, 10000.0f);
    camera->SetPosition(at);
    camera->SetDirection(1.0f, 0.0f, 0.0f);
    camera->SetUp(0.0f, 1.0f, 0.0f);
    // Update follows the setters, so it works on the complete new view.
    camera->Update();
    return camera;
  }
  // The number of playing entities of the type's pool placed at the point.
  int PlayingAt(int type, const float* at) const {
    int count = 0;
    for (CActorEffectEntity* entity : m_effects->GetPool(type)) {
      const float* p = entity->GetPositionRef();
      // An entity counts only while it plays and lies within 0.01 of the point on each axis, so an
      // idle one left at the same place is not taken for a mark.
      if (entity->IsAnySkillPlaying() != 0 && std::fabs(p[0] - at[0]) < 0.01f && std::fabs(p[1] - at[1]) < 0.01f &&
          std::fabs(p[2] - at[2]) < 0.01f) {
        ++count;
      }
    }
    return count;
  }

  std::unique_ptr<CEffectEntitySystem> m_effects;
};

TEST_F(SceneQueriesTest, LinesAndRaysMeetTheCookedWall) {
  const float from[3] = {0.0f, 50.0f, 0.0f};
  const float beyond[3] = {600.0f, 50.0f, 0.0f};
  const float before[3] = {400.0f, 50.0f, 0.0f};
  // The wall at 500 cuts the line from 0 to 600 but not the one from 0 to 400. A line of no length
  // counts as clear.
  EXPECT_FALSE(IsLineClear(from, beyond));
  EXPECT_TRUE(IsLineClear(from, before));
  EXPECT_TRUE(IsLineClear(from, from));
  // The reach decides: 600 gets to the wall at 500, 499 ends one unit short of it.
  EXPECT_EQ(RaycastSceneEx(from, kRight, 600.0f, kMaskLines, true), 1);
  EXPECT_EQ(RaycastSceneEx(from, kRight, 499.0f, kMaskLines, false), 0);
  // Squared distance 100: a hit 9.9 away blocks, one 10.1 away does not.
  const float near[3] = {490.1f, 50.0f, 0.0f};
  const float far[3] = {489.9f, 50.0f, 0.0f};
  EXPECT_TRUE(IsRayBlocked(near, kRight, 100.0f, kMaskSightAndGround));
  EXPECT_FALSE(IsRayBlocked(far, kRight, 100.0f, kMaskSightAndGround));
  // Below a squared distance of 1 the ray is as long as that: a hit 0.2
  // away blocks at 0.25, none 0.3 away does.
  const float closest[3] = {499.8f, 50.0f, 0.0f};
  const float close[3] = {499.7f, 50.0f, 0.0f};
  // The two points tell the readings apart: with a root taken, 0.25 would give a ray of 0.5, which
  // would also hit the wall 0.3 away.
  EXPECT_TRUE(IsRayBlocked(closest, kRight, 0.25f, kMaskSightAndGround));
  EXPECT_FALSE(IsRayBlocked(close, kRight, 0.25f, kMaskSightAndGround));
  // A mask the wall does not carry passes it.
  EXPECT_FALSE(IsRayBlocked(near, kRight, 100.0f, 0x800));
  // The distance goes in as the reach of 1000 and comes back as the 500 to the wall. The normal
  // points back against the ray.
  float distance = 1000.0f;
  float impact[3];
  float normal[3];
  ASSERT_EQ(RaycastPhysics(from, kRight, &distance, kMaskLines, impact, normal, false), 1);
  EXPECT_NEAR(distance, 500.0f, 1e-3f);
  EXPECT_NEAR(normal[0], -1.0f, 1e-4f);
}

TEST_F(SceneQueriesTest, TheGroundBelowAPointIsTheCookedFloor) {
  const float above[3] = {100.0f, 300.0f, 50.0f};
  float ground[3];
  // The last argument is the height to report when no ground is found; here the floor is found, so
  // -999 must not appear, and x is passed through.
  EXPECT_EQ(GetGroundPosition(above, ground, -999.0f), 1);
  EXPECT_NEAR(ground[1], 0.0f, 1e-3f);
  EXPECT_EQ(ground[0], 100.0f);
  const float below[3] = {100.0f, -50.0f, 50.0f};
  // The start at y = -50 is already under the floor, so the downward search finds nothing: the
  // result is 0 and the height is the fallback of -70.
  EXPECT_EQ(GetGroundPosition(below, ground, -70.0f), 0);
  EXPECT_EQ(ground[1], -70.0f);
  // Starting from 300 the floor is found, so the answer is its height 0 and not the fallback of 9.
  EXPECT_NEAR(GetMonsterGroundHeight(100.0f, 9.0f, 50.0f, 300.0f, 0.0f), 0.0f, 1e-3f);
  // No ground: the fallback, clamped to the configured altitudes.
  EXPECT_FLOAT_EQ(GetMonsterGroundHeight(100.0f, 5000.0f, 50.0f, -50.0f, 0.0f),
                  g_GameSettings.f_ZombieGetGoundAltitudeMax);
}

TEST_F(SceneQueriesTest, ABulletReturnsMetresAndMarksItsImpactNearTheCamera) {
  WriteSounds({"3d_b_other.ogg"});
  MakeEffects();
  const float eye[3] = {450.0f, 64.0f, 0.0f};
  CameraAt(eye);
  // In metres: y = 1 is 64 world units, the height of the eye and of the expected mark. The wall
  // at 500 units is 500 / 64 = 7.8125 m away, well within the reach of 20.
  const float origin[3] = {0.0f, 1.0f, 0.0f};
  float distance = 20.0f;
  SRaycastHit hit;
  ASSERT_EQ(RaycastBullet(&hit, origin, kRight, &distance, kMaskLines), 1);
  EXPECT_NEAR(distance, 500.0f / 64.0f, 1e-4f);
  EXPECT_NEAR(hit.m_fDistance, 500.0f / 64.0f, 1e-4f);
  EXPECT_NEAR(hit.m_vImpact[0], 500.0f / 64.0f, 1e-4f);
  EXPECT_NEAR(hit.m_vImpact[1], 1.0f, 1e-4f);
  EXPECT_NEAR(hit.m_vNormal[0], -1.0f, 1e-4f);
  const float mark[3] = {500.0f, 64.0f, 0.0f};
  EXPECT_EQ(PlayingAt(4, mark), 1);
  // Its gain is the listener's attenuation of the distance.
  EXPECT_EQ(VoicesAt(mark), 1);
  // Far from the camera: no mark.
  const float away[3] = {450.0f, 64.0f, 6000.0f};
  CameraAt(away);
  // The first hit left 7.8125 here, so the reach has to be restored.
  distance = 20.0f;
  ASSERT_EQ(RaycastBullet(&hit, origin, kRight, &distance, kMaskLines), 1);
  // The one entity counted is still the mark of the first shot; a second mark would make it two.
  EXPECT_EQ(PlayingAt(4, mark), 1);
  // A miss leaves the caller's distance as it was.
  const float left[3] = {-1.0f, 0.0f, 0.0f};
  distance = 20.0f;
  EXPECT_EQ(RaycastBullet(&hit, origin, left, &distance, kMaskLines), 0);
  EXPECT_EQ(distance, 20.0f);
}

TEST_F(SceneQueriesTest, TargetsAtTheSameDistanceAreAllHitAndOnlyTheLocalShooterMarksThem) {
  MakeEffects();
  g_GameOption.SetGore(0);
  const float eye[3] = {0.0f, 64.0f, 0.0f};
  CameraAt(eye);
  // 320 units are 5 m, so both targets stand in front of the wall and inside the 20 m reach.
  const float at[3] = {320.0f, 0.0f, 0.0f};
  CTestLiving* first = BoxedTarget(GAMEOBJ_TYPE_MONSTER, at, 1);
  CTestLiving* second = BoxedTarget(GAMEOBJ_TYPE_MONSTER, at, 1);
  CTestLiving* shooter = Make(GAMEOBJ_TYPE_PLAYER);
  // A shot counts as local when its shooter id belongs to this object; the aim marks expected
  // below depend on it.
  m_battle.m_pLocalPlayer = shooter;
  const float origin[3] = {0.0f, 1.0f, 0.0f};
  std::vector<SLivingTargetHit> hits;
  ASSERT_EQ(HitTestLivingTargets(&hits, origin, kRight, 20.0f, -1, int32_t(shooter->GetCRID()), 0), 1);
  ASSERT_EQ(hits.size(), 2u);
  // Equal distances keep both targets, in the order in which they were made.
  EXPECT_EQ(hits[0].m_pTarget, first);
  EXPECT_EQ(hits[1].m_pTarget, second);
  // A face of the box 300 to 340 along the line.
  EXPECT_GE(hits[0].m_fDistance, 300.0f / 64.0f - 1e-3f);
  EXPECT_LE(hits[0].m_fDistance, 340.0f / 64.0f + 1e-3f);
  EXPECT_EQ(hits[0].m_fDistance, hits[1].m_fDistance);
  EXPECT_NEAR(hits[0].m_vImpact[0], hits[0].m_fDistance, 1e-3f);
  // Hit part 1 goes with the header modifier that each aim mark reports below.
  EXPECT_EQ(hits[0].m_nHitPart, 1);
  EXPECT_EQ(CallsStartingWith("battle SetAimHitMark").size(), 2u);
  EXPECT_EQ(CallsStartingWith("battle SetAimHitMark").front(),
            "battle SetAimHitMark " + Num(g_GameSettings.f_HitMarkShowTime) + " " +
                Num(g_FormulaConstants.f_HitPartDamageModifer_Header));
  // Without gore: the spark without blood, and no pool on the ground.
  EXPECT_EQ(m_effects->GetPool(9).front()->IsAnySkillPlaying(), 1);
  EXPECT_EQ(m_effects->GetPool(7).front()->IsAnySkillPlaying(), 0);
  for (CActorEffectEntity* pool : m_effects->GetPool(10)) EXPECT_EQ(pool->IsAnySkillPlaying(), 0);

  // A remote shooter marks nothing here; a shooter among the targets is left out.
  m_calls.clear();
  // Using the first target's id as the shooter covers both rules at once: that target is skipped,
  // and as it is not the local player no aim mark is set.
  ASSERT_EQ(HitTestLivingTargets(&hits, origin, kRight, 20.0f, -1, int32_t(first->GetCRID()), 0), 1);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].m_pTarget, second);
  EXPECT_TRUE(CallsStartingWith("battle SetAimHitMark").empty());
  // Out of reach, or with the target dead: nothing.
  EXPECT_EQ(HitTestLivingTargets(&hits, origin, kRight, 4.0f, -1, -1, 0), 0);
  first->Die(5.0f, 2);
  second->Die(5.0f, 2);
  EXPECT_EQ(HitTestLivingTargets(&hits, origin, kRight, 20.0f, -1, -1, 0), 0);
  // A call that hits nothing leaves the list empty instead of holding the target of the earlier
  // shot.
  EXPECT_TRUE(hits.empty());
}

TEST_F(SceneQueriesTest, WithGoreABloodPoolLiesOnTheGroundBelowTheTarget) {
  MakeEffects();
  g_GameOption.SetGore(1);
  const float eye[3] = {0.0f, 64.0f, 0.0f};
  CameraAt(eye);
  const float at[3] = {320.0f, 0.0f, 0.0f};
  BoxedTarget(GAMEOBJ_TYPE_MONSTER, at, 0);
  const float origin[3] = {0.0f, 1.0f, 0.0f};
  std::vector<SLivingTargetHit> hits;
  ASSERT_EQ(HitTestLivingTargets(&hits, origin, kRight, 20.0f, -1, -1, 1), 1);
  EXPECT_EQ(m_effects->GetPool(13).front()->IsAnySkillPlaying(), 1);
  // The pool lies at the target's own x of 320, not at the face that was hit, and 1.92 units (0.03
  // m) above the floor.
  const float pool[3] = {320.0f, 1.92f, 0.0f};
  EXPECT_EQ(PlayingAt(10, pool), 1);
}

TEST_F(SceneQueriesTest, TheRayThatSkipsAMonsterFindsTheWallBehindIt) {
  const float at[3] = {300.0f, 0.0f, 0.0f};
  CTestLiving* monster = BoxedTarget(GAMEOBJ_TYPE_MONSTER, at);
  const float origin[3] = {0.0f, 50.0f, 0.0f};
  float distance = 1000.0f;
  float impact[3];
  float normal[3];
  ASSERT_TRUE(RaycastSceneIgnoring(origin, kRight, kMaskLines, -1, &distance, impact, normal, -1));
  // The box reaches 20 units to either side of the monster at 300, so a hit on it falls between
  // 280 and 320.
  EXPECT_GE(distance, 280.0f - 1e-3f);
  EXPECT_LE(distance, 320.0f + 1e-3f);
  distance = 1000.0f;
  // With the monster's id excluded, the same ray goes on through it to the wall.
  ASSERT_TRUE(
      RaycastSceneIgnoring(origin, kRight, kMaskLines, -1, &distance, impact, normal, int32_t(monster->GetCRID())));
  EXPECT_NEAR(distance, 500.0f, 1e-3f);
  // The impact is drawn back 0.64 units (0.01 m) from the wall, while the distance stays the full
  // 500.
  EXPECT_NEAR(impact[0], 500.0f - 0.64f, 1e-3f);
  // A reach of 100 ends before the monster. The miss must leave the distance alone.
  distance = 100.0f;
  EXPECT_FALSE(RaycastSceneIgnoring(origin, kRight, kMaskLines, -1, &distance, impact, normal, -1));
  EXPECT_EQ(distance, 100.0f);
}

TEST_F(SceneQueriesTest, AIObjectsInACylinderByTheFilterFlags) {
  const float at[3] = {0.0f, 0.0f, 0.0f};
  CTestLiving* brained = Target(GAMEOBJ_TYPE_MONSTER, at);
  brained->SetAI(new CRecordingBrain(&m_calls));
  // A living monster without a brain: no combination of flags below returns it.
  CTestLiving* plain = Target(GAMEOBJ_TYPE_MONSTER, at);
  CTestLiving* personLike = Make(GAMEOBJ_TYPE_PLAYER);
  // A player-type object put into the monster list by hand; flag 0x1 selects it, whereas flag 0x2
  // selects monsters with a brain.
  m_battle.m_Monsters.push_back(personLike);
  CTestLiving* dead = Target(GAMEOBJ_TYPE_MONSTER, at);
  dead->SetAI(new CRecordingBrain(&m_calls));
  // Dead, though it has a brain and stands in the cylinder, so it must not be found. The next one
  // fails on distance alone.
  dead->Die(5.0f, 2);
  const float far[3] = {1000.0f, 0.0f, 0.0f};
  CTestLiving* away = Target(GAMEOBJ_TYPE_MONSTER, far);
  away->SetAI(new CRecordingBrain(&m_calls));
  const struct {
    int flags;
    int32_t excluded;
    std::vector<CLivingObj*> found;
  } rows[] = {
      {0x0, -1, {}},
      {0x1, -1, {personLike}},
      {0x2, -1, {brained}},
      {0x3, -1, {brained, personLike}},
      {0x3, int32_t(brained->GetCRID()), {personLike}},
  };
  for (const auto& row : rows) {
    // Starts with an entry that no row expects, which shows that the call replaces the list even
    // when it finds nothing.
    std::vector<CLivingObj*> found = {plain};
    EXPECT_EQ(FindAIObjectsInCylinder(&found, at, 10.0f, 10.0f, row.flags, row.excluded), !row.found.empty())
        << row.flags;
    EXPECT_EQ(found, row.found) << row.flags;
  }
  // The list is optional: with null the call still answers whether anything was found.
  EXPECT_TRUE(FindAIObjectsInCylinder(nullptr, at, 10.0f, 10.0f, 0x2, -1));
}

TEST_F(SceneQueriesTest, SightTestsLookFromTheLocalPlayersEyeAtTheTargetPoints) {
  m_battle.m_bLocalPlayer = true;
  const float eye[3] = {0.0f, 60.0f, 0.0f};
  // The eye of the battle and the camera are put at the same point, so line of sight and screen
  // position agree.
  for (int i = 0; i < 3; ++i) m_battle.m_afEye[i] = eye[i];
  CameraAt(eye);
  const float open[3] = {300.0f, 0.0f, 0.0f};
  const float hidden[3] = {700.0f, 0.0f, 0.0f};
  // One target stands at 300 before the wall, the other at 700 behind it; both are straight ahead
  // of the eye.
  CTestLiving* seen = BoxedTarget(GAMEOBJ_TYPE_MONSTER, open, 0, true);
  CTestLiving* walled = BoxedTarget(GAMEOBJ_TYPE_MONSTER, hidden, 0, true);
  EXPECT_TRUE(IsVisibleToLocalPlayer(seen));
  EXPECT_FALSE(IsHiddenFromLocalPlayer(seen));
  EXPECT_FALSE(IsVisibleToLocalPlayer(walled));
  EXPECT_TRUE(IsHiddenFromLocalPlayer(walled));
  // A null target counts as hidden, so the two tests stay opposites here as well.
  EXPECT_FALSE(IsVisibleToLocalPlayer(nullptr));
  EXPECT_TRUE(IsHiddenFromLocalPlayer(nullptr));
  // Behind the camera nothing is on screen.
  const float behind[3] = {-100.0f, 60.0f, 0.0f};
  // The 7s show that a failed projection writes nothing.
  float screen[2] = {7.0f, 7.0f};
  EXPECT_EQ(ProjectToScreen(screen, behind), 0);
  EXPECT_EQ(screen[0], 7.0f);
  const float ahead[3] = {300.0f, 60.0f, 0.0f};
  ASSERT_EQ(ProjectToScreen(screen, ahead), 1);
  // A point on the view axis lands in the middle of the 960 wide screen.
  EXPECT_NEAR(screen[0], 480.0f, 0.6f);
  EXPECT_TRUE(IsOnScreen(ahead));
  // 10 ahead and 300 to the side is about 88 degrees off the view axis, outside the picture though
  // not behind the camera.
  const float aside[3] = {10.0f, 60.0f, 300.0f};
  EXPECT_FALSE(IsOnScreen(aside));
  // Without a local player there is no eye to look from, so even the target in the open counts as
  // hidden.
  m_battle.m_bLocalPlayer = false;
  EXPECT_FALSE(IsVisibleToLocalPlayer(seen));
  EXPECT_TRUE(IsHiddenFromLocalPlayer(seen));
}

TEST_F(SceneQueriesTest, ASupportUnitSpotIsTheFirstFreeOneAroundThePlayer) {
  // 20 units before the wall. The spot found is 32 units away from the player, and 32 straight
  // ahead would be x = 512, beyond the wall.
  const float at[3] = {480.0f, 1.0f, 0.0f};
  CTestLiving* player = BoxedTarget(GAMEOBJ_TYPE_PLAYER, at);
  player->SetDirection(kRight);
  player->Update(0.0f);
  float spot[3] = {0.0f, 0.0f, 0.0f};
  float yaw = 0.0f;
  // Ahead lies the wall: the first free way is a quarter turn round.
  ASSERT_TRUE(FindSupportUnitSpot(spot, &yaw, player));
  EXPECT_NEAR(spot[0], 480.0f, 1e-3f);
  EXPECT_NEAR(spot[2], -32.0f, 1e-3f);
  EXPECT_EQ(yaw, player->GetYaw());
  // A sphere as large as the room overlaps the wall from every spot.
  g_GameSettings.f_CreateUAV_TestRadius = 1000.0f;
  const float untouched[3] = {7.0f, 7.0f, 7.0f};
  // Fills the result with 7s to show that a failed search leaves it as it was.
  for (int i = 0; i < 3; ++i) spot[i] = untouched[i];
  EXPECT_FALSE(FindSupportUnitSpot(spot, &yaw, player));
  EXPECT_EQ(spot[0], 7.0f);
  EXPECT_FALSE(FindSupportUnitSpot(spot, &yaw, nullptr));
}

TEST_F(SceneQueriesTest, RandomPointsFillTheBoxAndVectorsScaleDown) {
  const float centre[3] = {10.0f, 20.0f, 30.0f};
  const float extents[3] = {1.0f, 2.0f, 1000000.0f};
  float point[3];
  {
    // The source is not passed to the call; it supplies the draws while it is alive, hence the
    // braces around each case.
    CFixedRandom lowest(0);
    RandomPointInBox(point, centre, extents);
  }
  // A draw of 0 gives the low corner, centre minus extent: 10 - 1, 20 - 2 and 30 - 1000000.
  EXPECT_FLOAT_EQ(point[0], 9.0f);
  EXPECT_FLOAT_EQ(point[1], 18.0f);
  EXPECT_FLOAT_EQ(point[2], 30.0f - 1000000.0f);
  {
    // 2 x e x r overflows an int for these; the point stays in the box.
    CFixedRandom highest(0x7FFFFFFF);
    RandomPointInBox(point, centre, extents);
  }
  EXPECT_LE(point[0], 11.0f);
  // The largest draw has to come close to the high corner of 11 as well as stay within it.
  EXPECT_GT(point[0], 10.99f);
  EXPECT_LE(point[2], 30.0f + 1000000.0f);
  EXPECT_GT(point[2], 30.0f + 999000.0f);
  float vector[3] = {64.0f, -128.0f, 32.0f};
  // Divides by 64 in place. As 64 is a power of two the results are exact, so plain equality will
  // do.
  ScaleDownVector(vector);
  EXPECT_EQ(vector[0], 1.0f);
  EXPECT_EQ(vector[1], -2.0f);
  EXPECT_EQ(vector[2], 0.5f);
}

}  // namespace
