/*
 * Tests the BSP scene manager on small maps built in memory, mostly a floor split at x = 0. Load
 * writes such a map to a temporary folder and reads it back through the manager, so the map writer
 * and the loader are exercised together. The tests then check ray casts, leaf lookup, switching by
 * name, scene nodes, lights and cooked PhysX shapes. For drawing, a recording device keeps copies
 * of what the manager hands it. The fixtures set up the engine before a map is loaded, and a moved
 * camera takes effect on leaf and drawing results after Update.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "VoEngine/support/MaterialTestEngine.h"
#include "VoEngine/src/bsp/VoBspSceneManager.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/scene/VoSceneEntityLight.h"
#include "platform/physics/PxPhysicsAPI.h"
#include "platform_physics/CRecordingErrorCallback.h"
#include "support/TempFolder.h"
#include "tools/lib/CBspMapWriter.h"
#include "tools/lib/CMeshWriter.h"

namespace {

// A physics world for one test, released at its end whatever the test did.
struct SPhysicsKit {
  // The foundation keeps using the allocator and the error callback until it is released. As
  // members they are destroyed after the destructor body has run, so they outlive it.
  physx::PxDefaultAllocator allocator;
  CRecordingErrorCallback errors;
  physx::PxFoundation* foundation = nullptr;
  physx::PxPhysics* physics = nullptr;
  physx::PxCooking* cooking = nullptr;
  physx::PxScene* scene = nullptr;

  SPhysicsKit() {
    foundation = physx::PxCreateFoundation(physx::PX_PHYSICS_VERSION, allocator, errors);
    // Leaving here keeps the other pointers null, which IsReady reports as false and the
    // destructor skips.
    if (foundation == nullptr) return;
    physics = physx::PxCreatePhysics(physx::PX_PHYSICS_VERSION, *foundation, physx::PxTolerancesScale());
    cooking = physx::PxCreateCooking(physx::PX_PHYSICS_VERSION, *foundation,
                                     physx::PxCookingParams(physx::PxTolerancesScale()));
    if (physics != nullptr) scene = physics->createScene(physx::PxSceneDesc(physics->getTolerancesScale()));
  }
  ~SPhysicsKit() {
    // Physics frees the scene and everything made in it.
    if (physics != nullptr) physics->release();
    // Cooking and physics were both created from the foundation, so the foundation has to go last.
    if (cooking != nullptr) cooking->release();
    if (foundation != nullptr) foundation->release();
  }
  // A copy would hold the same raw pointers and release them a second time.
  SPhysicsKit(const SPhysicsKit&) = delete;
  SPhysicsKit& operator=(const SPhysicsKit&) = delete;
  bool IsReady() const { return scene != nullptr && cooking != nullptr; }
};

using Engine::CBspSceneManager;
using Engine::HashName;
using Engine::SRenderVertex;
using tools::CBspMapWriter;
using SMap = CBspMapWriter::SMap;
using SSurface = CBspMapWriter::SSurface;

const uint32_t kFloor = HashName("floor.material");

// Texture coordinates follow the position, so a hit's coordinates say where
// it landed: first (x, z), second (z, x), both mapped from -10..10 to 0..1.
SRenderVertex Vertex(float x, float y, float z) {
  SRenderVertex vertex{};
  vertex.m_Position[0] = x;
  vertex.m_Position[1] = y;
  vertex.m_Position[2] = z;
  vertex.m_Normal[1] = 1.0f;
  vertex.m_Colour[3] = 1.0f;
  // At x = 5 this gives 5 / 20 + 0.5 = 0.75. The second pair swaps the two values, so a mix-up of
  // the pairs shows wherever x and z differ.
  vertex.m_TexCoord0[0] = x / 20 + 0.5f;
  vertex.m_TexCoord0[1] = z / 20 + 0.5f;
  vertex.m_TexCoord1[0] = z / 20 + 0.5f;
  vertex.m_TexCoord1[1] = x / 20 + 0.5f;
  return vertex;
}

// A level square at height y over x0..x1, z0..z1, facing up.
SSurface Plate(float x0, float x1, float z0, float z1, float y, int extraVertices = 0) {
  SSurface surface;
  surface.material = kFloor;
  surface.vertices = {Vertex(x0, y, z0), Vertex(x1, y, z1), Vertex(x1, y, z0), Vertex(x0, y, z1)};
  // Unused copies make a surface as large as a test needs.
  surface.vertices.resize(4 + size_t(extraVertices), surface.vertices[0]);
  // The triangles share the diagonal from corner 0 to corner 1. Both are wound so that the cross
  // product of their edges points to +y, in agreement with the vertex normals.
  surface.indices = {0, 1, 2, 0, 3, 1};
  return surface;
}

// The box reaches 1 above and below the plate, so a flat surface still gets bounds with volume.
// For the door, x 2..4 at y = 5, the box runs from (2, 4, -1) to (4, 6, 1) with its centre at (3,
// 5, 0).
CBspMapWriter::SGroup Group(const char* name, float x0, float x1, float y) {
  CBspMapWriter::SGroup group;
  group.key = HashName(name);
  const float minimum[3] = {x0, y - 1, -1}, maximum[3] = {x1, y + 1, 1};
  for (int i = 0; i < 3; ++i) {
    group.minimum[i] = minimum[i];
    group.maximum[i] = maximum[i];
    group.centre[i] = (minimum[i] + maximum[i]) * 0.5f;
  }
  group.surfaces = {Plate(x0, x1, -1, 1, y)};
  return group;
}

// A floor at y = 0 over -10..10 split at x = 0 (front +x, leaf 0; back leaf
// 1); a geometry "door" at y = 5 over x 2..4 and a volume "zone" at y = 7
// over x 6..8, both near z = 0. Leaf 0 sees leaf 1 only when asked to.
SMap FloorMap(bool frontSeesBack, int extraVertices = 0) {
  SMap map;
  map.header.fogEnabled = 1;
  const float rootMin[3] = {-10, -1, -10}, rootMax[3] = {10, 10, 10};
  const float frontMin[3] = {0, -1, -10}, backMax[3] = {0, 10, 10};
  const float origin[3] = {0, 0, 0}, plusX[3] = {1, 0, 0};
  // The plane passes through the origin and faces +x. Nodes are listed parent first, then the
  // whole front side, then the back side, so the order of the push_back calls below decides which
  // leaf is 0 and which is 1.
  map.nodes.push_back(CBspMapWriter::MakeSplit(rootMin, rootMax, origin, plusX));
  CBspMapWriter::SNode front = CBspMapWriter::MakeLeaf(frontMin, rootMax);
  front.hasSurfaces = 1;
  front.surfaces = {Plate(0, 10, -10, 10, 0, extraVertices)};
  // With extra vertices the front floor is laid twice in the same place, which gives two large
  // surfaces with one material for the batching test.
  if (extraVertices > 0) front.surfaces.push_back(Plate(0, 10, -10, 10, 0, extraVertices));
  map.nodes.push_back(front);
  CBspMapWriter::SNode back = CBspMapWriter::MakeLeaf(rootMin, backMax);
  back.hasSurfaces = 1;
  back.surfaces = {Plate(-10, 0, -10, 10, 0)};
  map.nodes.push_back(back);
  map.geometries = {Group("door", 2, 4, 5)};
  map.volumes = {Group("zone", 6, 8, 7)};
  // Each leaf sees itself and leaf 1 sees both, so the flag changes just one entry: whether leaf 0
  // sees leaf 1.
  map.pvs.bits = CBspMapWriter::MakePvs(2, [=](int from, int to) { return from == to || from == 1 || frontSeesBack; });
  map.lightmap = HashName("light.bmp");
  return map;
}

// Writes the map and loads it into the manager; the log is dropped.
int Load(CBspSceneManager* manager, const SMap& map, const TempFolder& folder) {
  CBspMapWriter writer;
  std::string path = folder / "arena.bmap3d";
  // A failed write is recorded but does not stop here; the load still runs and its result goes to
  // the caller, which asserts on it.
  EXPECT_TRUE(writer.Write(map, path)) << writer.GetError();
  // Each capture has to be closed by GetCapturedStdout before the next one starts, so nothing may
  // return between the two calls.
  testing::internal::CaptureStdout();
  int result = manager->LoadFromFile(path.c_str());
  testing::internal::GetCapturedStdout();
  return result;
}

class BspSceneManagerTest : public ::testing::Test {
 protected:
  // The manager is a member and is therefore constructed before SetUp runs. Its constructor has to
  // work without this Init; loading a map comes after it.
  void SetUp() override { Engine::GetEngine()->Init(-1, 1, 1, 0, 16); }

  // Declared before the manager, so the folder is destroyed after it.
  TempFolder m_folder{"bspscene"};
  CBspSceneManager m_manager;
};

struct SRayCase {
  const char* name;
  // Selects what may be hit: 0x400 the world and its geometries, 0x800 the volumes, 0x1000 the
  // placed entities; 0x1C00 is all three. The cooked shapes carry the same bits in their filter
  // data.
  uint32_t flags;
  // Origin x, y, z followed by direction x, y, z. The direction need not have length 1.
  float ray[6];
  int hit;
  // For a miss this is the limit that was passed in, since the call must leave it alone.
  float distance;
  float position[3];
  bool texCoords;  // written (volumes write none)
};

TEST_F(BspSceneManagerTest, RaysReportTheNearestHitWithItsDistancePositionAndTextureCoordinates) {
  ASSERT_EQ(Load(&m_manager, FloorMap(false), m_folder), 1);
  // Distances count in lengths of the direction vector, not in world units. From y = 10 with
  // direction (0, -2, 0) the floor is at 10 / 2 = 5, the door at 5 / 2 = 2.5 and the zone at 3 / 2
  // = 1.5. The slanted ray passes x = 0 at distance 5 while still at y = 0.5, then lands at x = 5
  // at distance 10, so the walk has to go on into the second leaf.
  const SRayCase cases[] = {
      {"down onto the front floor", 0x400, {5, 10, -5, 0, -2, 0}, 1, 5, {5, 0, -5}, true},
      {"up through the back floor from below", 0x400, {-5, -4, -5, 0, 2, 0}, 1, 2, {-5, 0, -5}, true},
      {"down onto the door", 0x400, {3, 10, 0, 0, -2, 0}, 1, 2.5f, {3, 5, 0}, true},
      {"a volume writes no texture coordinates", 0x800, {7, 10, 0, 0, -2, 0}, 1, 1.5f, {7, 7, 0}, false},
      // The floor's coordinates stay: the nearer volume writes none.
      {"the volume in front of the floor", 0x1C00, {7, 10, 0, 0, -2, 0}, 1, 1.5f, {7, 7, 0}, true},
      {"past the volume onto the floor", 0x1400, {7, 10, 0, 0, -2, 0}, 1, 5, {7, 0, 0}, true},
      {"across the split into the front leaf", 0x400, {-5, 1, 0, 1, -0.1f, 0}, 1, 10, {5, 0, 0}, true},
      {"beyond the accepted distance", 0x400, {5, 30, -5, 0, -1, 0}, 0, 20, {0, 0, 0}, false},
      {"without the world flag", 0x800, {5, 10, -5, 0, -2, 0}, 0, 20, {0, 0, 0}, false},
  };
  for (const SRayCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The distance goes in as the farthest accepted hit and comes out as the hit's distance, so it
    // is set anew for each case. The ray from y = 30 would need 30 and misses at a limit of 20.
    float distance = 20, position[3] = {0, 0, 0}, normal[3] = {0, 0, 0};
    // Valid coordinates on this floor lie in 0..1, so -1 shows that nothing was written.
    float tex0[2] = {-1, -1}, tex1[2] = {-1, -1};
    EXPECT_EQ(m_manager.RayCast(c.flags, c.ray, &distance, position, normal, tex0, tex1), c.hit);
    EXPECT_FLOAT_EQ(distance, c.distance);
    if (!c.hit) continue;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(position[i], c.position[i], 1e-4f);
    // The normal is the surface's own and is not turned towards the ray: the case that comes from
    // below expects +1 as well.
    EXPECT_NEAR(normal[1], 1.0f, 1e-5f);
    float expect0[2] = {c.position[0] / 20 + 0.5f, c.position[2] / 20 + 0.5f};
    if (!c.texCoords) expect0[0] = expect0[1] = -1;
    EXPECT_NEAR(tex0[0], expect0[0], 1e-5f);
    EXPECT_NEAR(tex0[1], expect0[1], 1e-5f);
    // The second pair holds (z, x), hence the crossed indices.
    EXPECT_NEAR(tex1[0], expect0[1], 1e-5f);
    EXPECT_NEAR(tex1[1], expect0[0], 1e-5f);
  }
}

TEST_F(BspSceneManagerTest, ASwitchedOffGeometryOrVolumeIsNotHit) {
  ASSERT_EQ(Load(&m_manager, FloorMap(false), m_folder), 1);
  const float door[6] = {3, 10, 0, 0, -2, 0}, zone[6] = {7, 10, 0, 0, -2, 0};
  EXPECT_EQ(m_manager.IsEnableSceneGeom("door"), 1);
  m_manager.EnableSceneGeom("door", 0);
  // Switching off twice must equal switching off once: the single call with 1 further down has to
  // bring the door back, which a counter would not do.
  m_manager.EnableSceneGeom("door", 0);
  m_manager.EnableSceneVolume("zone", 0);
  EXPECT_EQ(m_manager.IsEnableSceneGeom("door"), 0);
  EXPECT_EQ(m_manager.IsEnableSceneVolume("zone"), 0);
  float distance = 100, position[3];
  // With the door off, the same ray goes on to the floor at 10 / 2 = 5. The null pointers show
  // that the normal and both coordinate pairs are optional.
  EXPECT_EQ(m_manager.RayCast(0x1C00, door, &distance, position, nullptr, nullptr, nullptr), 1);
  EXPECT_FLOAT_EQ(distance, 5);
  // The previous cast overwrote the limit with its own result, so it has to be reset before the
  // next one.
  distance = 100;
  EXPECT_EQ(m_manager.RayCast(0x1C00, zone, &distance, position, nullptr, nullptr, nullptr), 1);
  EXPECT_FLOAT_EQ(distance, 5);
  m_manager.EnableSceneGeom("door", 1);
  distance = 100;
  EXPECT_EQ(m_manager.RayCast(0x400, door, &distance, position, nullptr, nullptr, nullptr), 1);
  EXPECT_FLOAT_EQ(distance, 2.5f);

  // Unknown names change nothing and answer 0.
  m_manager.EnableSceneGeom("nowhere", 0);
  EXPECT_EQ(m_manager.IsEnableSceneGeom("nowhere"), 0);
  // Each kind has its own lookup: the door exists as a geometry, but neither as a volume nor as a
  // mesh.
  EXPECT_EQ(m_manager.IsEnableSceneVolume("door"), 0);
  EXPECT_EQ(m_manager.IsEnableSceneMesh("door"), 0);
}

TEST_F(BspSceneManagerTest, PlacedEntitiesGetNodesThatScriptsShowAndHide) {
  SMap map = FloorMap(false);
  CBspMapWriter::SEntity lamp;
  lamp.key = HashName("lamp");
  lamp.position[0] = 5;
  lamp.position[1] = 2;
  // An effect alone is enough to earn a scene node; no mesh is set. The keys are hashes of the
  // names by which the manager is asked later.
  lamp.effect = HashName("flame.effect");
  CBspMapWriter::SEntity marker;  // neither mesh nor effect: no node
  marker.key = HashName("marker");
  map.entities = {lamp, marker};
  ASSERT_EQ(Load(&m_manager, map, m_folder), 1);

  Engine::CSceneNode* node = m_manager.GetEntityNode("lamp");
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->GetParent(), m_manager.GetRootNode());
  EXPECT_EQ(node->GetEntities().size(), 1u);
  EXPECT_EQ(m_manager.GetEntityNode("marker"), nullptr);
  // The marker has no node, yet it is still known by name and counts as enabled, so a missing node
  // must not be read as switched off or unknown.
  EXPECT_EQ(m_manager.IsEnableSceneMesh("marker"), 1);

  // Visibility without culling (the lamp has no bounds without its effect).
  m_manager.GetRootNode()->UpdateVisibility();
  EXPECT_EQ(node->IsVisible(), 1);
  m_manager.EnableSceneMesh("lamp", 0);
  EXPECT_EQ(m_manager.IsEnableSceneMesh("lamp"), 0);
  // The switch reaches IsVisible through the visibility pass, so the pass is run after each change
  // and before the flag is read.
  m_manager.GetRootNode()->UpdateVisibility();
  EXPECT_EQ(node->IsVisible(), 0);
  m_manager.EnableSceneMesh("lamp", 1);
  m_manager.GetRootNode()->UpdateVisibility();
  EXPECT_EQ(node->IsVisible(), 1);

  // DestroyAll takes the nodes away with the map.
  m_manager.DestroyAll();
  EXPECT_EQ(m_manager.GetEntityNode("lamp"), nullptr);
  // The root node itself outlives the map and is merely emptied; GetRootNode stays usable after
  // DestroyAll.
  EXPECT_TRUE(m_manager.GetRootNode()->GetChildren().empty());
  EXPECT_TRUE(m_manager.GetNodes().empty());
  EXPECT_EQ(m_manager.IsReady(), 0);
}

TEST_F(BspSceneManagerTest, PlacedLightsGetNodesAndLightEntities) {
  SMap map = FloorMap(false);
  CBspMapWriter::SLight light;
  light.key = HashName("torch");
  light.type = 1;
  light.position[0] = 3;
  light.position[1] = 4;
  light.position[2] = 5;
  light.direction[0] = 1;
  light.direction[2] = 0;
  // Each colour gets a different value in a different channel, so swapped arrays or channels would
  // fail the checks below.
  light.ambient[0] = 0.25f;
  light.diffuse[1] = 0.5f;
  light.specular[2] = 0.75f;
  light.range = 40.0f;
  light.attenuation[1] = 0.5f;
  map.lights = {light};
  ASSERT_EQ(Load(&m_manager, map, m_folder), 1);

  Engine::CSceneEntityLight* entity = m_manager.GetLightEntity(HashName("torch"));
  ASSERT_NE(entity, nullptr);
  EXPECT_EQ(entity->GetType(), 1);
  EXPECT_EQ(entity->GetSwitchA(), 1);
  EXPECT_EQ(entity->GetSwitchB(), 1);
  EXPECT_FLOAT_EQ(entity->GetAmbient()[0], 0.25f);
  EXPECT_FLOAT_EQ(entity->GetDiffuse()[1], 0.5f);
  EXPECT_FLOAT_EQ(entity->GetSpecular()[2], 0.75f);
  EXPECT_FLOAT_EQ(entity->GetRange(), 40.0f);
  EXPECT_FLOAT_EQ(entity->GetAttenuation()[1], 0.5f);
  // The entity carries the light's colours, range and attenuation, while its place and direction
  // are read from the node it hangs on.
  Engine::CSceneNode* node = entity->GetNode();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->GetParent(), m_manager.GetRootNode());
  float position[3], direction[3];
  node->GetPosition(position, 1);
  node->GetDirection(direction, 1);
  EXPECT_NEAR(position[0], 3.0f, 1e-4f);
  EXPECT_NEAR(position[2], 5.0f, 1e-4f);
  EXPECT_NEAR(direction[0], 1.0f, 1e-4f);
  EXPECT_NEAR(direction[2], 0.0f, 1e-4f);

  m_manager.DestroyAll();
  EXPECT_EQ(m_manager.GetLightEntity(HashName("torch")), nullptr);
  EXPECT_TRUE(m_manager.GetRootNode()->GetChildren().empty());
  EXPECT_TRUE(m_manager.GetNodes().empty());
}

TEST_F(BspSceneManagerTest, FindLeafSplitsOnThePlaneWithATolerance) {
  ASSERT_EQ(Load(&m_manager, FloorMap(false), m_folder), 1);
  const auto& leaves = m_manager.GetMap().GetLeaves();
  ASSERT_EQ(leaves.size(), 2u);
  // The first point is slightly behind the plane but still counts as front, the second does not.
  // The tolerance therefore lies between 0.0005 and 0.01.
  const float onPlane[3] = {-0.0005f, 1, 0}, behind[3] = {-0.01f, 1, 0};
  EXPECT_EQ(m_manager.FindLeaf(onPlane), leaves[0]);
  EXPECT_EQ(m_manager.FindLeaf(behind), leaves[1]);

  // A root that is a leaf holds every point.
  SMap single;
  const float minimum[3] = {-1, -1, -1}, maximum[3] = {1, 1, 1};
  single.nodes.push_back(CBspMapWriter::MakeLeaf(minimum, maximum));
  single.pvs.bits = CBspMapWriter::MakePvs(1, [](int, int) { return true; });
  // Loading over a map that is already present replaces it, with no DestroyAll in between.
  ASSERT_EQ(Load(&m_manager, single, m_folder), 1);
  // Far outside the leaf's bounds of -1..1: the lookup goes by splitting planes and does not test
  // the boxes.
  const float far[3] = {500, -500, 500};
  EXPECT_EQ(m_manager.FindLeaf(far), m_manager.GetMap().GetRoot());
}

TEST_F(BspSceneManagerTest, WithoutAMapNothingIsReadyVisibleOrHit) {
  const float ray[6] = {0, 10, 0, 0, -1, 0};
  float distance = 100;
  EXPECT_EQ(m_manager.IsReady(), 0);
  EXPECT_EQ(m_manager.RayCast(0x1C00, ray, &distance, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(m_manager.IsNodeVisible(m_manager.GetRootNode()), 0);
  // An update without a map must leave the camera leaf null. The load that follows shows that
  // these early calls did not spoil the manager.
  m_manager.Update(0.016f);
  EXPECT_EQ(m_manager.GetCameraLeaf(), nullptr);
  ASSERT_EQ(Load(&m_manager, FloorMap(false), m_folder), 1);
  EXPECT_EQ(m_manager.IsReady(), 1);
}

TEST_F(BspSceneManagerTest, ADeepTreeIsWalkedToItsLeaves) {
  // Each inner node's front child is the next inner node; its back child a
  // leaf. The floor lies in the deepest front leaf.
  const int inner = 1000;
  SMap map;
  const float minimum[3] = {-10, -1, -10}, maximum[3] = {10, 10, 10}, normal[3] = {1, 0, 0};
  for (int i = 0; i < inner; ++i) {
    // The planes run from x = -0.5 down to -1.499, all facing +x. A point at x = 5 is in front of
    // each of them and ends in the deepest leaf after 1000 steps.
    const float point[3] = {-float(i) * 0.001f - 0.5f, 0, 0};
    map.nodes.push_back(CBspMapWriter::MakeSplit(minimum, maximum, point, normal));
  }
  CBspMapWriter::SNode deepest = CBspMapWriter::MakeLeaf(minimum, maximum);
  deepest.hasSurfaces = 1;
  deepest.surfaces = {Plate(0, 10, -10, 10, 0)};
  map.nodes.push_back(deepest);
  // The back leaves come last, as the front side is listed before the back side at each split.
  // That makes 1000 + 1 + 1000 = 2001 nodes, of which 1001 are leaves. The back leaves are all
  // alike, so their order among themselves does not matter.
  for (int i = 0; i < inner; ++i) map.nodes.push_back(CBspMapWriter::MakeLeaf(minimum, maximum));
  map.pvs.bits = CBspMapWriter::MakePvs(inner + 1, [](int, int) { return true; });
  ASSERT_EQ(Load(&m_manager, map, m_folder), 1);

  const float ray[6] = {5, 10, -5, 0, -1, 0};
  float distance = 100;
  EXPECT_EQ(m_manager.RayCast(0x400, ray, &distance, nullptr, nullptr, nullptr, nullptr), 1);
  EXPECT_FLOAT_EQ(distance, 10);
  m_manager.GetCamera()->SetPosition(5, 5, -9);
  m_manager.GetCamera()->SetDirection(0, 0, 1);
  m_manager.Update(0.016f);
  // The deepest front leaf is the first leaf in the node list and therefore the first in
  // GetLeaves.
  EXPECT_EQ(m_manager.GetCameraLeaf(), m_manager.GetMap().GetLeaves().front());
  // The root node's bounds are a point: it is culled.
  EXPECT_EQ(m_manager.IsNodeVisible(m_manager.GetRootNode()), 0);
}

TEST(BspRayMath, BoxSlabsAndFlatTriangles) {
  // The box is given by its centre and its maximum corner, so here it spans -1..1 on each axis.
  // The ray from (5, 5, 5) towards it is inside all three slabs from 4 to 6; turned round, that
  // stretch lies at -6 to -4, behind the origin.
  const float centre[3] = {0, 0, 0}, maximum[3] = {1, 1, 1};
  struct {
    float ray[6];
    int meets;
  } boxes[] = {
      {{-5, 0.5f, 0.5f, 1, 0, 0}, 1},   // parallel to two axes, inside their slabs
      {{-5, 1.5f, 0.5f, 1, 0, 0}, 0},   // parallel, outside the y slab
      {{5, 5, 5, 1, 1, 1}, 0},          // pointing away
      {{5, 5, 5, -1, -1, -1}, 1},       // pointing at it
      {{0, 0, 0, 0.0005f, 0, 0}, 1},    // starting inside
  };
  for (const auto& box : boxes) EXPECT_EQ(CBspSceneManager::RayMeetsBox(box.ray, centre, maximum), box.meets);

  // Here the names refer to z: down leads from z = -1 to the triangle's plane at z = 0, up leads
  // away from it.
  const float origin[3] = {0.2f, 0.2f, -1}, down[3] = {0, 0, 1}, up[3] = {0, 0, -1};
  // The sliver point lies on the edge from a to b, so the triangle made with it has no area.
  const float a[3] = {0, 0, 0}, b[3] = {1, 0, 0}, c[3] = {0, 1, 0}, sliver[3] = {0.0001f, 0, 0};
  float u = 0, v = 0, t = 0;
  EXPECT_EQ(CBspSceneManager::RayHitsTriangle(origin, down, a, b, c, &u, &v, &t), 1);
  // u weighs b and v weighs c: the ray meets the plane at (0.2, 0.2, 0), which is a + 0.2 (b - a)
  // + 0.2 (c - a).
  EXPECT_FLOAT_EQ(u, 0.2f);
  EXPECT_FLOAT_EQ(v, 0.2f);
  EXPECT_FLOAT_EQ(t, 1.0f);
  // Both faces count; nothing behind the origin; a sliver is never hit.
  EXPECT_EQ(CBspSceneManager::RayHitsTriangle(origin, down, a, c, b, &u, &v, &t), 1);
  EXPECT_EQ(CBspSceneManager::RayHitsTriangle(origin, up, a, b, c, &u, &v, &t), 0);
  EXPECT_EQ(CBspSceneManager::RayHitsTriangle(origin, down, a, b, sliver, &u, &v, &t), 0);
}

TEST_F(BspSceneManagerTest, CookingMakesStaticActorsWithTheFilterWordsAndRaysHitTheFloor) {
  ASSERT_EQ(Load(&m_manager, FloorMap(false), m_folder), 1);
  // The kit is local to the test and goes before the fixture's manager does, so the manager's
  // destructor must not use the shapes cooked here.
  SPhysicsKit kit;
  ASSERT_TRUE(kit.IsReady());
  physx::PxPhysics* physics = kit.physics;
  physx::PxCooking* cooking = kit.cooking;
  physx::PxScene* scene = kit.scene;

  // A call without physics is refused, and the actor count below confirms that it left nothing in
  // the scene.
  EXPECT_EQ(m_manager.CookPhysics(nullptr, cooking, scene), 0);
  ASSERT_EQ(m_manager.CookPhysics(physics, cooking, scene), 1);
  // The world, the door and the zone.
  ASSERT_EQ(scene->getNbActors(), 3u);
  // Sized for the three actors asserted just above. The checks take the first one as the world, so
  // they depend on the world being cooked before the geometries and volumes.
  physx::PxRigidActor* actors[3];
  scene->getActors(actors, 3);
  physx::PxShape* world = nullptr;
  actors[0]->getShapes(&world, 1);
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(actors[0]->getType(), physx::PxActorType::eRIGID_STATIC);
  physx::PxTriangleMeshGeometry geometry;
  ASSERT_TRUE(world->getTriangleMeshGeometry(geometry));
  // Both halves of the floor share one mesh: two plates of two triangles each.
  EXPECT_EQ(geometry.triangleMesh->getNbTriangles(), 4u);
  // Without this flag PhysX ignores the back of a triangle in ray casts, whereas the manager's own
  // rays hit both faces.
  EXPECT_EQ(geometry.meshFlags, uint32_t(physx::PxMeshGeometryFlag::eDOUBLE_SIDED));

  // The map holds one geometry and one volume, so the first entry of each container is the door
  // and the zone.
  const Engine::SBspGeometry* door = m_manager.GetMap().GetGeometries().begin()->second.get();
  const Engine::SBspGeometry* zone = m_manager.GetMap().GetVolumes().begin()->second.get();
  struct {
    physx::PxShape* shape;
    uint32_t word;
  } filters[] = {{world, 1024}, {m_manager.GetShape(door), 1024}, {m_manager.GetShape(zone), 2048}};
  for (const auto& filter : filters) {
    ASSERT_NE(filter.shape, nullptr);
    for (physx::PxFilterData data : {filter.shape->getQueryFilterData(), filter.shape->getSimulationFilterData()}) {
      EXPECT_EQ(data.word0 | data.word1 | data.word2, 0u);
      EXPECT_EQ(data.word3, filter.word);
    }
  }

  physx::PxRaycastHit hit;
  const physx::PxVec3 down(0, -1, 0);
  // PhysX wants a direction of length 1, so these distances are in world units: 10 to the floor
  // and 5 to the door.
  ASSERT_TRUE(scene->raycastSingle(physx::PxVec3(5, 10, -5), down, 100, 0, hit));
  EXPECT_EQ(hit.shape, world);
  EXPECT_NEAR(hit.distance, 10, 1e-3f);
  ASSERT_TRUE(scene->raycastSingle(physx::PxVec3(3, 10, 0), down, 100, 0, hit));
  EXPECT_NEAR(hit.distance, 5, 1e-3f);
  // A switched-off geometry leaves the scene queries.
  m_manager.EnableSceneGeom("door", 0);
  // The same ray now reaches the floor, with neither a new cook nor a simulation step in between.
  ASSERT_TRUE(scene->raycastSingle(physx::PxVec3(3, 10, 0), down, 100, 0, hit));
  EXPECT_EQ(hit.shape, world);
  EXPECT_NEAR(hit.distance, 10, 1e-3f);

}

// A device that keeps what the world draws: each draw's indices and the
// positions of the vertices it was handed.
class CBspTestDevice : public CMaterialTestDevice {
 public:
  // Holds copies, because the buffers behind a draw belong to the manager and may be freed as soon
  // as the draw returns.
  struct SDraw {
    std::vector<uint16_t> indices;
    std::vector<float> positions;  // x, y, z per vertex
    std::vector<float> texCoords;  // first then second pair per vertex
  };
  std::vector<SDraw> m_Draws;
  Engine::CTexture* m_pLightmap = nullptr;
  // Starts at a value that is neither on nor off, so a test can tell that the switch was set at
  // all.
  int m_nFogEnabled = -1;
  int m_nVertexFlags = 0;

  Engine::SRenderVertex* AllocVertices(int count) override {
    // DrawElements is told the number of indices but not of vertices, so the count is remembered
    // here. It fits the draw as long as the buffer drawn is the one allocated last.
    m_nVertexCount = count;
    return new Engine::SRenderVertex[size_t(count)]();
  }
  void FreeVertices(Engine::SRenderVertex* vertices) override { delete[] vertices; }
  uint16_t* AllocIndices(int count) override { return new uint16_t[size_t(count)](); }
  void FreeIndices(uint16_t* indices) override { delete[] indices; }
  void SetVertexArrays(uint32_t flags, const Engine::SRenderVertex* vertices) override {
    m_nVertexFlags = static_cast<int>(flags);
    // Keeps the pointer without copying, so the vertices have to stay alive until DrawElements has
    // read them.
    m_pVertices = vertices;
  }
  void DrawElements(GLsizei count, GLenum, const void* indices) override {
    SDraw draw;
    // The type argument is ignored and the indices are read as 16-bit values, matching what
    // AllocIndices hands out.
    const uint16_t* index = static_cast<const uint16_t*>(indices);
    draw.indices.assign(index, index + count);
    for (int i = 0; i < m_nVertexCount; ++i) {
      const Engine::SRenderVertex& vertex = m_pVertices[i];
      draw.positions.insert(draw.positions.end(), vertex.m_Position, vertex.m_Position + 3);
      draw.texCoords.insert(draw.texCoords.end(), {vertex.m_TexCoord0[0], vertex.m_TexCoord0[1],
                                                   vertex.m_TexCoord1[0], vertex.m_TexCoord1[1]});
    }
    m_Draws.push_back(std::move(draw));
  }
  void SetLightmap(Engine::CTexture* texture, int) override { m_pLightmap = texture; }
  void SetFogEnabled(int enabled) override { m_nFogEnabled = enabled; }

 private:
  int m_nVertexCount = 0;
  const Engine::SRenderVertex* m_pVertices = nullptr;
};

class BspSceneRenderTest : public MaterialTestEngine {
 protected:
  void SetUp() override {
    // The file names must match the hashes FloorMap stores for its surfaces and its lightmap.
    // Likewise, Frame asks for the Solution \"High\" and the PassGroup \"Opaque\" by the hashes of
    // these names.
    WriteFile("floor.material",
              "<?xml version=\"1.0\" ?>\n<Material><Solution name=\"High\"><PassGroup name=\"Opaque\">"
              "<Pass><RenderID id=\"10\" /></Pass></PassGroup></Solution></Material>\n");
    WriteTexture("light.bmp");
    MaterialTestEngine::SetUp();
    // Created after the engine is set up and deleted before it is torn down, so the manager lives
    // wholly within the engine's lifetime.
    m_pManager = new CBspSceneManager();
  }
  void TearDown() override {
    delete m_pManager;
    MaterialTestEngine::TearDown();
  }
  // Both pointers name the same device; the second one keeps the derived type, through which the
  // tests read the recorded draws.
  Engine::CRenderSystem* CreateRenderDevice(int, int) override { return m_pDevice = m_pBspDevice = new CBspTestDevice(); }

  // The camera stands in the front leaf looking across the floor towards
  // +z, down a little, so both halves of the floor are in its view.
  void Frame() {
    Engine::CCamera3D* camera = m_pManager->GetCamera();
    camera->SetPerspective(60, 1.5f, 1, 1000);
    // x = 1 puts the camera in leaf 0 even though z = -12 is outside that leaf's box, since the
    // leaf is found by the plane alone. The view falls 0.3 for each unit of z, so from y = 4 its
    // centre meets the floor near z = 1.3.
    camera->SetPosition(1, 4, -12);
    camera->SetDirection(0, -0.287348f, 0.957826f);
    camera->SetUp(0, 1, 0);
    // Update has to come before RenderWorld, because it finds the leaf whose visibility row
    // decides what is drawn.
    m_pManager->Update(0.016f);
    // Drops the draws of earlier frames, so the counts in a test belong to this frame.
    m_pBspDevice->m_Draws.clear();
    m_pManager->RenderWorld(HashName("High"), HashName("Opaque"), 0, 100, Engine::CSceneManager::kPassOpaque);
  }

  CBspSceneManager* m_pManager = nullptr;
  CBspTestDevice* m_pBspDevice = nullptr;
};

TEST_F(BspSceneRenderTest, TheCameraLeafDrawsWhatItsPvsRowLetsThrough) {
  for (bool seesBack : {false, true}) {
    SCOPED_TRACE(seesBack ? "back leaf visible" : "back leaf cleared");
    ASSERT_EQ(Load(m_pManager, FloorMap(seesBack), m_folder), 1);
    Frame();
    const auto& leaves = m_pManager->GetMap().GetLeaves();
    ASSERT_EQ(m_pManager->GetCameraLeaf(), leaves[0]);
    EXPECT_EQ(m_pBspDevice->m_nFogEnabled, 1);
    EXPECT_NE(m_pBspDevice->m_pLightmap, nullptr);
    EXPECT_EQ(m_pBspDevice->m_nVertexFlags, 0x31);
    // Both halves use the same material, so they are merged into a single draw even when two
    // leaves are visible.
    ASSERT_EQ(m_pBspDevice->m_Draws.size(), 1u);
    const CBspTestDevice::SDraw& draw = m_pBspDevice->m_Draws[0];
    // Each plate brings 6 indices and 4 vertices of 3 floats, so one surface gives 6 and 12
    // values, two give 12 and 24.
    size_t surfaces = seesBack ? 2 : 1;
    EXPECT_EQ(m_pManager->GetVisibleSurfaces().size(), surfaces);
    ASSERT_EQ(draw.indices.size(), 6 * surfaces);
    ASSERT_EQ(draw.positions.size(), 12 * surfaces);
    // Every vertex drawn lies on the half of the floor its leaf holds.
    for (size_t vertex = 0; vertex < 4 * surfaces; ++vertex) {
      float x = draw.positions[vertex * 3];
      EXPECT_TRUE(seesBack || x >= 0) << x;
      EXPECT_FLOAT_EQ(draw.texCoords[vertex * 4], x / 20 + 0.5f);
    }
    // Merged surfaces share one vertex buffer, so the indices have to stay within all the vertices
    // handed over: below 4 for one plate, below 8 for two.
    for (uint16_t index : draw.indices) EXPECT_LT(index, 4 * surfaces);
  }
}

TEST_F(BspSceneRenderTest, AChainPastSixteenBitIndicesIsDrawnInBatches) {
  // Two front-floor surfaces of 40,000 vertices each share one material.
  ASSERT_EQ(Load(m_pManager, FloorMap(false, 40000 - 4), m_folder), 1);
  EXPECT_EQ(m_pManager->GetMap().GetSplitMaterials().count(kFloor), 1u);
  Frame();
  ASSERT_EQ(m_pBspDevice->m_Draws.size(), 2u);
  for (const CBspTestDevice::SDraw& draw : m_pBspDevice->m_Draws) {
    // Each batch carries one whole surface with its indices counted from 0 again. The triangles
    // use just the four corners, so no index reaches 4.
    EXPECT_EQ(draw.positions.size(), 3u * 40000);
    ASSERT_EQ(draw.indices.size(), 6u);
    for (uint16_t index : draw.indices) EXPECT_LT(index, 4);
  }
}

}  // namespace

// A crate whose collision sub-mesh is a level square at its top (y = 1 over
// x, z in -1..1), placed at x = 5 with scale 2 on the front half of the floor:
// its top lies at y = 2 over x 3..7, z -2..2 in the world.
class BspSceneEntityRayTest : public MaterialTestEngine {
 protected:
  static tools::CMeshWriter::SVertex MeshVertex(float x, float y, float z) {
    tools::CMeshWriter::SVertex vertex;
    vertex.position[0] = x, vertex.position[1] = y, vertex.position[2] = z;
    vertex.normal[1] = 10000;
    vertex.texCoord0[0] = x;
    vertex.texCoord0[1] = z;
    return vertex;
  }
  void SetUp() override {
    tools::CMeshWriter crate;
    const float minimum[3] = {-1.0f, 0.0f, -1.0f}, maximum[3] = {1.0f, 1.0f, 1.0f};
    crate.SetBounds(minimum, maximum);
    tools::CMeshWriter::SSubMesh body = tools::CMeshWriter::MakeSubMesh("body");
    // The drawn shape differs from the collision shape on purpose. It covers local z -1..0, which
    // is world z -2..0, so the rays at z = 0.5 and z = 1.5 pass beside it and can hit the crate
    // through the hull alone.
    body.vertices = {MeshVertex(-1, 0, -1), MeshVertex(1, 0, -1), MeshVertex(0, 1, 0)};
    body.indices = {0, 1, 2};
    crate.AddSubMesh(body);
    tools::CMeshWriter::SSubMesh hull = tools::CMeshWriter::MakeSubMesh("hull");
    // The same corner order as in Plate, so the square faces up.
    hull.vertices = {MeshVertex(-1, 1, -1), MeshVertex(1, 1, 1), MeshVertex(1, 1, -1), MeshVertex(-1, 1, 1)};
    hull.indices = {0, 1, 2, 0, 3, 1};
    crate.AddSubMesh(hull);
    ASSERT_TRUE(crate.Write(m_folder / "crate.mesh")) << crate.GetError();
    MaterialTestEngine::SetUp();
    m_pManager = new CBspSceneManager();
    SMap map = FloorMap(false);
    CBspMapWriter::SEntity entity;
    entity.key = HashName("crate");
    entity.position[0] = 5;
    entity.scale[0] = entity.scale[1] = entity.scale[2] = 2;
    // The hash has to match the name of the mesh file written above, and the two sub-mesh hashes
    // the names given to MakeSubMesh.
    entity.mesh = HashName("crate.mesh");
    entity.renderSubMesh = HashName("body");
    entity.collisionSubMesh = HashName("hull");
    map.entities = {entity};
    ASSERT_EQ(Load(m_pManager, map, m_folder), 1);
  }
  void TearDown() override {
    delete m_pManager;
    MaterialTestEngine::TearDown();
  }

  // Null until SetUp creates the manager; deleting a null pointer does nothing.
  CBspSceneManager* m_pManager = nullptr;
};

TEST_F(BspSceneEntityRayTest, EntitiesAreHitInWorldSpaceOnlyWhenAskedEnabledAndNearer) {
  // Only the front leaf holds the crate.
  const std::vector<Engine::SBspNode*>& leaves = m_pManager->GetMap().GetLeaves();
  ASSERT_EQ(leaves.size(), 2u);
  EXPECT_EQ(leaves[0]->m_Entities.size(), 1u);
  EXPECT_TRUE(leaves[1]->m_Entities.empty());

  // The limit goes in as the farthest accepted distance. The direction has length 1, so the
  // crate's top at y = 2 is at 10 - 2 = 8 and the floor at 10. With a limit of 7 the crate is too
  // far and the 7 comes back unchanged. The cases at x = 6.5 and x = 8 use 0x1400, which leaves
  // out volumes: over x = 6.5 the zone at y = 7 would otherwise be hit first, at 3.
  struct {
    float x;
    uint32_t flags;
    int enabled;
    float limit;
    int hit;
    float distance;
  } cases[] = {
      {5.0f, 0x1C00, 1, 100.0f, 1, 8.0f},   // the crate's top is above the floor
      {6.5f, 0x1400, 1, 100.0f, 1, 8.0f},   // anywhere over it, through the scale
      {5.0f, 0x400, 1, 100.0f, 1, 10.0f},   // entities not asked for: the floor
      {5.0f, 0x1400, 0, 100.0f, 1, 10.0f},  // switched off: the floor
      {8.0f, 0x1400, 1, 100.0f, 1, 10.0f},  // beside the crate: the floor
      {5.0f, 0x1000, 1, 100.0f, 1, 8.0f},   // entities alone
      {5.0f, 0x1000, 1, 7.0f, 0, 7.0f},     // beyond the accepted distance
  };
  for (const auto& c : cases) {
    // The switch stays as the previous case left it, so it is set for each case.
    m_pManager->EnableSceneMesh("crate", c.enabled);
    const float ray[6] = {c.x, 10.0f, 0.5f, 0.0f, -1.0f, 0.0f};
    float distance = c.limit, position[3] = {0, 0, 0}, normal[3] = {0, 0, 0};
    EXPECT_EQ(m_pManager->RayCast(c.flags, ray, &distance, position, normal, nullptr, nullptr), c.hit) << c.x;
    EXPECT_NEAR(distance, c.distance, 1e-4f) << c.x << " flags " << c.flags;
    if (c.hit) {
      EXPECT_NEAR(position[0], c.x, 1e-4f);
      EXPECT_NEAR(position[1], 10.0f - c.distance, 1e-4f);
      // Checks that the normal points up, not its exact length.
      EXPECT_GT(normal[1], 0.5f);
    }
  }
  // Without a distance an entity reports nothing.
  const float ray[6] = {5.0f, 10.0f, 0.5f, 0.0f, -1.0f, 0.0f};
  m_pManager->EnableSceneMesh("crate", 1);
  // The distance is both limit and result, so a null pointer gives 0 even for a ray that would hit
  // the enabled crate.
  EXPECT_EQ(m_pManager->RayTestEntity(leaves[0]->m_Entities[0], ray, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
}

TEST_F(BspSceneEntityRayTest, CookingGivesEntitiesTheirOwnShapesInWorldSpace) {
  SPhysicsKit kit;
  ASSERT_TRUE(kit.IsReady());
  physx::PxPhysics* physics = kit.physics;
  physx::PxCooking* cooking = kit.cooking;
  physx::PxScene* scene = kit.scene;

  ASSERT_EQ(m_pManager->CookPhysics(physics, cooking, scene), 1);
  // The world, the door, the zone and the crate.
  EXPECT_EQ(scene->getNbActors(), 4u);
  physx::PxShape* crate = m_pManager->GetEntityShape("crate");
  ASSERT_NE(crate, nullptr);
  for (physx::PxFilterData data : {crate->getQueryFilterData(), crate->getSimulationFilterData()}) {
    EXPECT_EQ(data.word0 | data.word1 | data.word2, 0u);
    // 4096 is 0x1000, the flag that asks RayCast for entities.
    EXPECT_EQ(data.word3, 4096u);
  }
  physx::PxTriangleMeshGeometry geometry;
  ASSERT_TRUE(crate->getTriangleMeshGeometry(geometry));
  // Two triangles are the hull; the body has one. The collision sub-mesh is what gets cooked.
  EXPECT_EQ(geometry.triangleMesh->getNbTriangles(), 2u);

  physx::PxRaycastHit hit;
  const physx::PxVec3 down(0, -1, 0);
  // The point (6.5, 1.5) is over the crate only with its scale applied: unscaled the top would
  // cover x 4..6 and z -1..1. z = 1.5 also avoids the zone, whose shape is in the scene too and
  // covers z -1..1 at y = 7.
  ASSERT_TRUE(scene->raycastSingle(physx::PxVec3(6.5f, 10, 1.5f), down, 100, 0, hit));
  EXPECT_EQ(hit.shape, crate);
  EXPECT_NEAR(hit.distance, 8, 1e-3f);
  // A switched-off entity leaves the scene queries; the floor is hit instead.
  m_pManager->EnableSceneMesh("crate", 0);
  ASSERT_TRUE(scene->raycastSingle(physx::PxVec3(6.5f, 10, 1.5f), down, 100, 0, hit));
  EXPECT_NE(hit.shape, crate);
  EXPECT_NEAR(hit.distance, 10, 1e-3f);

}
