/*
 * Checks ray queries against triangle meshes: where a ray hits, which side of a face counts, which
 * shapes a filter lets through, and how the answer follows changes to actors and shapes. SetUp()
 * cooks the floor once per test but places it nowhere; a test puts it into the scene with
 * AddStatic(), as often as it needs, and shoots with Cast(). AddStatic() makes meshes double-sided
 * and gives them filter word 1024 unless told otherwise, and many expected results rest on that.
 * Unusable rays and geometry must be refused with a report, whereas a plain miss is silent.
 */
#include <cmath>
#include <limits>

#include "PhysicsWorld.h"

namespace {

constexpr float kUnlimited = std::numeric_limits<float>::max();

class Raycast : public PhysicsWorld {
 protected:
  // The base must run first, since Cook() uses the cooking and physics objects it creates.
  void SetUp() override {
    PhysicsWorld::SetUp();
    m_mesh = Cook(m_floor.Desc());
    ASSERT_NE(m_mesh, nullptr);
  }

  // Asks for impact, normal and distance, the three fields the tests read, and by default filters
  // nothing out.
  bool Cast(const PxVec3& origin, const PxVec3& dir, float distance, PxRaycastHit& hit,
            const PxSceneQueryFilterData& filter = PxSceneQueryFilterData()) {
    return m_scene->raycastSingle(origin, dir, distance,
                                  PxSceneQueryFlag::eIMPACT | PxSceneQueryFlag::eNORMAL | PxSceneQueryFlag::eDISTANCE,
                                  hit, filter);
  }

