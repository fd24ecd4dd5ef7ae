/*
 * Checks moving bodies: falling and sleeping, the shapes they accept, mass and inertia, waking,
 * joining and leaving a scene, and kinematic motion. Body() makes a body with one shape but
 * neither adds it to the scene nor works out its mass; tests do both where they need them. Step()
 * then advances the scene by thirtieths of a second, and the expected positions are computed from
 * the same step and gravity constants.
 */
#include <cmath>
#include <limits>

#include "PhysicsWorld.h"

namespace {

constexpr float kStep = 0.033333335f;
// Must equal the gravity PhysicsWorld gives its scene, since the fall is computed from it.
constexpr float kGravity = -9.8f * 64.0f;
constexpr float kPi = 3.14159265f;

class RigidDynamic : public PhysicsWorld {
 protected:
  // The mass stays at its default of 1 until a test calls updateMassAndInertia. Failures use
  // EXPECT because gtest's ASSERT macros need a function returning void.
  PxRigidDynamic* Body(const PxGeometry& geometry, const PxVec3& at = PxVec3(0, 100, 0)) {
    PxRigidDynamic* body = m_physics->createRigidDynamic(PxTransform(at));
    EXPECT_NE(body, nullptr);
    EXPECT_NE(body->createShape(geometry, *m_material), nullptr);
    return body;
  }
  void Step(int count) {
    for (int i = 0; i < count; ++i) {
      m_scene->simulate(kStep);
      // Blocks until the step is done, so what a test reads next is its result and the following
      // simulate() may start.
      m_scene->fetchResults(true);
    }
  }
};

TEST_F(RigidDynamic, ASphereFallsWithTheScenesGravityAndSleepsOnTheFloor) {
  AddStatic(Cook(m_floor.Desc()));
  PxRigidDynamic* ball = Body(PxSphereGeometry(8.0f), PxVec3(10, 200, -20));
  m_scene->addActor(*ball);
  EXPECT_FALSE(ball->isSleeping());

  // Semi-implicit steps: the velocity grows first, then moves the body.
  Step(3);
  EXPECT_NEAR(ball->getLinearVelocity().y, 3 * kGravity * kStep, 1e-2f);
  // With the velocity updated first, the steps move the ball 1, 2 and 3 times g * dt * dt, hence
  // the 6: about 4.18 down, to 195.82. Moving first would give 0 + 1 + 2 = 3 times.
  EXPECT_NEAR(ball->getGlobalPose().p.y, 200.0f + kGravity * kStep * kStep * 6.0f, 1e-2f);
  EXPECT_FLOAT_EQ(ball->getGlobalPose().p.x, 10.0f);

  // Ten more seconds, ample time to land and come to rest with the centre one radius, 8, above the
  // floor.
  Step(300);
  EXPECT_TRUE(ball->isSleeping());
  EXPECT_NEAR(ball->getGlobalPose().p.y, 8.0f, 0.5f);
  EXPECT_NEAR(ball->getGlobalPose().p.x, 10.0f, 0.5f);
  EXPECT_EQ(m_errors.Count(), 0u);
}

TEST_F(RigidDynamic, ShapesKeepTheirGeometryAndCapsulesLieAlongX) {
  PxRigidDynamic* body = Body(PxCapsuleGeometry(2.0f, 10.0f));
  PxShape* box = body->createShape(PxBoxGeometry(1, 2, 3), *m_material, PxTransform(PxVec3(0, 50, 0)));
  ASSERT_NE(box, nullptr);
  m_scene->addActor(*body);
  PxShape* shapes[2] = {nullptr, nullptr};
  // Shapes come back in the order they were created, the capsule first.
  ASSERT_EQ(body->getShapes(shapes, 2), 2u);
  PxCapsuleGeometry capsule;
  ASSERT_TRUE(shapes[0]->getCapsuleGeometry(capsule));
  EXPECT_FLOAT_EQ(capsule.radius, 2.0f);
  EXPECT_FLOAT_EQ(capsule.halfHeight, 10.0f);
  PxBoxGeometry geometry;
  // Asking for the wrong kind of geometry fails instead of converting the capsule.
  EXPECT_FALSE(shapes[0]->getBoxGeometry(geometry));
  ASSERT_TRUE(box->getBoxGeometry(geometry));
  EXPECT_EQ(geometry.halfExtents, PxVec3(1, 2, 3));

  // From +x the capsule's end is 12 away from its centre; from +z only 2.
  PxRaycastHit hit;
  ASSERT_TRUE(m_scene->raycastSingle(PxVec3(100, 100, 0), PxVec3(-1, 0, 0), 200, PxSceneQueryFlag::eDISTANCE, hit));
  // 100 - (10 + 2): the half height runs to the centre of the round end, and the radius comes on
  // top.
  EXPECT_NEAR(hit.distance, 88.0f, 0.05f);
  EXPECT_EQ(hit.shape, shapes[0]);
  EXPECT_EQ(hit.actor, body);
  ASSERT_TRUE(m_scene->raycastSingle(PxVec3(0, 100, 100), PxVec3(0, 0, -1), 200, PxSceneQueryFlag::eDISTANCE, hit));
  EXPECT_NEAR(hit.distance, 98.0f, 0.05f);
  // The box child sits 50 above the body.
  ASSERT_TRUE(m_scene->raycastSingle(PxVec3(0, 150, 100), PxVec3(0, 0, -1), 200, PxSceneQueryFlag::eDISTANCE, hit));
  // The ray passes above the capsule and meets the box at its half extent in z: 100 - 3.
  EXPECT_NEAR(hit.distance, 97.0f, 0.05f);
  EXPECT_EQ(hit.shape, box);
  // Static-only queries do not see it.
  PxSceneQueryFilterData statics;
  statics.flags = PxSceneQueryFilterFlag::eSTATIC;
  EXPECT_FALSE(m_scene->raycastSingle(PxVec3(0, 100, 100), PxVec3(0, 0, -1), 200, 0, hit, statics));
}

TEST_F(RigidDynamic, UnusableShapesAreRefusedWithAReport) {
  PxRigidDynamic* body = m_physics->createRigidDynamic(PxTransform());
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct SCase {
    const char* name;
    const PxGeometry* geometry;
  };
  // The table holds pointers to these geometries, so they are named locals that outlive it.
  const PxSphereGeometry flat(0.0f);
  const PxCapsuleGeometry negative(1.0f, -1.0f);
  const PxBoxGeometry unbounded(1.0f, nan, 1.0f);
  const PxTriangleMeshGeometry mesh(Cook(m_floor.Desc()));
  const SCase cases[] = {{"zero radius", &flat},
                         {"negative half height", &negative},
                         {"half extent not a number", &unbounded},
                         {"a triangle mesh on a moving body", &mesh}};
  for (const SCase& c : cases) {
    m_errors.Clear();
    EXPECT_EQ(body->createShape(*c.geometry, *m_material), nullptr) << c.name;
    EXPECT_TRUE(m_errors.Saw("PxRigidActor::createShape")) << c.name;
  }
  EXPECT_EQ(body->getNbShapes(), 0u);
  // A pose that is not finite yields no body at all, rather than one at some default place.
  EXPECT_EQ(m_physics->createRigidDynamic(PxTransform(PxVec3(nan, 0, 0))), nullptr);
}

TEST_F(RigidDynamic, MassAndInertiaFollowTheDensityAndTheShapes) {
  struct SCase {
    const char* name;
    PxRigidDynamic* body;
    float density;
    float mass;
    PxVec3 inertia;
  };
  // Density times 4/3 pi r cubed, with r = 2. A solid sphere's inertia is 0.4 m r squared, which
  // gives the 1.6 in its row.
  const float sphereMass = 0.5f * 4.0f / 3.0f * kPi * 8.0f;
  const float cylinder = kPi * 4.0f;  // r 1, length 4, density 1
  const float balls = 4.0f / 3.0f * kPi;
  // Inertia about an axis across the capsule. The cylinder gives m (r * r / 4 + L * L / 12), or
  // 0.25 + 4/3. The two half balls, moved out by h = 2, give m (0.4 + h * h + 0.75 * h * r), or
  // 0.4 + 4 + 1.5.
  const float across = cylinder * (0.25f + 4.0f / 3.0f) + balls * (0.4f + 4.0f + 1.5f);
  // The box has half extents 1, 2, 3 and so mass 2 * 4 * 6 = 48. About x its inertia is 48 / 12 *
  // (4 * 4 + 6 * 6) = 208 = 16 * 13, and y and z follow the same way. The capsule's smaller value
  // belongs to x, the axis it lies along.
  const SCase cases[] = {
      {"sphere r 2", Body(PxSphereGeometry(2.0f)), 0.5f, sphereMass,
       PxVec3(1.6f * sphereMass, 1.6f * sphereMass, 1.6f * sphereMass)},
      {"box 2 x 4 x 6", Body(PxBoxGeometry(1, 2, 3)), 1.0f, 48.0f, PxVec3(16 * 13, 16 * 10, 16 * 5)},
      {"capsule r 1, half height 2", Body(PxCapsuleGeometry(1.0f, 2.0f)), 1.0f, cylinder + balls,
       PxVec3(cylinder * 0.5f + balls * 0.4f, across, across)},
  };
  for (const SCase& c : cases) {
    // Creating a shape does not change the mass; only the update below does.
    EXPECT_FLOAT_EQ(c.body->getMass(), 1.0f) << c.name;
    ASSERT_TRUE(PxRigidBodyExt::updateMassAndInertia(*c.body, c.density)) << c.name;
    EXPECT_NEAR(c.body->getMass(), c.mass, c.mass * 1e-5f) << c.name;
    const PxVec3 inertia = c.body->getMassSpaceInertiaTensor();
    EXPECT_NEAR(inertia.x, c.inertia.x, c.inertia.x * 1e-5f) << c.name;
    EXPECT_NEAR(inertia.y, c.inertia.y, c.inertia.y * 1e-5f) << c.name;
    EXPECT_NEAR(inertia.z, c.inertia.z, c.inertia.z * 1e-5f) << c.name;
  }
  // A sphere moved 3 along y adds m * 9 about x and z.
  PxRigidDynamic* offset = m_physics->createRigidDynamic(PxTransform());
  offset->createShape(PxSphereGeometry(1.0f), *m_material, PxTransform(PxVec3(0, 3, 0)));
  ASSERT_TRUE(PxRigidBodyExt::updateMassAndInertia(*offset, 1.0f));
  const float m = offset->getMass();
  // The tensor is taken about the body's origin, so the offset shows up here; about y, the axis it
  // lies along, it adds nothing.
  EXPECT_NEAR(offset->getMassSpaceInertiaTensor().x, 0.4f * m + 9 * m, 1e-3f);
  EXPECT_NEAR(offset->getMassSpaceInertiaTensor().y, 0.4f * m, 1e-4f);

  // Refused: no density, no shapes; the body keeps its mass.
  EXPECT_FALSE(PxRigidBodyExt::updateMassAndInertia(*offset, 0.0f));
  EXPECT_FLOAT_EQ(offset->getMass(), m);
  EXPECT_FALSE(PxRigidBodyExt::updateMassAndInertia(*m_physics->createRigidDynamic(PxTransform()), 1.0f));
  EXPECT_TRUE(m_errors.Saw("updateMassAndInertia"));
}

TEST_F(RigidDynamic, VelocitiesWakeASleepingBodyUnlessAskedNotTo) {
  // Gravity would add to the velocities and spoil the exact comparisons below.
  m_scene->setGravity(PxVec3());
  PxRigidDynamic* body = Body(PxSphereGeometry(4.0f));
  m_scene->addActor(*body);
  body->putToSleep();
  EXPECT_TRUE(body->isSleeping());
  // The false asks for no waking. The angular velocity set next leaves that argument out, and the
  // default wakes the body.
  body->setLinearVelocity(PxVec3(0, 0, 30), false);
  EXPECT_TRUE(body->isSleeping());
  body->setAngularVelocity(PxVec3(1, 0, 0));
  EXPECT_FALSE(body->isSleeping());
  body->setLinearVelocity(PxVec3(0, 0, 30));
  EXPECT_EQ(body->getLinearVelocity(), PxVec3(0, 0, 30));
  EXPECT_EQ(body->getAngularVelocity(), PxVec3(1, 0, 0));
  Step(3);
  // Three steps at 30 units a second make 3 units.
  EXPECT_NEAR(body->getGlobalPose().p.z, 3 * 30 * kStep, 1e-3f);

  body->setLinearVelocity(PxVec3(std::numeric_limits<float>::infinity(), 0, 0));
  EXPECT_TRUE(m_errors.Saw("setLinearVelocity"));
  // A refused velocity leaves the earlier one in force.
  EXPECT_EQ(body->getLinearVelocity(), PxVec3(0, 0, 30));
}

TEST_F(RigidDynamic, BodiesComeAndGoWithTheirUserData) {
  int owner = 0;
  PxRigidDynamic* body = Body(PxBoxGeometry(5, 5, 5), PxVec3(0, 0, 0));
  body->userData = &owner;
  m_scene->addActor(*body);
  PxRaycastHit hit;
  ASSERT_TRUE(m_scene->raycastSingle(PxVec3(0, 50, 0), PxVec3(0, -1, 0), 100, 0, hit));
  // The query leads back to the caller's own object through the pointer stored on the actor.
  EXPECT_EQ(hit.actor->userData, &owner);

  m_scene->removeActor(*body);
  EXPECT_EQ(m_scene->getNbActors(), 0u);
  EXPECT_EQ(body->getScene(), nullptr);
  EXPECT_FALSE(m_scene->raycastSingle(PxVec3(0, 50, 0), PxVec3(0, -1, 0), 100, 0, hit));
  Step(2);  // out of the scene it does not fall
  EXPECT_EQ(body->getGlobalPose().p, PxVec3());

  m_scene->addActor(*body);
  EXPECT_TRUE(m_scene->raycastSingle(PxVec3(0, 50, 0), PxVec3(0, -1, 0), 100, 0, hit));
  // Releasing a body that is still in the scene also takes it out, so neither the actor count nor
  // a ray finds it.
  body->release();
  EXPECT_EQ(m_scene->getNbActors(), 0u);
  EXPECT_FALSE(m_scene->raycastSingle(PxVec3(0, 50, 0), PxVec3(0, -1, 0), 100, 0, hit));
  // Only the creator's reference is left: the released box's shape has given up its own.
  EXPECT_EQ(m_material->getReferenceCount(), 1u);

  // Left in the scene, physics frees the rest at the end.
  Body(PxSphereGeometry(1.0f));
  // This one is in the scene while the one before never joined; teardown has to cope with both.
  m_scene->addActor(*Body(PxSphereGeometry(1.0f)));
}

TEST_F(RigidDynamic, AKinematicBodyIgnoresGravityAndCarriesWhatRestsOnIt) {
  PxRigidDynamic* platform = Body(PxBoxGeometry(100, 5, 100), PxVec3(0, 50, 0));
  platform->setRigidDynamicFlag(PxRigidDynamicFlag::eKINEMATIC, true);
  m_scene->addActor(*platform);
  PxRigidDynamic* box = Body(PxBoxGeometry(10, 10, 10), PxVec3(0, 66, 0));
  // 20 * 20 * 20 * 0.001 gives a mass of 8.
  ASSERT_TRUE(PxRigidBodyExt::updateMassAndInertia(*box, 0.001f));
  m_scene->addActor(*box);
  Step(60);
  EXPECT_EQ(platform->getGlobalPose().p, PxVec3(0, 50, 0));
  EXPECT_FALSE(platform->isSleeping());
  // The platform's top is at 50 + 5, and the box's centre rests 10 higher, 1 below where it
  // started.
  EXPECT_NEAR(box->getGlobalPose().p.y, 65.0f, 1.0f);

  // Raised 2 units a step, it lifts the box with it.
  for (int i = 1; i <= 30; ++i) {
    // A target is set before each step, which carries the platform there. The last is 110, so the
    // box should end at 110 + 5 + 10 = 125.
    platform->setKinematicTarget(PxTransform(PxVec3(0, 50.0f + 2.0f * i, 0)));
    Step(1);
  }
  EXPECT_NEAR(box->getGlobalPose().p.y, 125.0f, 2.0f);

  // A body that is not kinematic takes no target; switched back it falls.
  m_errors.Clear();
  box->setKinematicTarget(PxTransform(PxVec3(0, 500, 0)));
  EXPECT_TRUE(m_errors.Saw("not kinematic"));
  platform->setRigidDynamicFlag(PxRigidDynamicFlag::eKINEMATIC, false);
  Step(10);
  // From 110, ten steps of free fall take it down 55 * g * dt * dt, about 38, to roughly 72.
  EXPECT_LT(platform->getGlobalPose().p.y, 100.0f);
}

}  // namespace
