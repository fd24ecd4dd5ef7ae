/*
 * Steps a physics scene by hand and checks its time, its membership rules and who keeps its
 * objects alive. The PhysicsWorld fixture supplies the scene, physics object, floor mesh data,
 * material and error recorder; refused calls are recognised by text in the recorded errors. A step
 * is a pair, simulate and then fetchResults, and the order matters. Meshes and materials are
 * counted by reference: one for their user and one for each shape.
 */
#include <cmath>
#include <limits>

#include "PhysicsWorld.h"

namespace {

// Close to a thirtieth of a second, so the 30 steps used below make about one second.
constexpr float kFixedStep = 0.033333335f;

using Scene = PhysicsWorld;

TEST_F(Scene, AFixedStepAdvancesTheSceneTimeAndIsFetchedOnce) {
  EXPECT_EQ(m_scene->getTimestamp(), 0u);
  // With no step started there is nothing to fetch, so the call answers false instead of waiting.
  EXPECT_FALSE(m_scene->fetchResults(true));
  for (uint32_t step = 1; step <= 3; ++step) {
    m_scene->simulate(kFixedStep);
    EXPECT_TRUE(m_scene->checkResults());
    EXPECT_TRUE(m_scene->fetchResults(true));
    EXPECT_FALSE(m_scene->checkResults());
    // The timestamp counts steps, not seconds: 1, 2, 3.
    EXPECT_EQ(m_scene->getTimestamp(), step);
    // The float is widened before multiplying, so both sides carry its rounding. Against an exact
    // 1/30 the first step would already be off by about 1.7e-9, more than the tolerance.
    EXPECT_NEAR(m_scene->getSimulationTime(), step * static_cast<double>(kFixedStep), 1e-9);
  }
  EXPECT_FALSE(m_scene->fetchResults(true));
  EXPECT_EQ(m_errors.Count(), 0u);
}

TEST_F(Scene, StepsThatCannotRunAreReportedAndLeaveTheTime) {
  const float refused[] = {0.0f, -kFixedStep, std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity()};
  for (float step : refused) {
    // Cleared on each pass so that a report from the previous value cannot satisfy the check.
    m_errors.Clear();
    m_scene->simulate(step);
    EXPECT_TRUE(m_errors.Saw("is not a positive time")) << step;
  }
  EXPECT_EQ(m_scene->getTimestamp(), 0u);

  m_scene->simulate(kFixedStep);
  m_scene->simulate(kFixedStep);  // the first step is not fetched yet
  EXPECT_TRUE(m_errors.Saw("has not been fetched"));
  // The refused second call adds nothing, and the first one counts although it is still unfetched.
  EXPECT_EQ(m_scene->getTimestamp(), 1u);
}

TEST_F(Scene, StepsWithStaticFloorKeepItsHitsAndGravity) {
  AddStatic(Cook(m_floor.Desc()));
  // Gravity is scaled to 64 units per metre: 9.8 * 64 = 627.2 units per second squared, downwards.
  EXPECT_EQ(m_scene->getGravity(), PxVec3(0.0f, -9.8f * 64.0f, 0.0f));
  for (int i = 0; i < 30; ++i) {
    m_scene->simulate(kFixedStep);
    m_scene->fetchResults(true);
  }
  PxRaycastHit hit;
  ASSERT_TRUE(m_scene->raycastSingle(PxVec3(0, 10, 0), PxVec3(0, -1, 0), 100, PxSceneQueryFlag::eDISTANCE, hit));
  // The ray starts 10 above the floor plane at height 0, so distance 10 shows the floor did not
  // sink under gravity.
  EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);
}

TEST_F(Scene, AnActorIsInOneSceneAtATime) {
  PxShape* shape = AddStatic(Cook(m_floor.Desc()));
  PxRigidActor& actor = shape->getActor();
  PxScene* other = m_physics->createScene(PxSceneDesc(PxTolerancesScale()));
  other->addActor(actor);
  EXPECT_TRUE(m_errors.Saw("already in a scene"));
  // Removing through the wrong scene must be reported as well, and must not cut the actor's link
  // to m_scene.
  other->removeActor(actor);
  EXPECT_TRUE(m_errors.Saw("not in this scene"));
  EXPECT_EQ(actor.getScene(), m_scene);
  EXPECT_EQ(other->getNbActors(), 0u);
  PxRigidActor* listed = nullptr;
  EXPECT_EQ(m_scene->getActors(&listed, 1), 1u);
  EXPECT_EQ(listed, &actor);
}

TEST_F(Scene, ReleasingTheSceneFreesItsActorsWhileMeshAndMaterialLiveOn) {
  PxTriangleMesh* mesh = Cook(m_floor.Desc());
  AddStatic(mesh);
  AddStatic(mesh, PxTransform(PxVec3(0, 100, 0)));
  // One reference for the user and one for each of the two shapes make 3; the material counts the
  // same way.
  EXPECT_EQ(mesh->getReferenceCount(), 3u);
  EXPECT_EQ(m_material->getReferenceCount(), 3u);
  m_scene->release();
  m_scene = nullptr;
  EXPECT_EQ(m_physics->getNbScenes(), 0u);
  EXPECT_EQ(mesh->getReferenceCount(), 1u);
  EXPECT_EQ(m_material->getReferenceCount(), 1u);
  EXPECT_EQ(m_physics->getNbTriangleMeshes(), 1u);
}

TEST_F(Scene, AMeshReleasedByItsUserLastsAsLongAsItsShapes) {
  PxTriangleMesh* mesh = Cook(m_floor.Desc());
  PxShape* shape = AddStatic(mesh);
  // Drops the user's reference, which leaves only the shape's to keep the mesh alive.
  mesh->release();
  mesh->release();  // a second release must not take the shape's reference
  m_material->release();
  EXPECT_EQ(m_physics->getNbTriangleMeshes(), 1u);
  PxRaycastHit hit;
  EXPECT_TRUE(m_scene->raycastSingle(PxVec3(0, 10, 0), PxVec3(0, -1, 0), 100, 0, hit));
  // The shape held the last references to mesh and material, so both counts fall to zero here and
  // the same ray finds nothing.
  shape->release();
  EXPECT_EQ(m_physics->getNbTriangleMeshes(), 0u);
  EXPECT_EQ(m_physics->getNbMaterials(), 0u);
  EXPECT_FALSE(m_scene->raycastSingle(PxVec3(0, 10, 0), PxVec3(0, -1, 0), 100, 0, hit));
}

TEST_F(Scene, TheFoundationOutlivesWhatWasMadeFromIt) {
  m_foundation->release();
  EXPECT_TRUE(m_errors.Saw("still alive"));
  // TearDown releases physics and cooking first; then the foundation goes.
}

TEST(PhysicsCreation, AnotherVersionIsRefusedWithAReport) {
  PxDefaultAllocator allocator;
  CRecordingErrorCallback errors;
  EXPECT_EQ(PxCreateFoundation(0x03030000, allocator, errors), nullptr);
  EXPECT_TRUE(errors.Saw("version 0x03030000"));
  PxFoundation* foundation = PxCreateFoundation(PX_PHYSICS_VERSION, allocator, errors);
  ASSERT_NE(foundation, nullptr);
  EXPECT_EQ(PxCreatePhysics(0x03020400, *foundation, PxTolerancesScale()), nullptr);
  EXPECT_EQ(PxCreateCooking(0x03020400, *foundation, PxCookingParams(PxTolerancesScale())), nullptr);
  // One report for each refusal: foundation, physics and cooking. The successful creation adds
  // none.
  EXPECT_EQ(errors.Count(), 3u);
  foundation->release();
}

}  // namespace
