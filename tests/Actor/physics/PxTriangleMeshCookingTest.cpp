/*
 * Cooks a small floor from plain vertex and index arrays and checks that the mesh works in a
 * scene, that bad arrays are turned down, and that the two memory streams keep count of their
 * bytes. The fixture makes physics and cooking from one foundation, and CookFloor hands both to
 * CreatePxTriangleMesh together with the fixture's arrays. Failures show in two places: a line on
 * standard output and the message the physics layer gives to the error callback. The stream tests
 * use neither the fixture nor the engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Actor/src/physics/MemoryInputData.h"
#include "Actor/src/physics/MemoryOutputStream.h"
#include "Actor/src/physics/PxTriangleMeshCooking.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoLog.h"
#include "platform/physics/PxPhysicsAPI.h"

using namespace physx;

namespace {

// Filter word 3 of the map's world and geometry shapes.
constexpr uint32_t kWorldFilter = 1024;

// Keeps just the latest message, so a test that checks several failures has to clear m_last before
// each one.
class CNoteErrors : public PxErrorCallback {
 public:
  void reportError(PxErrorCode::Enum, const char* message, const char*, int) override { m_last = message; }
  std::string m_last;
};

// The battle's physics objects, as the game makes them before cooking a map.
class PxTriangleMeshCooking : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::GetEngine()->Init(-1, 1, 1, 0, 16);  // switches the log on
    // The foundation uses the allocator and the error callback for as long as it lives; as members
    // of the fixture they are destroyed only after TearDown has released it.
    m_foundation = PxCreateFoundation(PX_PHYSICS_VERSION, m_allocator, m_errors);
    ASSERT_NE(m_foundation, nullptr);
    m_physics = PxCreatePhysics(PX_PHYSICS_VERSION, *m_foundation, PxTolerancesScale());
    m_cooking = PxCreateCooking(PX_PHYSICS_VERSION, *m_foundation, PxCookingParams(PxTolerancesScale()));
    PxSceneDesc desc(m_physics->getTolerancesScale());
    desc.gravity = PxVec3(0.0f, -9.8f * 64.0f, 0.0f);
    m_scene = m_physics->createScene(desc);
  }
  void TearDown() override {
    m_physics->release();
    m_cooking->release();
    // Goes last, because physics and cooking were both made from it.
    m_foundation->release();
  }

  // The counts are given apart from the arrays so that a test can pass wrong ones. Counts above 6
  // points or 4 triangles would claim more than the arrays hold.
  PxTriangleMesh* CookFloor(int vertexCount, int triangleCount) {
    return CreatePxTriangleMesh(*m_physics, *m_cooking, m_points.data(), vertexCount, m_indices.data(), triangleCount);
  }

  // A 2 x 1 grid of quads, 3 x 2 points, 4 triangles facing up, at y = 0.
  std::vector<float> m_points{0, 0, 0, 640, 0, 0, 1280, 0, 0, 0, 0, 640, 640, 0, 640, 1280, 0, 640};
  // The corner order decides which way a triangle faces: for 0, 3, 1 the edges (0, 0, 640) and
  // (640, 0, 0) have a cross product along +y.
  std::vector<unsigned int> m_indices{0, 3, 1, 1, 3, 4, 1, 4, 2, 2, 4, 5};
  PxDefaultAllocator m_allocator;
  CNoteErrors m_errors;
  PxFoundation* m_foundation = nullptr;
  PxPhysics* m_physics = nullptr;
  PxCooking* m_cooking = nullptr;
  PxScene* m_scene = nullptr;
};

TEST_F(PxTriangleMeshCooking, TheCookedFloorBecomesOneStaticWorldActorThatRaysHit) {
  PxMaterial* material = m_physics->createMaterial(0.5f, 0.5f, 0.1f);
  PxTriangleMesh* mesh = CookFloor(6, 4);
  ASSERT_NE(mesh, nullptr);
  m_points.assign(m_points.size(), -1.0f);  // the caller's arrays are not kept
  PxRigidStatic* actor = m_physics->createRigidStatic(PxTransform());
  PxShape* shape = actor->createShape(
      PxTriangleMeshGeometry(mesh, PxMeshScale(PxVec3(1, 1, 1), PxQuat()), PxMeshGeometryFlag::eDOUBLE_SIDED),
      *material, PxTransform());
  ASSERT_NE(shape, nullptr);
  const PxFilterData world(0, 0, 0, kWorldFilter);
  // Queries and simulation each read their own filter data, so the world's word is set on both.
  shape->setQueryFilterData(world);
  shape->setSimulationFilterData(world);
  m_scene->addActor(*actor);

  ASSERT_EQ(m_scene->getNbActors(), 1u);
  PxRigidActor* inScene = nullptr;
  m_scene->getActors(&inScene, 1);
  ASSERT_EQ(inScene->getNbShapes(), 1u);
  PxShape* found = nullptr;
  inScene->getShapes(&found, 1);
  EXPECT_EQ(found->getGeometryType(), PxGeometryType::eTRIANGLEMESH);
  EXPECT_EQ(static_cast<int>(found->getGeometryType()), 5);
  PxTriangleMeshGeometry geometry;
  ASSERT_TRUE(found->getTriangleMeshGeometry(geometry));
  EXPECT_EQ(geometry.triangleMesh->getNbTriangles(), 4u);
  EXPECT_EQ(geometry.triangleMesh->getNbVertices(), 6u);
  EXPECT_EQ(geometry.meshFlags, 2u);
  EXPECT_TRUE(found->getQueryFilterData() == world);
  EXPECT_TRUE(found->getSimulationFilterData() == world);

  // The game's ground search: world, geometries and entities.
  PxRaycastHit hit;
  // A shape is hit when its filter words share a bit with the query's: 0x1400 is 4096 + 1024, and
  // 0x1400 & 1024 is not 0.
  const PxSceneQueryFilterData ground(PxFilterData(0, 0, 0, 0x1400), PxSceneQueryFilterFlag::eSTATIC);
  // At x + z = 1320 the ray lands past the second quad's diagonal (x + z = 1280), in the last
  // triangle, 2, 4, 5, so the end of the index array is tested too.
  ASSERT_TRUE(m_scene->raycastSingle(PxVec3(1000, 64, 320), PxVec3(0, -1, 0), 3.4028235e38f,
                                     PxSceneQueryFlag::eIMPACT | PxSceneQueryFlag::eDISTANCE, hit, ground));
  EXPECT_NEAR(hit.distance, 64.0f, 1e-3f);
  EXPECT_NEAR(hit.impact.y, 0.0f, 1e-3f);
  EXPECT_EQ(hit.shape, shape);
  // Volumes only: the world is not among them.
  EXPECT_FALSE(m_scene->raycastSingle(PxVec3(1000, 64, 320), PxVec3(0, -1, 0), 1000, 0, hit,
                                      PxSceneQueryFilterData(PxFilterData(0, 0, 0, 2048))));
}

struct SBadMesh {
  const char* name;
  int vertexCount;
  int triangleCount;
  unsigned int spoiltIndex;  // written over index 5 when not 0
  const char* layerReport;   // empty when the arguments never reach cooking
};

TEST_F(PxTriangleMeshCooking, UnusableInputFailsWithALogLine) {
  // With n vertices the valid indices are 0 to n - 1, so 6 is the first bad one for 6 points. Cut
  // to 4 points, the untouched list fails at its sixth entry, the first to name vertex 4.
  const SBadMesh cases[] = {
      {"zero triangles", 6, 0, 0, "no triangles"},
      {"index at the vertex count", 6, 4, 6, "names vertex 6"},
      {"index beyond the vertex count", 6, 4, 1000, "names vertex 1000"},
      {"points cut below an index", 4, 4, 0, "names vertex 4"},
      {"negative vertex count", -1, 4, 0, ""},
      {"negative triangle count", 6, -4, 0, ""},
  };
  const std::vector<unsigned int> indices = m_indices;
  for (const SBadMesh& c : cases) {
    // Starts each case from the good list, or an index spoilt by one case would also fail the
    // next.
    m_indices = indices;
    if (c.spoiltIndex != 0) m_indices[5] = c.spoiltIndex;
    m_errors.m_last.clear();
    testing::internal::CaptureStdout();
    EXPECT_EQ(CookFloor(c.vertexCount, c.triangleCount), nullptr) << c.name;
    const std::string shown = testing::internal::GetCapturedStdout();
    EXPECT_NE(shown.find("CreatePxTriangleMesh Error"), std::string::npos) << c.name;
    EXPECT_NE(m_errors.m_last.find(c.layerReport), std::string::npos) << c.name << ": " << m_errors.m_last;
  }
  EXPECT_EQ(CreatePxTriangleMesh(*m_physics, *m_cooking, nullptr, 6, m_indices.data(), 4), nullptr);
  // No failed call may leave a mesh behind in the physics object.
  EXPECT_EQ(m_physics->getNbTriangleMeshes(), 0u);
}

// The first write makes room for 0 + 10 + 4096 = 4106 bytes. The second needs 5010, more than
// that, so the buffer grows to 10 + 5000 + 4096 = 9106, and the bytes already written must survive
// the growth.
TEST(MemoryOutputStream, GrowsBySizePlusCountPlus4096AndKeepsItsBytes) {
  PxToolkit::MemoryOutputStream stream;
  const std::vector<uint8_t> first(10, 0xAB);
  const std::vector<uint8_t> second(5000, 0xCD);
  EXPECT_EQ(stream.write(first.data(), 10), 10u);
  EXPECT_EQ(stream.getCapacity(), 4106u);
  EXPECT_EQ(stream.write(second.data(), 5000), 5000u);
  EXPECT_EQ(stream.getCapacity(), 9106u);
  EXPECT_EQ(stream.write(first.data(), 10), 10u);  // fits: no move
  EXPECT_EQ(stream.getCapacity(), 9106u);
  ASSERT_EQ(stream.getSize(), 5020u);
  EXPECT_EQ(stream.getData()[9], 0xAB);
  EXPECT_EQ(stream.getData()[10], 0xCD);
  EXPECT_EQ(stream.getData()[5009], 0xCD);
  EXPECT_EQ(stream.getData()[5010], 0xAB);
}

// A read past the end hands over what is left and returns that count: after 3 of 5 bytes, asking
// for 8 gives 2, then 0. A seek beyond the end stops at the length, and seeking back makes the
// bytes readable again.
TEST(MemoryInputData, ReadsAndSeeksStopAtTheEnd) {
  const uint8_t bytes[] = {1, 2, 3, 4, 5};
  PxToolkit::MemoryInputData input(bytes, 5);
  uint8_t out[8] = {};
  EXPECT_EQ(input.read(out, 3), 3u);
  EXPECT_EQ(input.tell(), 3u);
  EXPECT_EQ(input.read(out, 8), 2u);
  EXPECT_EQ(out[0], 4);
  EXPECT_EQ(out[1], 5);
  EXPECT_EQ(input.read(out, 8), 0u);
  input.seek(100);
  EXPECT_EQ(input.tell(), 5u);
  input.seek(1);
  EXPECT_EQ(input.read(out, 1), 1u);
  EXPECT_EQ(out[0], 2);
  EXPECT_EQ(input.getLength(), 5u);
}

}  // namespace