  // Owned by physics, which frees it at teardown; shapes made from it share it.
  PxTriangleMesh* m_mesh = nullptr;
};

void ExpectNear(const PxVec3& actual, const PxVec3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(Raycast, HitsTheFloorFromAbove) {
  PxShape* shape = AddStatic(m_mesh);
  PxRaycastHit hit;
  ASSERT_TRUE(Cast(PxVec3(100, 640, -200), PxVec3(0, -1, 0), 1000.0f, hit));
  EXPECT_NEAR(hit.distance, 640.0f, 1e-2f);
  ExpectNear(hit.impact, PxVec3(100, 0, -200), 1e-2f);
  ExpectNear(hit.normal, PxVec3(0, 1, 0));
  EXPECT_EQ(hit.shape, shape);
  EXPECT_EQ(hit.actor, &shape->getActor());
  EXPECT_TRUE(hit.faceIndex == 0 || hit.faceIndex == 1);
  // The hit reports as valid just the fields that were asked for.
  EXPECT_EQ(hit.flags, PxSceneQueryFlag::eIMPACT | PxSceneQueryFlag::eNORMAL | PxSceneQueryFlag::eDISTANCE);
}

struct SRay {
  const char* name;
  PxVec3 origin;
  PxVec3 dir;
  float distance;
  bool hits;
  // This and the normal are read only for rays that hit; rows that miss leave them at zero.
  float expectedDistance;
  PxVec3 expectedNormal;
};

// The floor covers -1000 to 1000 in x and z at y = 0. Hit from behind, its normal turns to face
// the ray. The direction's length does not scale the distance: (0, -20, 0) from 300 up still gives
// 300. The slanted ray falls 0.8 per unit, so it travels 300 / 0.8 = 375.
const SRay kRays[] = {
    {"beside the floor", {1500, 100, 0}, {0, -1, 0}, 1000, false, 0, {}},
    {"too short", {0, 100, 0}, {0, -1, 0}, 99, false, 0, {}},
    {"pointing away", {0, 100, 0}, {0, 1, 0}, 1000, false, 0, {}},
    {"behind, pointing away", {0, -50, 0}, {0, -1, 0}, 1000, false, 0, {}},
    {"along the floor's plane above it", {-2000, 10, 0}, {1, 0, 0}, 5000, false, 0, {}},
    {"behind, through the back face", {0, -50, 0}, {0, 1, 0}, 1000, true, 50, {0, -1, 0}},
    {"unlimited length", {10, 64000, 10}, {0, -1, 0}, kUnlimited, true, 64000, {0, 1, 0}},
    {"from far outside the world", {0, 1e7f, 0}, {0, -1, 0}, kUnlimited, true, 1e7f, {0, 1, 0}},
    {"direction not of unit length", {0, 300, 0}, {0, -20, 0}, 1000, true, 300, {0, 1, 0}},
    {"slanted", {0, 300, 0}, {0.6f, -0.8f, 0}, 1000, true, 375, {0, 1, 0}},
};

TEST_F(Raycast, RaysHitOrMissByWhereTheyRun) {
  AddStatic(m_mesh);
  for (const SRay& ray : kRays) {
    PxRaycastHit hit;
    const bool hits = Cast(ray.origin, ray.dir, ray.distance, hit);
    ASSERT_EQ(hits, ray.hits) << ray.name;
    if (!hits) continue;
    // The tolerance grows with the distance, as float precision falls: about 0.01 at 50 but 100 at
    // 1e7. The impact height gets no such leeway.
    EXPECT_NEAR(hit.distance, ray.expectedDistance, ray.expectedDistance * 1e-5f + 1e-2f) << ray.name;
    EXPECT_NEAR(hit.impact.y, 0.0f, 1e-2f) << ray.name;
    ExpectNear(hit.normal, ray.expectedNormal);
  }
  EXPECT_EQ(m_errors.Count(), 0u);
}

TEST_F(Raycast, ASingleSidedMeshIsHitOnlyOnItsFrontFace) {
  // Flags of 0 drop the double-sided default, leaving only the upper face solid to rays.
  AddStatic(m_mesh, PxTransform(), 0);
  PxRaycastHit hit;
  EXPECT_FALSE(Cast(PxVec3(0, -50, 0), PxVec3(0, 1, 0), 1000, hit));
  EXPECT_TRUE(Cast(PxVec3(0, 50, 0), PxVec3(0, -1, 0), 1000, hit));
}

TEST_F(Raycast, ARayFromInsideAClosedMeshHitsTheWallItFaces) {
  // A cube of side 200 around the origin, faces wound outwards.
  const std::vector<float> points{-100, -100, -100, 100, -100, -100, 100, 100, -100, -100, 100, -100,
                                  -100, -100, 100,  100, -100, 100,  100, 100, 100,  -100, 100, 100};
  const std::vector<uint32_t> indices{0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                                      3, 6, 2, 3, 7, 6, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
  PxTriangleMeshDesc desc;
  // Count, stride in bytes, data: 24 floats make 8 points, and 36 indices make 12 triangles, two
  // to a side.
  desc.points = {8, 12, points.data()};
  desc.triangles = {12, 12, indices.data()};
  PxTriangleMesh* cube = Cook(desc);
  ASSERT_NE(cube, nullptr);
  AddStatic(cube, PxTransform(PxVec3(0, 500, 0)));
  PxRaycastHit hit;
  ASSERT_TRUE(Cast(PxVec3(20, 500, 0), PxVec3(1, 0, 0), 1000, hit));
  // From x = 20 to the wall at x = 100. That wall's outward normal is +x, but a ray from inside
  // gets it reversed.
  EXPECT_NEAR(hit.distance, 80.0f, 1e-2f);
  ExpectNear(hit.normal, PxVec3(-1, 0, 0));
  // From outside the near wall is hit with its outward normal.
  ASSERT_TRUE(Cast(PxVec3(300, 500, 0), PxVec3(-1, 0, 0), 1000, hit));
  EXPECT_NEAR(hit.distance, 200.0f, 1e-2f);
  ExpectNear(hit.normal, PxVec3(1, 0, 0));

  // Single-sided, the inside of the walls is not seen.
  AddStatic(cube, PxTransform(PxVec3(0, -500, 0)), 0);
  // The ray leaves through the back of the wall, and the other cube, 1000 higher, is out of its
  // way.
  EXPECT_FALSE(Cast(PxVec3(20, -500, 0), PxVec3(1, 0, 0), 1000, hit));
  ASSERT_TRUE(Cast(PxVec3(-300, -500, 0), PxVec3(1, 0, 0), 1000, hit));
  ExpectNear(hit.normal, PxVec3(-1, 0, 0));
}

struct SFilterCase {
  const char* name;
  PxSceneQueryFilterData filter;
  bool hits;
};

// The floor carries 1024 in its last word. A query with words passes a shape when they share a bit
// in the same position: 0x1400 contains 0x400, which is 1024, while 2048 does not, and 1024 in the
// first word meets a zero there. A query with no words is limited only by the actor kinds in its
// flags.
TEST_F(Raycast, QueryFilterWordsAndActorKindsChooseTheShapes) {
  AddStatic(m_mesh);
  const SFilterCase cases[] = {
      {"no words: every shape", PxSceneQueryFilterData(), true},
      {"world group", PxSceneQueryFilterData(PxFilterData(0, 0, 0, 1024)), true},
      {"world, geometry and entities", PxSceneQueryFilterData(PxFilterData(0, 0, 0, 0x1400)), true},
      {"volumes only", PxSceneQueryFilterData(PxFilterData(0, 0, 0, 2048)), false},
      {"another word", PxSceneQueryFilterData(PxFilterData(1024, 0, 0, 0)), false},
      {"statics only", PxSceneQueryFilterData(PxSceneQueryFilterFlag::eSTATIC), true},
      {"moving bodies only", PxSceneQueryFilterData(PxSceneQueryFilterFlag::eDYNAMIC), false},
  };
  for (const SFilterCase& c : cases) {
    PxRaycastHit hit;
    EXPECT_EQ(Cast(PxVec3(0, 100, 0), PxVec3(0, -1, 0), 1000, hit, c.filter), c.hits) << c.name;
  }
}

TEST_F(Raycast, TheSceneQueryFlagSwitchesAShapeOutOfQueries) {
  PxShape* shape = AddStatic(m_mesh);
  PxRaycastHit hit;
  // Taking part in simulation has no bearing on queries, so the floor is still hit.
  shape->setFlag(PxShapeFlag::eSIMULATION_SHAPE, false);
  EXPECT_TRUE(Cast(PxVec3(0, 100, 0), PxVec3(0, -1, 0), 1000, hit));
  shape->setFlag(PxShapeFlag::eSCENE_QUERY_SHAPE, false);
  EXPECT_FALSE(Cast(PxVec3(0, 100, 0), PxVec3(0, -1, 0), 1000, hit));
  PxSceneQueryHit any;
  EXPECT_FALSE(m_scene->raycastAny(PxVec3(0, 100, 0), PxVec3(0, -1, 0), 1000, any));
  shape->setFlag(PxShapeFlag::eSCENE_QUERY_SHAPE, true);
  shape->setFlag(PxShapeFlag::eSIMULATION_SHAPE, true);
  // Equality also shows that switching the flags off and on left no other flag set.
  EXPECT_EQ(shape->getFlags(), PxShapeFlag::eSIMULATION_SHAPE | PxShapeFlag::eSCENE_QUERY_SHAPE);
  EXPECT_TRUE(Cast(PxVec3(0, 100, 0), PxVec3(0, -1, 0), 1000, hit));
}

TEST_F(Raycast, TheNearestOfTwoFloorsWinsAndAnyHitFindsOne) {
  AddStatic(m_mesh);
  PxShape* upper = AddStatic(m_mesh, PxTransform(PxVec3(0, 100, 0)));
  PxRaycastHit hit;
  ASSERT_TRUE(Cast(PxVec3(0, 500, 0), PxVec3(0, -1, 0), kUnlimited, hit));
  EXPECT_EQ(hit.shape, upper);
  EXPECT_NEAR(hit.distance, 400.0f, 1e-2f);
  // Starting between the floors, the ray has the upper one behind it and must find the lower.
  ASSERT_TRUE(Cast(PxVec3(0, 50, 0), PxVec3(0, -1, 0), kUnlimited, hit));
  EXPECT_NE(hit.shape, upper);
  PxSceneQueryHit any;
  ASSERT_TRUE(m_scene->raycastAny(PxVec3(0, 500, 0), PxVec3(0, -1, 0), kUnlimited, any));
  // Any-hit promises some shape, not the nearest, so which floor it found is left open.
  EXPECT_NE(any.shape, nullptr);
  EXPECT_EQ(m_mesh->getReferenceCount(), 3u);  // the user and two shapes
}

TEST_F(Raycast, MovingRemovingAndScalingChangeWhatIsHit) {
  PxShape* shape = AddStatic(m_mesh);
  PxRigidActor& actor = shape->getActor();
  PxRaycastHit hit;
  actor.setGlobalPose(PxTransform(PxVec3(0, 200, 0)));
  // Right after the move, with no simulation step between, queries must see the new pose.
  ASSERT_TRUE(Cast(PxVec3(0, 500, 0), PxVec3(0, -1, 0), 1000, hit));
  EXPECT_NEAR(hit.impact.y, 200.0f, 1e-2f);

  m_scene->removeActor(actor);
  EXPECT_EQ(actor.getScene(), nullptr);
  EXPECT_FALSE(Cast(PxVec3(0, 500, 0), PxVec3(0, -1, 0), 1000, hit));
  m_scene->addActor(actor);
  // The same actor can return to the scene after removal; removing it did not destroy it.
  EXPECT_TRUE(Cast(PxVec3(0, 500, 0), PxVec3(0, -1, 0), 1000, hit));

  // A floor scaled to half its width below the moved one: x = 700 lies
  // beside it.
  AddStatic(m_mesh, PxTransform(PxVec3(0, 100, 0)), PxMeshGeometryFlag::eDOUBLE_SIDED,
            PxMeshScale(PxVec3(0.5f, 1, 0.5f), PxQuat()));
  // Both rays start at 150, under the floor moved to 200, so only the scaled one can stop them. It
  // reaches 1000 * 0.5 = 500 along x, taking in 400 but not 700.
  ASSERT_TRUE(Cast(PxVec3(400, 150, 0), PxVec3(0, -1, 0), 1000, hit));
  EXPECT_NEAR(hit.impact.y, 100.0f, 1e-2f);
  EXPECT_FALSE(Cast(PxVec3(700, 150, 0), PxVec3(0, -1, 0), 1000, hit));
}

TEST_F(Raycast, UnusableRaysAreReportedAndMiss) {
  AddStatic(m_mesh);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const SRay bad[] = {
      {"zero direction", {0, 100, 0}, {0, 0, 0}, 1000, false, 0, {}},
      {"origin not finite", {nan, 100, 0}, {0, -1, 0}, 1000, false, 0, {}},
      {"negative distance", {0, 100, 0}, {0, -1, 0}, -1, false, 0, {}},
      {"distance not a number", {0, 100, 0}, {0, -1, 0}, nan, false, 0, {}},
  };
  for (const SRay& ray : bad) {
    // Without this a report left by the row before could satisfy the check below.
    m_errors.Clear();
    PxRaycastHit hit;
    EXPECT_FALSE(Cast(ray.origin, ray.dir, ray.distance, hit)) << ray.name;
    EXPECT_TRUE(m_errors.Saw("PxScene::raycast")) << ray.name;
  }
}

TEST_F(Raycast, ShapesRefuseGeometryTheyCannotHold) {
  PxRigidStatic* actor = m_physics->createRigidStatic(PxTransform());
  // No mesh at all, a scale that flattens y to nothing, and a scale whose axes are turned 90
  // degrees about y.
  const PxTriangleMeshGeometry bad[] = {
      PxTriangleMeshGeometry(nullptr),
      PxTriangleMeshGeometry(m_mesh, PxMeshScale(PxVec3(1, 0, 1), PxQuat())),
      PxTriangleMeshGeometry(m_mesh, PxMeshScale(PxVec3(1, 1, 1), PxQuat(0, 0.7071068f, 0, 0.7071068f))),
  };
  for (const PxTriangleMeshGeometry& geometry : bad) {
    m_errors.Clear();
    EXPECT_EQ(actor->createShape(geometry, *m_material), nullptr);
    EXPECT_TRUE(m_errors.Saw("PxRigidActor::createShape"));
  }
  // A refused shape must leave nothing attached to the actor.
  EXPECT_EQ(actor->getNbShapes(), 0u);
}

}  // namespace
