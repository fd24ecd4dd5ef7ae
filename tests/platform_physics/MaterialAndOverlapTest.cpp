/*
 * Checks how two materials combine, which shapes a sphere overlap finds, and that swept
 * integration stops fast balls at a thin wall. The bounce and wall tests build balls with Ball(),
 * add them to a scene themselves and advance it with Step(), then judge by the ball's position.
 * The overlap test never steps, so its box stays in the air where it was placed. Objects a test
 * leaves behind go when the fixture releases physics.
 */
#include <cmath>

#include "PhysicsWorld.h"

namespace {

constexpr float kStep = 0.033333335f;

class MaterialAndOverlap : public PhysicsWorld {
 protected:
  // Gives the ball its mass from a density of 1 but leaves it out of any scene, so the caller
  // chooses the scene and adds it. A failed shape is reported with EXPECT because gtest's ASSERT
  // macros need a function returning void.
  PxRigidDynamic* Ball(float radius, const PxVec3& at, PxMaterial& material) {
    PxRigidDynamic* body = m_physics->createRigidDynamic(PxTransform(at));
    EXPECT_NE(body->createShape(PxSphereGeometry(radius), material), nullptr);
    PxRigidBodyExt::updateMassAndInertia(*body, 1.0f);
    return body;
  }
  void Step(PxScene* scene, int count) {
    for (int i = 0; i < count; ++i) {
      scene->simulate(kStep);
      // Waits for the step to finish, so poses and velocities read afterwards belong to it.
      scene->fetchResults(true);
    }
  }
  // The highest a ball dropped on the floor of that material rises after
  // its first bounce.
  float BounceHeight(PxMaterial& floorMaterial, PxMaterial& ballMaterial) {
    PxRigidStatic* floor = m_physics->createRigidStatic(PxTransform());
    floor->createShape(PxTriangleMeshGeometry(Cook(m_floor.Desc())), floorMaterial);
    m_scene->addActor(*floor);
    PxRigidDynamic* ball = Ball(8.0f, PxVec3(0, 200, 0), ballMaterial);
    m_scene->addActor(*ball);
    bool falling = true;
    float highest = 0.0f;
    // 120 steps are about 4 seconds. Heights count only once the velocity has turned upwards;
    // otherwise the starting height of 200 would win. The result is the height of the centre, so a
    // ball of radius 8 that stays down gives about 8, not 0.
    for (int i = 0; i < 120; ++i) {
      Step(m_scene, 1);
      const float y = ball->getGlobalPose().p.y;
      if (falling && ball->getLinearVelocity().y > 0.0f) falling = false;
      if (!falling) highest = std::max(highest, y);
    }
    // Both leave before the next call, which would otherwise drop its ball onto a second floor and
    // an old ball.
    floor->release();
    ball->release();
    return highest;
  }
};

TEST_F(MaterialAndOverlap, TwoMaterialsCombineByTheLaterOfTheirModes) {
  // The modes rank average, min, multiply, max, and the higher one applies whichever side it is
  // on. With 0.2 and 0.8 they give 0.5, 0.2, 0.16 and 0.8, so a wrong choice shows in the value.
  const struct {
    PxCombineMode::Enum a, b;
    float expected;
  } rows[] = {
      {PxCombineMode::eAVERAGE, PxCombineMode::eAVERAGE, 0.5f}, {PxCombineMode::eAVERAGE, PxCombineMode::eMIN, 0.2f},
      {PxCombineMode::eMIN, PxCombineMode::eMULTIPLY, 0.16f},   {PxCombineMode::eMULTIPLY, PxCombineMode::eMAX, 0.8f},
      {PxCombineMode::eMAX, PxCombineMode::eAVERAGE, 0.8f},
  };
  for (const auto& row : rows) {
    EXPECT_NEAR(PxCombineValues(0.2f, row.a, 0.8f, row.b), row.expected, 1e-6f) << row.a << " " << row.b;
  }
  PxMaterial* material = m_physics->createMaterial(0.5f, 0.5f, 0.5f);
  EXPECT_EQ(material->getFrictionCombineMode(), PxCombineMode::eAVERAGE);
  material->setRestitutionCombineMode(PxCombineMode::eMAX);
  // 9 is no combine mode; the setter must leave the average in place.
  material->setFrictionCombineMode(static_cast<PxCombineMode::Enum>(9));
  EXPECT_EQ(material->getRestitutionCombineMode(), PxCombineMode::eMAX);
  EXPECT_EQ(material->getFrictionCombineMode(), PxCombineMode::eAVERAGE);
}

TEST_F(MaterialAndOverlap, ABallBouncesByTheCombinedRestitution) {
  PxMaterial* dead = m_physics->createMaterial(0.5f, 0.5f, 0.0f);
  PxMaterial* lively = m_physics->createMaterial(0.5f, 0.5f, 0.9f);
  // Average: 0.45; the floor's max wins over the ball's average: 0.9; min: 0.
  const float average = BounceHeight(*dead, *lively);
  dead->setRestitutionCombineMode(PxCombineMode::eMAX);
  const float highest = BounceHeight(*dead, *lively);
  dead->setRestitutionCombineMode(PxCombineMode::eMIN);
  const float none = BounceHeight(*dead, *lively);
  // The centre falls 192 units, from 200 to 8, and ideally regains the square of the restitution:
  // 0.45 gives 0.2025 * 192 + 8, about 47, and 0.9 gives about 164. The limits leave room for
  // losses in the simulation.
  EXPECT_GT(average, 30.0f);
  EXPECT_GT(highest, average * 1.5f);
  EXPECT_LT(none, 12.0f);
}

TEST_F(MaterialAndOverlap, ASphereOverlapsWhatTheFilterLetsThrough) {
  PxRigidStatic* floor = m_physics->createRigidStatic(PxTransform());
  PxShape* floorShape = floor->createShape(PxTriangleMeshGeometry(Cook(m_floor.Desc())), *m_material);
  floorShape->setQueryFilterData(PxFilterData(0, 0, 0, 1024));
  m_scene->addActor(*floor);
  PxRigidDynamic* box = m_physics->createRigidDynamic(PxTransform(PxVec3(100, 50, 0)));
  PxShape* boxShape = box->createShape(PxBoxGeometry(10, 10, 10), *m_material);
  m_scene->addActor(*box);
  const struct {
    const char* name;
    PxVec3 at;
    float radius;
    PxSceneQueryFilterData filter;
    PxShape* hit;
  } rows[] = {
      {"touching the floor", PxVec3(0, 5, 0), 6.0f, PxSceneQueryFilterData(), floorShape},
      {"above the floor", PxVec3(0, 20, 0), 6.0f, PxSceneQueryFilterData(), nullptr},
      {"resting on the floor", PxVec3(0, 6, 0), 6.0f, PxSceneQueryFilterData(), nullptr},
      {"inside the box", PxVec3(100, 50, 0), 1.0f, PxSceneQueryFilterData(), boxShape},
      {"beside the box", PxVec3(125, 50, 0), 4.0f, PxSceneQueryFilterData(), nullptr},
      // The box has no query words: a masked query passes it by.
      {"masked, at the box", PxVec3(100, 50, 0), 1.0f, PxSceneQueryFilterData(PxFilterData(0, 0, 0, 1024)), nullptr},
      {"masked, at the floor", PxVec3(0, 3, 0), 6.0f, PxSceneQueryFilterData(PxFilterData(0, 0, 0, 1024)), floorShape},
      {"statics only, at the box", PxVec3(100, 50, 0), 1.0f, PxSceneQueryFilterData(PxSceneQueryFilterFlag::eSTATIC),
       nullptr},
  };
  for (const auto& row : rows) {
    PxShape* hit = nullptr;
    EXPECT_EQ(m_scene->overlapAny(PxSphereGeometry(row.radius), PxTransform(row.at), hit, row.filter),
              row.hit != nullptr)
        << row.name;
    EXPECT_EQ(hit, row.hit) << row.name;
  }
  // A query that finds nothing is an ordinary result and reports no error.
  EXPECT_EQ(m_errors.Count(), 0u);
  PxShape* hit = nullptr;
  // This box would straddle the floor, so false here means that the geometry was refused, not that
  // nothing was there.
  EXPECT_FALSE(m_scene->overlapAny(PxBoxGeometry(5, 5, 5), PxTransform(PxVec3(0, 0, 0)), hit));
  EXPECT_FALSE(m_scene->overlapAny(PxSphereGeometry(0.0f), PxTransform(PxVec3(0, 0, 0)), hit));
  EXPECT_TRUE(m_errors.Saw("overlapAny"));
}

TEST_F(MaterialAndOverlap, ASmallFastBallNeverPassesAThinWallWithSweptIntegration) {
  PxSceneDesc desc(m_physics->getTolerancesScale());
  desc.flags = PxSceneFlag::eENABLE_SWEPT_INTEGRATION;
  PxScene* scene = m_physics->createScene(desc);
  // A wall on x = 500, its faces both ways.
  const std::vector<float> points{500, -1000, -1000, 500, -1000, 1000, 500, 1000, 1000, 500, 1000, -1000};
  const std::vector<uint32_t> indices{0, 1, 2, 0, 2, 3};
  PxTriangleMeshDesc wallDesc;
  // The description only points to the vectors above, which must live until the last
  // Cook(wallDesc) below.
  wallDesc.points.count = 4;
  wallDesc.points.stride = 12;
  wallDesc.points.data = points.data();
  wallDesc.triangles.count = 2;
  wallDesc.triangles.stride = 12;
  wallDesc.triangles.data = indices.data();
  PxRigidStatic* wall = m_physics->createRigidStatic(PxTransform());
  wall->createShape(PxTriangleMeshGeometry(Cook(wallDesc), PxMeshScale(), PxMeshGeometryFlag::eDOUBLE_SIDED),
                    *m_material);
  scene->addActor(*wall);
  // In one step the ball covers about 67 or 267 units but is only 4 wide, so testing its position
  // after a step alone could miss the wall.
  for (float speed : {2000.0f, 8000.0f}) {
    PxRigidDynamic* ball = Ball(2.0f, PxVec3(0, 0, 0), *m_material);
    scene->addActor(*ball);
    ball->setLinearVelocity(PxVec3(speed, 0, 0));
    float farthest = 0.0f;
    for (int i = 0; i < 60; ++i) {
      Step(scene, 1);
      // The largest x is kept because the ball may bounce back before the loop ends. Above 400
      // shows that it reached the wall at all.
      farthest = std::max(farthest, ball->getGlobalPose().p.x);
    }
    EXPECT_LT(farthest, 500.0f) << speed;
    EXPECT_GT(farthest, 400.0f) << speed;
    ball->release();
  }
  // Without it the same ball goes through between two steps.
  PxRigidDynamic* ball = Ball(2.0f, PxVec3(0, 0, 0), *m_material);
  PxRigidStatic* wall2 = m_physics->createRigidStatic(PxTransform());
  wall2->createShape(PxTriangleMeshGeometry(Cook(wallDesc), PxMeshScale(), PxMeshGeometryFlag::eDOUBLE_SIDED),
                     *m_material);
  m_scene->addActor(*wall2);
  // Without gravity the ball flies straight along x. It stands near 467 after 7 steps and near 533
  // after 8, touching the wall at 500 in neither place.
  m_scene->setGravity(PxVec3());
  m_scene->addActor(*ball);
  ball->setLinearVelocity(PxVec3(2000.0f, 0, 0));
  Step(m_scene, 30);
  EXPECT_GT(ball->getGlobalPose().p.x, 500.0f);
}

}  // namespace
