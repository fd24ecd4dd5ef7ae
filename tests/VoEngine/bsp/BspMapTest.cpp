/*
 * Builds map descriptions in memory, has CBspMapWriter turn them into bytes and checks what
 * CBspMap makes of those bytes, both intact and damaged. Most tests start from SmallMap or
 * ChainMap, change a detail, then pass through the fixture's BytesOf and Load, which share one
 * stream and one map, so a later load in a test replaces what the earlier one left. The expected
 * numbers in the tests come from those two builders, so a change there has to be carried into the
 * tests. The last test takes the same route through real files and adds a lightmap picture.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "VoEngine/src/bsp/VoBspMap.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoStream.h"
#include "VoEngine/src/material/VoTexture.h"
#include "support/TempFolder.h"
#include "tools/lib/CBspMapWriter.h"

namespace {

using Engine::CBspMap;
using Engine::HashName;
using Engine::SBspNode;
using Engine::SBspSurface;
using Engine::SRenderVertex;
using tools::CBspMapWriter;
using Bytes = std::vector<uint8_t>;
using SMap = CBspMapWriter::SMap;
using SSurface = CBspMapWriter::SSurface;

const uint32_t kStone = HashName("stone");
const uint32_t kGrass = HashName("grass");

// The second texture coordinate pair is the first one swapped, so (1, 0) in one is (0, 1) in the
// other and the two sets can be told apart. The normal is fixed at +z and need not agree with the
// triangle the vertex ends up in.
SRenderVertex Vertex(float x, float y, float z, float u = 0.0f, float v = 0.0f) {
  SRenderVertex vertex{};
  vertex.m_Position[0] = x;
  vertex.m_Position[1] = y;
  vertex.m_Position[2] = z;
  vertex.m_Normal[2] = 1.0f;
  vertex.m_Colour[3] = 1.0f;
  vertex.m_TexCoord0[0] = u;
  vertex.m_TexCoord0[1] = v;
  vertex.m_TexCoord1[0] = v;
  vertex.m_TexCoord1[1] = u;
  return vertex;
}

// A square in the plane z = height, two triangles facing +z.
SSurface Square(uint32_t material, float x, float height) {
  SSurface surface;
  surface.material = material;
  surface.vertices = {Vertex(x, 0, height, 0, 0), Vertex(x + 1, 0, height, 1, 0), Vertex(x + 1, 1, height, 1, 1),
                      Vertex(x, 1, height, 0, 1)};
  // Both triangles turn the same way. For the first, the edges from vertex 0 are (1, 0, 0) and (1,
  // 1, 0), whose cross product is (0, 0, 1).
  surface.indices = {0, 1, 2, 0, 2, 3};
  return surface;
}

// One triangle (three indices, so the index block is padded).
SSurface Triangle(uint32_t material, SRenderVertex a, SRenderVertex b, SRenderVertex c) {
  SSurface surface;
  surface.material = material;
  surface.vertices = {a, b, c};
  surface.indices = {0, 1, 2};
  return surface;
}

// Only the x range varies; y and z run from -1 to 1. The box is not derived from the surfaces: the
// door's square in SmallMap lies at z = 5, outside its own box, so linking to leaves is tested on
// the box alone. The centre is the midpoint, 11 for a range of 10 to 12.
CBspMapWriter::SGroup Group(uint32_t key, float minX, float maxX, std::vector<SSurface> surfaces) {
  CBspMapWriter::SGroup group;
  group.key = key;
  const float minimum[3] = {minX, -1, -1}, maximum[3] = {maxX, 1, 1};
  for (int i = 0; i < 3; ++i) {
    group.minimum[i] = minimum[i];
    group.maximum[i] = maximum[i];
    group.centre[i] = (minimum[i] + maximum[i]) * 0.5f;
  }
  group.surfaces = std::move(surfaces);
  return group;
}

// The small map: a root split at x = 0 (front +x) over a front leaf with two
// surfaces and a back leaf without any; a geometry and a volume over both
// leaves, a geometry that only touches the front leaf, an entity with a mesh,
// one with neither mesh nor effect, a light, a PVS in which leaf 0 sees only
// itself and leaf 1 sees both, and a lightmap name.
SMap SmallMap() {
  SMap map;
  map.header.fogEnabled = 1;
  map.header.fogStart = 10.0f;
  map.header.fogEnd = 900.0f;
  map.header.fogDensity = 7.0f;
  // The lowest byte is red, then green, then blue: 0xFF, 0x00 and 0x33, which is 51. The top byte
  // 0xAA is not carried over, as the loaded colour is expected to have a fourth component of 1.
  map.header.fogColour = 0xAA3300FFu;  // red 255, green 0, blue 51
  map.header.ambient = 0x00000033u;
  map.header.lightDirection[1] = -1.0f;
  map.header.overlayColour = 0x11223344u;
  map.header.overlayStrength = 0.25f;
  map.header.luminanceThreshold = 0.5f;
  map.header.reserved88 = 12.0f;

  const float rootMin[3] = {-10, -10, -10}, rootMax[3] = {10, 10, 10};
  const float frontMin[3] = {0, -10, -10}, backMax[3] = {0, 10, 10};
  const float origin[3] = {0, 0, 0}, plusX[3] = {1, 0, 0};
  // Nodes are pushed parent first, then the front subtree, then the back one. That order makes the
  // front leaf number 0 and the back leaf number 1, and it is why FirstWorldSurface can rely on
  // nodes[1] being the front leaf.
  map.nodes.push_back(CBspMapWriter::MakeSplit(rootMin, rootMax, origin, plusX));
  CBspMapWriter::SNode front = CBspMapWriter::MakeLeaf(frontMin, rootMax);
  front.hasSurfaces = 1;
  // The triangle's edges from its first vertex are (0, 0, 1) and (0, 1, 0), so its plane normal
  // comes out as (-1, 0, 0), against the (0, 0, 1) of the square. The square stays first, because
  // several tests damage or replace surfaces[0].
  front.surfaces = {Square(kStone, 1, 2), Triangle(kGrass, Vertex(5, 0, 0), Vertex(5, 0, 1), Vertex(5, 1, 0))};
  map.nodes.push_back(front);
  map.nodes.push_back(CBspMapWriter::MakeLeaf(rootMin, backMax));

  // The front leaf spans x from 0 to 10. The door's range of -2 to 2 overlaps both leaves, while
  // the second box begins exactly at 10 and shares only a face with the front leaf.
  map.geometries = {Group(HashName("door"), -2, 2, {Square(kStone, 0, 5)}),
                    Group(HashName("beyond"), 10, 12, {Square(kStone, 10, 5)})};
  map.volumes = {Group(HashName("water"), -5, 5, {Square(kGrass, 0, -1)})};

  CBspMapWriter::SEntity crate;
  crate.key = HashName("crate");
  crate.position[0] = 3;
  crate.scale[1] = 2;
  crate.orientation[3] = 0.5f;
  crate.mesh = HashName("crate.mesh");
  crate.animation = HashName("idle");
  crate.renderSubMesh = HashName("body");
  crate.collisionSubMesh = HashName("hull");
  crate.lightmap = HashName("crate_lm.bmp");
  CBspMapWriter::SEntity marker;
  marker.key = HashName("marker");
  marker.position[2] = 4;
  // The marker must stay at index 1, as the repeated key test copies entities[1] and expects to
  // find the copy under the marker's key.
  map.entities = {crate, marker};

  CBspMapWriter::SLight lamp;
  lamp.key = HashName("lamp");
  lamp.type = 1;
  lamp.position[1] = 8;
  lamp.diffuse[1] = 0.5f;
  lamp.range = 300.0f;
  lamp.attenuation[2] = 0.01f;
  map.lights = {lamp};

  map.pvs.reserved[0] = 77;
  // The lambda gives the pairs (0,0), (1,0) and (1,1) but not (0,1). Being lopsided, it would
  // expose a reader that swapped the viewing leaf with the seen one.
  map.pvs.bits = CBspMapWriter::MakePvs(2, [](int from, int to) { return from == 1 || to == 0; });
  map.lightmap = HashName("level_lm.bmp");
  return map;
}

// A chain of `inner` inner nodes, each with a leaf as its back child, the
// last with two leaves: inner + 1 leaves, the deepest at depth `inner`.
SMap ChainMap(int inner) {
  SMap map;
  const float minimum[3] = {-1, -1, -1}, maximum[3] = {1, 1, 1}, normal[3] = {0, 1, 0};
  // With the inner nodes first, each one's front child is the next node in the list, and the
  // leaves that follow close the chain from the bottom up. Leaf 0 is therefore the deepest and the
  // last leaf hangs off the root. With inner = 0 no split is written and the single leaf is the
  // root itself.
  for (int i = 0; i < inner; ++i) map.nodes.push_back(CBspMapWriter::MakeSplit(minimum, maximum, minimum, normal));
  for (int i = 0; i <= inner; ++i) map.nodes.push_back(CBspMapWriter::MakeLeaf(minimum, maximum));
  map.pvs.bits = CBspMapWriter::MakePvs(inner + 1, [](int, int) { return true; });
  return map;
}

class BspMapTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::GetEngine()->Init(-1, 1, 1, 0, 16); }

  Bytes BytesOf(const SMap& description, CBspMapWriter::SOffsets* offsets = nullptr) {
    CBspMapWriter writer;
    Bytes bytes;
    // EXPECT rather than ASSERT, since gtest's fatal assertions can only be used in functions
    // returning void. After a failed write the caller still receives whatever the writer left in
    // the vector.
    EXPECT_TRUE(writer.GetBytes(description, &bytes, offsets)) << writer.GetError();
    return bytes;
  }

  // Loads the bytes through the fixture's stream, starting `lead` bytes into
  // it; the log goes to *log.
  int Load(const Bytes& bytes, std::string* log = nullptr, uint32_t lead = 0) {
    stream.Clear();
    // An empty vector allocates nothing, so the loader meets a stream without data. That case is
    // told apart from a damaged file: it fails without setting a message.
    if (!bytes.empty()) {
      EXPECT_EQ(stream.Allocate(static_cast<uint32_t>(bytes.size()) + lead), 1);
      std::memcpy(stream.GetCurrentPointer() + lead, bytes.data(), bytes.size());
      // Reading must begin at the map's first byte. With lead = 1 the stream holds one extra byte
      // in front, which the seek skips and which shifts every block in the map by one.
      stream.Seek(lead, 0);
    }
    // The loader reports failures on stdout, so the output is captured around the call. It has to
    // be collected even when the caller passes no log, because gtest allows just one stdout
    // capture at a time.
    testing::internal::CaptureStdout();
    int result = map.LoadFromStream(&stream);
    std::string text = testing::internal::GetCapturedStdout();
    if (log != nullptr) *log = text;
    return result;
  }

  // A null message becomes an empty string, since building a std::string from a null pointer is
  // undefined. Tests that must tell "no message" from an empty one ask the map directly.
  std::string Error() const { return map.GetError() != nullptr ? map.GetError() : ""; }

  Engine::CStream stream;
  CBspMap map;
};

TEST_F(BspMapTest, ASmallMapLoadsEverySection) {
  ASSERT_EQ(Load(BytesOf(SmallMap())), 1) << Error();

  const Engine::SBspHeader& header = map.GetHeader();
  EXPECT_EQ(header.m_nFogEnabled, 1);
  EXPECT_FLOAT_EQ(header.m_fFogEnd, 900.0f);
  // SmallMap wrote a density of 7, so the 1 shows that the stored value is ignored.
  EXPECT_FLOAT_EQ(header.m_fFogDensity, 1.0f);  // whatever the file holds
  EXPECT_FLOAT_EQ(header.m_FogColour[0], 1.0f);
  EXPECT_FLOAT_EQ(header.m_FogColour[1], 0.0f);
  EXPECT_FLOAT_EQ(header.m_FogColour[2], 51.0f / 255.0f);
  EXPECT_FLOAT_EQ(header.m_FogColour[3], 1.0f);
  EXPECT_FLOAT_EQ(header.m_Ambient[0], 0.2f);
  EXPECT_FLOAT_EQ(header.m_fFogMax, 1.0f);
  EXPECT_FLOAT_EQ(header.m_LightDirection[1], -1.0f);
  EXPECT_EQ(header.m_uReserved, 0xFFFFFFFFu);
  EXPECT_FLOAT_EQ(header.m_Reserved[4], 1.0f);
  EXPECT_EQ(header.m_uOverlayColour, 0x11223344u);
  EXPECT_FLOAT_EQ(header.m_fOverlayStrength, 0.25f);
  EXPECT_FLOAT_EQ(header.m_fLuminanceThreshold, 0.5f);
  EXPECT_FLOAT_EQ(header.m_fReserved2, 12.0f);

  // The tree: root, front leaf 0, back leaf 1, all three in the node list.
  SBspNode* root = map.GetRoot();
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(map.GetNodes().size(), 3u);
  ASSERT_EQ(map.GetLeaves().size(), 2u);
  SBspNode* front = map.GetLeaves()[0];
  SBspNode* back = map.GetLeaves()[1];
  EXPECT_EQ(root->m_nLeaf, 0);
  EXPECT_EQ(root->m_nIndex, -1);
  EXPECT_EQ(root->m_pParent, nullptr);
  EXPECT_EQ(root->m_pFront, front);
  EXPECT_EQ(root->m_pBack, back);
  EXPECT_FLOAT_EQ(root->m_PlaneNormal[0], 1.0f);
  EXPECT_EQ(front->m_nIndex, 0);
  EXPECT_EQ(back->m_nIndex, 1);
  EXPECT_EQ(front->m_nLeaf, 1);
  EXPECT_EQ(front->m_pParent, root);
  EXPECT_EQ(front->m_pFront, nullptr);
  // The centre is the middle of the leaf's box, (0 + 10) / 2 on x.
  EXPECT_FLOAT_EQ(front->m_Center[0], 5.0f);
  EXPECT_EQ(back->m_nSurfaceCount, 0);

  // World surfaces, copied out of the stream, with the plane of the first triangle.
  ASSERT_EQ(front->m_nSurfaceCount, 2);
  ASSERT_EQ(map.GetWorldSurfaces().size(), 2u);
  const SBspSurface* square = map.GetWorldSurfaces()[0];
  // The world surface list points into the leaves' own surface arrays, so its entries are valid
  // only as long as the nodes are.
  EXPECT_EQ(square, &front->m_Surfaces[0]);
  EXPECT_EQ(square->m_uMaterial, kStone);
  EXPECT_EQ(square->m_nTriangleCount, 2);
  EXPECT_EQ(square->m_nVertexCount, 4);
  ASSERT_EQ(square->m_Vertices.size(), 4u);
  ASSERT_EQ(square->m_Indices.size(), 6u);
  EXPECT_FLOAT_EQ(square->m_Vertices[2].m_TexCoord0[0], 1.0f);
  EXPECT_EQ(square->m_Indices[5], 3);
  EXPECT_EQ(square->m_pNext, nullptr);
  // The plane point is the first vertex of the first triangle, which for Square(kStone, 1, 2) is
  // (1, 0, 2).
  const float squareNormal[3] = {0, 0, 1}, squarePoint[3] = {1, 0, 2};
  const float triangleNormal[3] = {-1, 0, 0};
  const SBspSurface* triangle = map.GetWorldSurfaces()[1];
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(square->m_PlaneNormal[i], squareNormal[i]);
    EXPECT_FLOAT_EQ(square->m_PlanePoint[i], squarePoint[i]);
    EXPECT_FLOAT_EQ(triangle->m_PlaneNormal[i], triangleNormal[i]);
  }

  // Geometries and volumes: only leaves with surfaces take them, and a box
  // that only touches the leaf's face is not linked.
  ASSERT_EQ(map.GetGeometries().size(), 2u);
  const Engine::SBspGeometry* door = map.GetGeometries().at(HashName("door")).get();
  EXPECT_EQ(door->m_nEnabled, 1);
  EXPECT_EQ(door->m_nSurfaceCount, 1);
  EXPECT_FLOAT_EQ(door->m_Max[0], 2.0f);
  // The door's box also overlaps the back leaf, but that leaf has no surfaces and so gets no link.
  // The const_cast only serves the vector comparison, whose element type is a non-const pointer.
  EXPECT_EQ(front->m_Geometries, std::vector<Engine::SBspGeometry*>{const_cast<Engine::SBspGeometry*>(door)});
  EXPECT_TRUE(back->m_Geometries.empty());
  ASSERT_EQ(map.GetVolumes().size(), 1u);
  ASSERT_EQ(front->m_Volumes.size(), 1u);
  EXPECT_EQ(front->m_Volumes[0], map.GetVolumes().at(HashName("water")).get());
  EXPECT_TRUE(back->m_Volumes.empty());
  EXPECT_TRUE(front->m_Entities.empty());

  // Entities: 68 bytes with a mesh, 56 without; both keep their key.
  ASSERT_EQ(map.GetEntities().size(), 2u);
  const Engine::SBspEntity* crate = map.GetEntities().at(HashName("crate")).get();
  EXPECT_TRUE(crate->NeedsNode());
  EXPECT_FLOAT_EQ(crate->m_Position[0], 3.0f);
  EXPECT_FLOAT_EQ(crate->m_Scale[1], 2.0f);
  EXPECT_FLOAT_EQ(crate->m_Orientation[3], 0.5f);
  EXPECT_EQ(crate->m_uAnimation, HashName("idle"));
  EXPECT_EQ(crate->m_uEffect, Engine::SBspEntity::kNone);
  EXPECT_EQ(crate->m_uRenderSubMesh, HashName("body"));
  EXPECT_EQ(crate->m_uCollisionSubMesh, HashName("hull"));
  EXPECT_EQ(crate->m_uLightmap, HashName("crate_lm.bmp"));
  const Engine::SBspEntity* marker = map.GetEntities().at(HashName("marker")).get();
  EXPECT_FALSE(marker->NeedsNode());
  EXPECT_EQ(marker->m_nEnabled, 1);
  EXPECT_FLOAT_EQ(marker->m_Position[2], 4.0f);
  EXPECT_EQ(marker->m_uRenderSubMesh, Engine::SBspEntity::kNone);

  ASSERT_EQ(map.GetLights().size(), 1u);
  const Engine::SBspLight* lamp = map.GetLights().at(HashName("lamp")).get();
  EXPECT_EQ(lamp->m_nType, 1);
  EXPECT_FLOAT_EQ(lamp->m_Position[1], 8.0f);
  EXPECT_FLOAT_EQ(lamp->m_Direction[2], -1.0f);
  EXPECT_FLOAT_EQ(lamp->m_Diffuse[1], 0.5f);
  EXPECT_FLOAT_EQ(lamp->m_fRange, 300.0f);
  EXPECT_FLOAT_EQ(lamp->m_Attenuation[0], 1.0f);
  EXPECT_FLOAT_EQ(lamp->m_Attenuation[2], 0.01f);

  // Two leaves need just two bits per row, yet a row takes 4 bytes, which makes 8 bytes for both
  // rows.
  EXPECT_EQ(map.GetPvsRowBytes(), 4u);
  EXPECT_EQ(map.GetPvsLength(), 8u);
  EXPECT_EQ(map.IsLeafVisible(0, 0), 1);
  EXPECT_EQ(map.IsLeafVisible(0, 1), 0);
  EXPECT_EQ(map.IsLeafVisible(1, 0), 1);
  EXPECT_EQ(map.IsLeafVisible(1, 1), 1);
  // A leaf number outside the tree, above or below, counts as not visible and does not lead to a
  // read outside the table.
  EXPECT_EQ(map.IsLeafVisible(2, 0), 0);
  EXPECT_EQ(map.IsLeafVisible(0, -1), 0);
  EXPECT_EQ(map.GetLightmap(), HashName("level_lm.bmp"));
  EXPECT_TRUE(map.GetSplitMaterials().empty());
  // The sections use up the stream to the last byte; a position short of the end would mean that
  // the loader and the writer disagree about a record's size.
  EXPECT_EQ(stream.GetPosition(), stream.GetSize());
}

// Vertex and index blocks need no alignment: a map starting at an odd offset
// loads the same surfaces (read in place before, that was undefined behaviour).
TEST_F(BspMapTest, AMapAtAnOddOffsetLoadsTheSameSurfaces) {
  const Bytes bytes = BytesOf(SmallMap());
  ASSERT_EQ(Load(bytes), 1) << Error();
  // Copied by value on purpose: the next load replaces the map's surfaces, and a pointer or
  // reference to the old one would dangle.
  const SBspSurface aligned = *map.GetWorldSurfaces()[0];
  ASSERT_EQ(Load(bytes, nullptr, 1), 1) << Error();
  const SBspSurface& odd = *map.GetWorldSurfaces()[0];
  EXPECT_EQ(odd.m_Indices, aligned.m_Indices);
  ASSERT_EQ(odd.m_Vertices.size(), aligned.m_Vertices.size());
  EXPECT_EQ(std::memcmp(odd.m_Vertices.data(), aligned.m_Vertices.data(), aligned.m_Vertices.size() * sizeof(SRenderVertex)), 0);
  EXPECT_FLOAT_EQ(odd.m_Vertices[2].m_TexCoord0[0], 1.0f);
}

TEST_F(BspMapTest, EveryCutOfTheSmallMapFailsWithItsSectionsMessage) {
  CBspMapWriter::SOffsets at;
  const Bytes whole = BytesOf(SmallMap(), &at);
  ASSERT_EQ(at.end, whole.size());
  // Each end is the offset where the next section starts. A cut at exactly at.geometries leaves
  // the node section whole, so the geometry message is due; one byte less and the node message is.
  // Cuts inside the header also fall under the node message, since no earlier entry exists.
  struct SSection {
    size_t end;
    const char* message;
  } const sections[] = {{at.geometries, CBspMap::kNodeFail}, {at.volumes, CBspMap::kGeomFail},
                        {at.entities, CBspMap::kVolumeFail}, {at.lights, CBspMap::kEntityFail},
                        {at.pvs, CBspMap::kLightFail},       {at.lightmap, CBspMap::kPvsFail},
                        {at.end, CBspMap::kLightmapFail}};
  EXPECT_EQ(Load(Bytes()), 0);
  EXPECT_EQ(map.GetError(), nullptr);  // no data: no message
  for (size_t cut = 1; cut < whole.size(); ++cut) {
    // The section holding the first missing byte reports.
    const char* expected = nullptr;
    for (const SSection& section : sections) {
      if (cut < section.end) {
        expected = section.message;
        break;
      }
    }
    // ASSERT ends the test at the first wrong cut, which keeps a broken loader from producing a
    // failure for every remaining byte.
    ASSERT_EQ(Load(Bytes(whole.begin(), whole.begin() + cut)), 0) << cut;
    ASSERT_EQ(Error(), expected) << "cut at " << cut;
  }
}

TEST_F(BspMapTest, AFailureIsLoggedWithTheSourceLocation) {
  CBspMapWriter::SOffsets at;
  Bytes bytes = BytesOf(SmallMap(), &at);
  // Keeps the first four bytes of the visibility section, so the sections before it load whole and
  // the failure arises in that section alone.
  bytes.resize(at.pvs + 4);
  std::string log;
  ASSERT_EQ(Load(bytes, &log), 0);
  EXPECT_EQ(log.rfind("CBspSceneManager::LoadFromStream Error: Load pvs fail. ", 0), 0u) << log;
  EXPECT_NE(log.find("VoBspMap.cpp "), std::string::npos) << log;
  // What was read stays until the next load or Clear.
  EXPECT_EQ(map.GetLeaves().size(), 2u);
  EXPECT_EQ(map.GetLights().size(), 1u);
  map.Clear();
  EXPECT_EQ(map.GetRoot(), nullptr);
  EXPECT_TRUE(map.GetNodes().empty());
  EXPECT_TRUE(map.GetLights().empty());
  // After Clear the header holds its defaults again, here a fog start of 1600 instead of the 10
  // that SmallMap wrote.
  EXPECT_FLOAT_EQ(map.GetHeader().m_fFogStart, 1600.0f);
}

TEST_F(BspMapTest, AllZeroFilesFailInTheNodeTreeWithoutHanging) {
  // Zeros read as inner nodes without end: the bytes or the depth bound stop them.
  for (size_t size : {size_t(4), size_t(91), size_t(92), size_t(92 + 68 * 3), size_t(92 + 68 * 5000)}) {
    EXPECT_EQ(Load(Bytes(size, 0)), 0) << size;
    EXPECT_EQ(Error(), CBspMap::kNodeFail) << size;
  }
}

TEST_F(BspMapTest, TheTreeDepthIsBounded) {
  ASSERT_EQ(Load(BytesOf(ChainMap(CBspMap::kMaxTreeDepth))), 1) << Error();
  EXPECT_EQ(map.GetLeaves().size(), size_t(CBspMap::kMaxTreeDepth) + 1);
  int depth = 0;
  // Leaf 0 is the deepest in a ChainMap, so counting its parents up to the root gives the depth of
  // the whole tree.
  for (const SBspNode* node = map.GetLeaves()[0]; node->m_pParent != nullptr; node = node->m_pParent) ++depth;
  EXPECT_EQ(depth, CBspMap::kMaxTreeDepth);
  EXPECT_EQ(map.GetLeaves().back()->m_pParent, map.GetRoot());
  // One more level is refused as a node failure, so the limit itself is the last depth that loads.
  EXPECT_EQ(Load(BytesOf(ChainMap(CBspMap::kMaxTreeDepth + 1))), 0);
  EXPECT_EQ(Error(), CBspMap::kNodeFail);
}

// One way to spoil SmallMap. `change` edits the description before it is written; `patch`
// overwrites bytes afterwards, which is how the counts at the start of a section are falsified.
// Either may be null, and an empty std::function tests as false.
struct SDamage {
  const char* name;
  std::function<void(SMap&)> change;
  // Patches the written bytes; may be empty.
  std::function<void(Bytes&, const CBspMapWriter::SOffsets&)> patch;
  const char* expected;
};

// Stores the value lowest byte first, so 0x40000000 becomes 00 00 00 40. The caller must leave
// four bytes after `at`, as the vector is not grown.
void PutWord(Bytes& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(value >> (8 * i));
}

SSurface& FirstWorldSurface(SMap& map) { return map.nodes[1].surfaces[0]; }

TEST_F(BspMapTest, CountsLengthsAndIndicesThatDoNotFitAreRefused) {
  // The counts cover different ways to fail. The square has 4 vertices, so 4 is the first index
  // out of range. 60000 vertices are within reach of 16-bit indices, and it is the missing bytes
  // that refuse them. 0x7FFFFFFF triangles need three times as many indices, which wraps to
  // 0x7FFFFFFD in 32 bits. A PVS length of 4 holds one row where two leaves need 8 bytes.
  const SDamage cases[] = {
      {"no triangle", [](SMap& m) { FirstWorldSurface(m).triangleCount = 0; }, nullptr, CBspMap::kNodeFail},
      {"index at the vertex count", [](SMap& m) { FirstWorldSurface(m).indices[4] = 4; }, nullptr, CBspMap::kNodeFail},
      {"no vertex", [](SMap& m) { FirstWorldSurface(m).vertexCount = 0; }, nullptr, CBspMap::kNodeFail},
      {"vertex block past the end", [](SMap& m) { FirstWorldSurface(m).vertexCount = 60000; }, nullptr,
       CBspMap::kNodeFail},
      {"vertex count beyond 16-bit indices", [](SMap& m) { FirstWorldSurface(m).vertexCount = 0x7FFFFFFF; }, nullptr,
       CBspMap::kNodeFail},
      {"triangle count overflowing 32 bits", [](SMap& m) { FirstWorldSurface(m).triangleCount = 0x7FFFFFFF; }, nullptr,
       CBspMap::kNodeFail},
      {"negative surface count", [](SMap& m) { m.nodes[1].surfaceCount = -1; }, nullptr, CBspMap::kNodeFail},
      {"huge surface count", [](SMap& m) { m.nodes[1].surfaceCount = 0x7FFFFFFF; }, nullptr, CBspMap::kNodeFail},
      {"geometry index out of range", [](SMap& m) { m.geometries[0].surfaces[0].indices[0] = 900; }, nullptr,
       CBspMap::kGeomFail},
      {"huge geometry count", nullptr,
       [](Bytes& b, const CBspMapWriter::SOffsets& at) { PutWord(b, at.geometries, 0x40000000); }, CBspMap::kGeomFail},
      {"volume triangles past the end", [](SMap& m) { m.volumes[0].surfaces[0].triangleCount = 5000; }, nullptr,
       CBspMap::kVolumeFail},
      {"negative volume count", nullptr,
       [](Bytes& b, const CBspMapWriter::SOffsets& at) { PutWord(b, at.volumes, 0xFFFFFFFFu); }, CBspMap::kVolumeFail},
      {"huge entity count", nullptr,
       [](Bytes& b, const CBspMapWriter::SOffsets& at) { PutWord(b, at.entities, 0x7FFFFFFF); }, CBspMap::kEntityFail},
      {"negative light count", nullptr,
       [](Bytes& b, const CBspMapWriter::SOffsets& at) { PutWord(b, at.lights, 0x80000000u); }, CBspMap::kLightFail},
      {"PVS shorter than a row per leaf", [](SMap& m) { m.pvs.length = 4; }, nullptr, CBspMap::kPvsFail},
      {"PVS rows missing", [](SMap& m) { m.pvs.bits.resize(4); }, nullptr, CBspMap::kPvsFail},
      {"PVS past the end", [](SMap& m) { m.pvs.length = 0x7FFFFFF0; }, nullptr, CBspMap::kPvsFail},
      {"negative PVS length", [](SMap& m) { m.pvs.length = -8; }, nullptr, CBspMap::kPvsFail},
  };
  for (const SDamage& damage : cases) {
    // Each case starts from a new description, so no damage carries over into the next one.
    SMap description = SmallMap();
    if (damage.change) damage.change(description);
    CBspMapWriter::SOffsets at;
    Bytes bytes = BytesOf(description, &at);
    if (damage.patch) damage.patch(bytes, at);
    EXPECT_EQ(Load(bytes), 0) << damage.name;
    EXPECT_EQ(Error(), damage.expected) << damage.name;
  }
}

TEST_F(BspMapTest, ThirtyThreeLeavesTakeEightByteRowsStoredLastLeafFirst) {
  auto visible = [](int from, int to) { return (from * 7 + to) % 3 == 0; };
  // ChainMap(32) has 33 leaves, one more than the 32 bits of a 4-byte row can hold, so the row
  // grows to 8 bytes.
  SMap description = ChainMap(32);
  description.pvs.bits = CBspMapWriter::MakePvs(33, visible);
  ASSERT_EQ(Load(BytesOf(description)), 1) << Error();
  ASSERT_EQ(map.GetPvsRowBytes(), 8u);
  for (int from = 0; from < 33; ++from) {
    for (int to = 0; to < 33; ++to) ASSERT_EQ(map.IsLeafVisible(from, to), visible(from, to) ? 1 : 0);
  }
  // Leaf 0's row is the last one; leaf 9 is bit 0x40 of the row's second byte.
  const uint8_t* lastRow = map.GetPvs() + 32 * 8;
  EXPECT_EQ((lastRow[1] & 0x40) != 0, visible(0, 9));
  EXPECT_NE(lastRow[1] & 0x40, 0);
}

TEST_F(BspMapTest, SurfacePlanesComeFromTheFirstTriangle) {
  struct SCase {
    const char* name;
    SRenderVertex a, b, c;
    float normal[3];
  } const cases[] = {
      {"upward", Vertex(0, 0, 3), Vertex(2, 0, 3), Vertex(0, 2, 3), {0, 0, 1}},
      {"reversed winding", Vertex(0, 0, 3), Vertex(0, 2, 3), Vertex(2, 0, 3), {0, 0, -1}},
      {"degenerate", Vertex(1, 1, 1), Vertex(2, 2, 2), Vertex(3, 3, 3), {0, 0, 0}},
      {"too small to orient", Vertex(0, 0, 0), Vertex(0.01f, 0, 0), Vertex(0, 0.01f, 0), {0, 0, 0}},
  };
  for (const SCase& c : cases) {
    SMap description = SmallMap();
    FirstWorldSurface(description) = Triangle(kStone, c.a, c.b, c.c);
    ASSERT_EQ(Load(BytesOf(description)), 1) << c.name << ": " << Error();
    const SBspSurface* surface = map.GetWorldSurfaces()[0];
    for (int i = 0; i < 3; ++i) {
      EXPECT_FLOAT_EQ(surface->m_PlaneNormal[i], c.normal[i]) << c.name;
      EXPECT_FLOAT_EQ(surface->m_PlanePoint[i], c.a.m_Position[i]) << c.name;
    }
  }
}

TEST_F(BspMapTest, ARepeatedKeyKeepsTheLaterRecordAndOnlyItIsLinked) {
  SMap description = SmallMap();
  // The second door's box lies inside the front leaf, as part of the first one does, so both
  // records could be linked there. The leaf must hold a single pointer, to the later record: a
  // link to the replaced one would dangle.
  description.geometries.push_back(Group(HashName("door"), 6, 8, {Square(kGrass, 6, 1), Square(kGrass, 7, 1)}));
  description.entities.push_back(description.entities[1]);
  description.entities.back().position[2] = 9;
  ASSERT_EQ(Load(BytesOf(description)), 1) << Error();
  const Engine::SBspGeometry* door = map.GetGeometries().at(HashName("door")).get();
  EXPECT_EQ(door->m_nSurfaceCount, 2);
  EXPECT_EQ(map.GetLeaves()[0]->m_Geometries,
            std::vector<Engine::SBspGeometry*>{const_cast<Engine::SBspGeometry*>(door)});
  EXPECT_EQ(map.GetEntities().size(), 2u);
  EXPECT_FLOAT_EQ(map.GetEntities().at(HashName("marker"))->m_Position[2], 9.0f);
}

TEST_F(BspMapTest, MaterialsBeyondOneSixteenBitBatchAreListedForSplitting) {
  // Each surface fits one draw; together a material's surfaces may not.
  auto big = [](uint32_t material, int count) {
    SSurface surface;
    surface.material = material;
    surface.vertices.assign(size_t(count), Vertex(0, 0, 0));
    surface.vertices[1] = Vertex(1, 0, 0);
    surface.vertices[2] = Vertex(0, 1, 0);
    surface.indices = {0, 1, 2};
    return surface;
  };
  SMap description = SmallMap();
  // Vertices add up per material over world surfaces and geometries. Stone reaches 40000 + 30000 =
  // 70000 and is listed; grass stops at 32768 + 32764 = 65532 and is not. The volume's 1000 grass
  // vertices would bring it to 66532, so grass also shows that volumes are left out of the sum.
  description.nodes[1].surfaces = {big(kStone, 40000), big(kGrass, 32768)};
  description.geometries[0].surfaces = {big(kStone, 30000), big(kGrass, 32764)};
  description.volumes[0].surfaces = {big(kGrass, 1000)};  // volumes are never drawn
  ASSERT_EQ(Load(BytesOf(description)), 1) << Error();
  EXPECT_EQ(map.GetSplitMaterials(), std::set<uint32_t>{kStone});

  // A single surface over the limit is refused outright, not listed for splitting.
  description.nodes[1].surfaces[0] = big(kStone, int(CBspMap::kMaxBatchVertices) + 1);
  EXPECT_EQ(Load(BytesOf(description)), 0);
  EXPECT_EQ(Error(), CBspMap::kNodeFail);
}

TEST_F(BspMapTest, ALoadReplacesThePreviousMap) {
  ASSERT_EQ(Load(BytesOf(SmallMap())), 1) << Error();
  // The smallest tree, one leaf that is also the root. It sets none of the other sections, so
  // anything found in them would be left over from SmallMap.
  SMap bare = ChainMap(0);
  ASSERT_EQ(Load(BytesOf(bare)), 1) << Error();
  EXPECT_EQ(map.GetRoot(), map.GetLeaves()[0]);
  EXPECT_EQ(map.GetNodes().size(), 1u);
  EXPECT_TRUE(map.GetWorldSurfaces().empty());
  EXPECT_TRUE(map.GetGeometries().empty());
  EXPECT_TRUE(map.GetEntities().empty());
  EXPECT_TRUE(map.GetLights().empty());
  EXPECT_EQ(map.GetLightmap(), CBspMapWriter::kNone);
  EXPECT_EQ(map.GetHeader().m_nFogEnabled, 0);
  EXPECT_EQ(map.IsLeafVisible(0, 0), 1);
}

TEST_F(BspMapTest, TheWrittenMapAndLightmapLoadFromFiles) {
  TempFolder folder("bsp");
  CBspMapWriter writer;
  ASSERT_TRUE(writer.Write(SmallMap(), folder / "arena.bmap3d")) << writer.GetError();
  // A 2 x 2 lightmap: red, green / blue, white.
  const Bytes rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
  ASSERT_TRUE(writer.WriteLightmap(2, 2, rgb, folder / "level_lm.bmp")) << writer.GetError();

  ASSERT_EQ(stream.LoadFromFile((folder / "arena.bmap3d").c_str()), 1);
  ASSERT_EQ(map.LoadFromStream(&stream), 1) << Error();
  EXPECT_EQ(map.GetLightmap(), HashName("level_lm.bmp"));

  Engine::CStream picture;
  ASSERT_EQ(picture.LoadFromFile((folder / "level_lm.bmp").c_str()), 1);
  // The stream's name hash covers the file name without its folder, which makes it comparable with
  // the hash stored in the map.
  EXPECT_EQ(picture.GetNameHash(), map.GetLightmap());
  Engine::CTexture texture(nullptr);
  testing::internal::CaptureStdout();  // the bitmap's pixels start off the 4-byte grid
  int decoded = texture.LoadBitmap(&picture);
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(decoded, 1);
  EXPECT_EQ(texture.GetWidth(), 2);
  EXPECT_EQ(texture.GetHeight(), 2);
  EXPECT_EQ(texture.GetBitsPerPixel(), 24);
  ASSERT_NE(texture.GetPixelData(), nullptr);
  // Top row first, red first.
  const uint8_t* pixels = texture.GetPixelData();
  // Compares the top row only: 2 pixels of 3 bytes each, red then green.
  EXPECT_EQ(Bytes(pixels, pixels + 6), Bytes(rgb.begin(), rgb.begin() + 6));
}

}  // namespace
