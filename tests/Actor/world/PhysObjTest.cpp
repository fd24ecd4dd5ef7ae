/*
 * Builds physics objects from table rows inside a live PhysX scene and checks the body, its motion
 * and its removal. A test fills an SPhysObjInit with a row id and a launch, calls Build and reads
 * the PhysX body back. Tests with motion step the scene, wait for the results and then call
 * LogicFrame, which carries the pose of an awake body to the actor. PhysObjPtr holds the objects,
 * so they leave the scene before the fixture takes it down.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "Actor/src/world/CPhysObj.h"
#include "Actor/src/world/SPhysObjInit.h"
#include "Actor/support/WorldTestBed.h"

namespace {

// Physics objects are released before the physics world goes.
struct SReleaseFirst {
  // Locals of a test body die before the fixture's TearDown, so the scene still stands when
  // Release runs. Release must also bear a second call, since one test calls it by hand first.
  void operator()(CPhysObj* object) const {
    object->Release();
    delete object;
  }
};
using PhysObjPtr = std::unique_ptr<CPhysObj, SReleaseFirst>;

class PhysObjTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Row sizes count in units of 64: 8/64 in the row comes out as a radius of 8, and 20/64 as a
    // half height of 20.
    SDummyRow capsule{11};
    capsule.shape = 1;
    capsule.sizes[0] = 8.0f / 64.0f;
    capsule.sizes[1] = 20.0f / 64.0f;
    SDummyRow ball{12};
    ball.sizes[0] = 0.125f;  // radius 8
    SDummyRow still{13};
    still.isStatic = 1;
    SDummyRow box{14};
    box.shape = 2;
    box.sizes[0] = 0.25f;
    box.sizes[1] = 0.5f;
    SDummyRow crate{15};
    // The copy brings the id 14 along, so the crate's own id has to be set again after it.
    crate = box;
    crate.id = 15;
    crate.sizes[2] = 0.75f;
    crate.defaultMaterial = 0;
    SDummyRow odd{16};
    odd.shape = 7;
    SDummyRow pellet{17};
    pellet.sizes[0] = 2.0f / 64.0f;
    pellet.launchScale = 1.0f / 64.0f;  // a speed of 1 is one map unit a second
    LoadDummyRows({capsule, ball, still, box, crate, odd, pellet});
  }

  // Built from the row with the launch.
  PhysObjPtr Build(int dummyId, int32_t* status, const float* at = nullptr, float speed = 0.0f) {
    PhysObjPtr object(new CPhysObj());
    SPhysObjInit init;
    init.m_nDummyID = dummyId;
    if (at != nullptr) {
      for (int i = 0; i < 3; ++i) init.m_vPos[i] = at[i];
    }
    init.m_fSpeed = speed;
    Quietly([&] { *status = object->Build(&init); });
    return object;
  }
};

TEST_F(PhysObjTest, TheRowGivesTheBodyItsShapeAndLaunch) {
  int32_t status = -1;
  PhysObjPtr capsule = Build(11, &status, nullptr, 2.0f);
  EXPECT_EQ(status, 0);
  ASSERT_NE(capsule->GetBody(), nullptr);
  physx::PxShape* shape = nullptr;
  ASSERT_EQ(capsule->GetBody()->getShapes(&shape, 1), 1u);
  physx::PxCapsuleGeometry geometry;
  ASSERT_TRUE(shape->getCapsuleGeometry(geometry));
  EXPECT_FLOAT_EQ(geometry.radius, 8.0f);
  EXPECT_FLOAT_EQ(geometry.halfHeight, 20.0f);
  // Direction (0, 0, 1), speed 2, launch scale 64.
  EXPECT_EQ(capsule->GetBody()->getLinearVelocity(), physx::PxVec3(0.0f, 0.0f, 128.0f));
  EXPECT_EQ(capsule->GetBody()->getScene(), GetPxScene());
  EXPECT_EQ(capsule->GetBody()->userData, capsule.get());
  EXPECT_EQ(capsule->GetOwnMaterial(), nullptr);

  // A box takes its third half extent from size 3 when the row has one.
  const struct {
    int row;
    physx::PxVec3 halfExtents;
  } boxes[] = {{14, physx::PxVec3(16, 32, 32)}, {15, physx::PxVec3(16, 32, 48)}};
  // 0.25 x 64 = 16 and 0.5 x 64 = 32. Row 14 has no third size and uses the second again; row 15
  // has 0.75, which gives 48.
  for (const auto& row : boxes) {
    PhysObjPtr box = Build(row.row, &status);
    ASSERT_EQ(status, 0) << row.row;
    ASSERT_EQ(box->GetBody()->getShapes(&shape, 1), 1u);
    physx::PxBoxGeometry extents;
    ASSERT_TRUE(shape->getBoxGeometry(extents));
    EXPECT_EQ(extents.halfExtents, row.halfExtents) << row.row;
  }
  PhysObjPtr crate = Build(15, &status);
  ASSERT_NE(crate->GetOwnMaterial(), nullptr);
  EXPECT_EQ(crate->GetOwnMaterial()->getStaticFriction(), 0.5f);
}

TEST_F(PhysObjTest, RowsWithoutABodyAndBodiesThatCannotBeMade) {
  const struct {
    const char* name;
    int row;
    int32_t status;
  } rows[] = {
      {"no description", 0, 1},
      {"a static description", 13, 0},
      {"an unknown row", 99, int32_t(0x80004005u)},
      {"a shape type of 7", 16, int32_t(0x80004005u)},
  };
  const uint32_t actors = GetPxScene()->getNbActors();
  // A missing body is no proof of failure: row 0 gives 1 and the static row gives 0, and just the
  // last two give a failing code. The object has an id in each case.
  for (const auto& row : rows) {
    int32_t status = 0;
    PhysObjPtr object = Build(row.row, &status);
    EXPECT_EQ(status, row.status) << row.name;
    EXPECT_EQ(object->GetBody(), nullptr) << row.name;
    EXPECT_NE(object->GetCRID(), kNoCRID) << row.name;
  }
  EXPECT_EQ(GetPxScene()->getNbActors(), actors);
  // Without a physics scene the body cannot be made: the build fails.
  Quietly([] { ReleasePxScene(); });
  int32_t status = 0;
  // Row 12 builds in the other tests, so the failure here comes from the missing scene and not
  // from the row.
  PhysObjPtr homeless = Build(12, &status);
  EXPECT_EQ(status, int32_t(0x80004005u));
  EXPECT_EQ(homeless->GetBody(), nullptr);
}

TEST_F(PhysObjTest, ADroppedBallComesToRestOnTheFloorAndItsActorFollowsWhileItIsAwake) {
  const float above[3] = {30.0f, 200.0f, -40.0f};
  int32_t status = -1;
  PhysObjPtr ball = Build(12, &status, above);
  ASSERT_EQ(status, 0);
  for (int frame = 0; frame < 300 && !ball->GetBody()->isSleeping(); ++frame) {
    // fetchResults(true) blocks until the step is done, so LogicFrame reads a finished pose.
    GetPxScene()->simulate(kPxStepTime);
    GetPxScene()->fetchResults(true);
    ball->LogicFrame(kPxStepTime);
  }
  ASSERT_TRUE(ball->GetBody()->isSleeping());
  // The radius is 0.125 x 64 = 8, so on a floor at height 0 the resting centre sits near 8.
  EXPECT_NEAR(ball->GetPositionRef()[1], 8.0f, 0.5f);
  EXPECT_NEAR(ball->GetPositionRef()[0], 30.0f, 1.0f);
  // Asleep, the body no longer moves its actor.
  const float moved[3] = {0.0f, 500.0f, 0.0f};
  ball->SetPosition(moved);
  ball->LogicFrame(kPxStepTime);
  EXPECT_EQ(ball->GetPositionRef()[1], 500.0f);
}

TEST_F(PhysObjTest, ASmallBallShotAtTheCookedWallNeverPassesIt) {
  const float start[3] = {0.0f, 300.0f, 0.0f};
  PhysObjPtr pellet(new CPhysObj());
  SPhysObjInit init;
  init.m_nDummyID = 17;
  for (int i = 0; i < 3; ++i) init.m_vPos[i] = start[i];
  // The default direction is (0, 0, 1), so z is cleared as x is set; otherwise the ball would fly
  // off at a slant.
  init.m_vDir[0] = 1.0f;
  init.m_vDir[2] = 0.0f;
  init.m_fSpeed = 2000.0f;
  int32_t status = -1;
  Quietly([&] { status = pellet->Build(&init); });
  ASSERT_EQ(status, 0);
  EXPECT_EQ(pellet->GetBody()->getLinearVelocity().x, 2000.0f);
  float farthest = 0.0f;
  for (int frame = 0; frame < 60; ++frame) {
    GetPxScene()->simulate(kPxStepTime);
    GetPxScene()->fetchResults(true);
    pellet->LogicFrame(kPxStepTime);
    farthest = std::max(farthest, pellet->GetPositionRef()[0]);
  }
  EXPECT_LT(farthest, kWallX);
  // The lower bound proves that the ball got to the wall at all; without it a ball that stayed at
  // the start would pass.
  EXPECT_GT(farthest, kWallX - 10.0f);
}

TEST_F(PhysObjTest, ReleaseTakesTheBodyOutAndAlwaysReachesTheLivingObject) {
  // Row 0 makes no body, so the actor count stays the same; row 12 loses one. The brain must be
  // released in both cases.
  for (int row : {0, 12}) {
    int32_t status = -1;
    PhysObjPtr object = Build(row, &status);
    object->SetAI(new CRecordingBrain(&m_calls));
    const uint32_t actors = GetPxScene()->getNbActors();
    m_calls.clear();
    object->Release();
    EXPECT_EQ(object->GetBody(), nullptr) << row;
    EXPECT_EQ(object->GetAI(), nullptr) << row;
    EXPECT_EQ(m_calls, CallList{"brain Release"}) << row;
    EXPECT_EQ(GetPxScene()->getNbActors(), actors - (row == 0 ? 0u : 1u)) << row;
  }
}

}  // namespace
