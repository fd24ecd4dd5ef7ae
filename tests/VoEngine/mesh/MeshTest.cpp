/*
 * Checks that a mesh file is read into sub-meshes with converted vertices and device buffers, and
 * that damaged input is refused without leaving anything behind. The tests build file bytes with
 * the mesh writer, spoil them at known offsets where needed, and load them either through the
 * resource system or straight from the mesh's stream. A recording device stands in for the real
 * one, so each test can compare the buffers made with those deleted. A skeleton with three bones
 * is registered beforehand, because skin weights are checked against it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "VoEngine/support/CDeviceOnlyRenderHooks.h"
#include "support/Quietly.h"
#include "support/TempFolder.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/mesh/VoMesh.h"
#include "VoEngine/src/render/VoRenderSystem.h"
#include "VoEngine/src/resource/VoResourceManager.h"
#include "VoEngine/src/resource/VoResourceSystem.h"
#include "VoEngine/src/resource/VoResourceSystemHooks.h"
#include "VoEngine/src/resource/VoTypedResourcePtr.h"
#include "tools/lib/CMeshWriter.h"
#include "tools/lib/CSkeletonWriter.h"

namespace {

using Engine::CMesh;
using Engine::CSubMesh;
using Engine::HashName;
using tools::CMeshWriter;
typedef std::vector<uint8_t> Bytes;

// A device that keeps what it is handed: every buffer made (with a copy of
// its bytes) and every handle deleted. It can refuse the n-th buffer.
class CRecordingDevice : public Engine::CRenderSystem {
 public:
  struct SBuffer {
    GLenum target;
    GLenum usage;
    GLuint handle;
    Bytes bytes;
  };

  int CreateBuffer(GLenum target, GLsizeiptr size, const void* data, GLenum usage, GLuint* handle) override {
    if (size <= 0 || data == nullptr || handle == nullptr) return 0;
    // Counts only buffers that were made, so the value is the number of successes before the
    // refusal. It must be reset here: a refusal adds nothing to the list, and the next request
    // would be refused too.
    if (static_cast<int>(made.size()) == refuseAt) {
      refuseAt = -1;
      return 0;
    }
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    *handle = ++m_uLastHandle;
    // The bytes are copied because the caller's memory need not outlive the call. Handles count up
    // from 1 and are never reused, which lets a test name the exact buffers it expects.
    made.push_back({target, usage, *handle, Bytes(bytes, bytes + size)});
    return 1;
  }
  int DeleteBuffer(GLuint* handle) override {
    // Handle 0 stands for no buffer and is not recorded. The caller's handle is cleared
    // afterwards, so deleting it twice is recorded once.
    if (*handle != 0) deleted.push_back(*handle);
    *handle = 0;
    return 0;
  }

  // Handles made and not deleted.
  std::set<GLuint> Live() const {
    // Works as a plain set difference because no handle is handed out twice.
    std::set<GLuint> live;
    for (const SBuffer& buffer : made) live.insert(buffer.handle);
    for (GLuint handle : deleted) live.erase(handle);
    return live;
  }

  std::vector<SBuffer> made;
  std::vector<GLuint> deleted;
  int refuseAt = -1;

 private:
  GLuint m_uLastHandle = 0;
};

// Lends the engine the fixture's device. Destroying it does nothing, since the device is a member
// of the fixture and not a heap object the engine could free.
class CDeviceHooks : public CDeviceOnlyRenderHooks {
 public:
  explicit CDeviceHooks(Engine::CRenderSystem* device) : m_pDevice(device) {}
  Engine::CRenderSystem* CreateRenderDevice(int, int) override { return m_pDevice; }
  void DestroyRenderDevice(Engine::CRenderSystem*) override {}

 private:
  Engine::CRenderSystem* m_pDevice;
};

// Normals and the binormal are integers of any length, which loading scales to unit length: the
// binormal -300 becomes -1. The texture coordinates follow from the position, so a test can tell
// the vertices and the two sets apart.
CMeshWriter::SVertex Vertex(float x, float y, float z, int16_t nx, int16_t ny, int16_t nz) {
  CMeshWriter::SVertex vertex;
  vertex.position[0] = x, vertex.position[1] = y, vertex.position[2] = z;
  vertex.normal[0] = nx, vertex.normal[1] = ny, vertex.normal[2] = nz;
  vertex.binormal[0] = 0, vertex.binormal[1] = -300, vertex.binormal[2] = 0;
  vertex.texCoord0[0] = x * 0.5f, vertex.texCoord0[1] = 0.25f;
  vertex.texCoord1[0] = 0.75f, vertex.texCoord1[1] = y;
  return vertex;
}

// The ship: "hull", skinned (4 vertices, 2 triangles, an 8-byte extra
// block), then "trim" (3 vertices, 1 triangle, no skin), on the skeleton "rig".
// Offsets into its bytes for the tests that damage it:
constexpr size_t kSubMeshCountAt = 36;
// The four-byte sub-mesh count at 36 puts the first sub-mesh record at 40.
constexpr size_t kHullExtraAt = 40;
// The name follows its four-byte length: "hull" and its zero take bytes 48 to 52.
constexpr size_t kHullNameLengthAt = 44;
constexpr size_t kHullVertexCountAt = 65;
constexpr size_t kHullTriangleCountAt = 69;
// The four vertices start at 73 and take 40 bytes each in the file, so the triangles begin at 233.
constexpr size_t kHullTrianglesAt = 73 + 4 * 40;
// Two triangles of three 16-bit indices and the 8-byte extra block come before the skin, which
// puts it at 253. Each skin entry is four bone bytes followed by four float weights.
constexpr size_t kHullSkinAt = kHullTrianglesAt + 2 * 6 + 8;

CMeshWriter Ship() {
  CMeshWriter writer;
  const float minimum[3] = {-1.0f, 0.0f, -2.0f};
  const float maximum[3] = {1.0f, 1.8f, 2.0f};
  writer.SetBounds(minimum, maximum);
  CMeshWriter::SSubMesh hull = CMeshWriter::MakeSubMesh("hull");
  hull.material = HashName("steel.material");
  // The normals cover a long axis, a zero vector that must stay zero instead of being divided by
  // its length, and two 3-4-5 triangles that give 0.6 and 0.8.
  hull.vertices = {Vertex(0, 0, 0, 0, 0, 10000), Vertex(1, 0, 0, 0, 0, 0), Vertex(1, 1, 0, 3, 4, 0),
                   Vertex(0, 1, 0, -3, 0, -4)};
  hull.indices = {0, 1, 2, 0, 2, 3};
  hull.extra = Bytes(8, 0xEE);
  // The highest bone that carries weight is 2, so the skeleton needs at least three bones.
  hull.skinWeights = {{{0, 1, 0, 0}, {0.5f, 0.5f, 0.0f, 0.0f}},
                      {{1, 0, 0, 0}, {1.0f, 0.0f, 0.0f, 0.0f}},
                      {{2, 1, 0, 200}, {0.75f, 0.25f, 0.0f, 0.0f}},  // bone 200 has no weight
                      {{2, 0, 0, 0}, {1.0f, 0.0f, 0.0f, 0.0f}}};
  writer.AddSubMesh(hull);
  CMeshWriter::SSubMesh trim = CMeshWriter::MakeSubMesh("trim");
  trim.vertices = {Vertex(0, 0, 1, 0, 1, 0), Vertex(1, 0, 1, 0, 1, 0), Vertex(0, 0, 2, 0, 1, 0)};
  trim.indices = {2, 1, 0};
  writer.AddSubMesh(trim);
  writer.SetSkeleton(HashName("rig.skeleton"));
  return writer;
}

Bytes BytesOf(const CMeshWriter& writer) {
  Bytes bytes;
  EXPECT_TRUE(writer.GetBytes(&bytes)) << writer.GetError();
  return bytes;
}

// Writes the lowest byte first, as the file stores its numbers. A write past the end fails the
// test and returns before it touches memory.
void Put(Bytes& bytes, size_t offset, uint32_t value, int width = 4) {
  ASSERT_LE(offset + width, bytes.size());
  for (int i = 0; i < width; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

void PutFloat(Bytes& bytes, size_t offset, float value) {
  // Copying the bits avoids reading a float through an integer pointer, which C++ does not define.
  uint32_t bits;
  std::memcpy(&bits, &value, 4);
  Put(bytes, offset, bits);
}

// The global engine with the recording device and a resource system holding
// the three-bone skeleton "rig.skeleton".
class MeshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::CEngine* engine = Engine::GetEngine();
    // The hooks must be in place before Init, which asks them for the device; the check after it
    // makes sure the engine took the recording one.
    engine->SetRenderHooks(&m_hooks);
    engine->SetResourceHooks(&m_resourceHooks);
    engine->Init(-1, 1, 1, 0, 16);
    ASSERT_EQ(engine->GetRenderSystem(), &device);

    tools::CSkeletonWriter rig;
    // A simple chain: a root, its child and its grandchild, as bones 0, 1 and 2.
    for (int32_t parent : {-1, 0, 1}) {
      tools::CSkeletonWriter::SBone bone;
      bone.parent = parent;
      rig.AddBone(bone);
    }
    ASSERT_TRUE(rig.Write(folder / "rig.skeleton"));
    // The skeleton must be known to the resource system before a mesh loads, because the mesh
    // refers to it by the hash of its name.
    Quietly([&] { engine->LoadResourcePath(folder.path().c_str()); });
  }
  void TearDown() override {
    Engine::CEngine* engine = Engine::GetEngine();
    // The mesh lets go of its buffers and its skeleton while the engine and the device are still
    // up. The hooks are cleared last because the global engine outlives this fixture, whose
    // members they point to.
    mesh.Unload();
    engine->UnloadResources();
    engine->Shutdown();
    engine->SetRenderHooks(nullptr);
    engine->SetResourceHooks(nullptr);
  }


  // Loads the bytes straight from the mesh's stream; the log in *log.
  int Load(const Bytes& bytes, std::string* log = nullptr) {
    Engine::CStream* stream = mesh.GetStream();
    // Tests load the same mesh again and again, so bytes left from the previous load have to go
    // first.
    stream->Clear();
    EXPECT_EQ(stream->Allocate(static_cast<uint32_t>(bytes.size())), 1);
    std::memcpy(stream->GetCurrentPointer(), bytes.data(), bytes.size());
    int result = 0;
    std::string text = Quietly([&] { result = mesh.LoadFromStream(); });
    if (log != nullptr) *log = text;
    return result;
  }

  // A refused load keeps nothing: no sub-mesh, no skeleton, no live buffer.
  void ExpectNothingKept(const std::string& what) {
    EXPECT_EQ(mesh.IsValid(), 0) << what;
    EXPECT_EQ(mesh.GetSubMeshCount(), 0) << what;
    EXPECT_EQ(mesh.GetSkeleton().Get(), nullptr) << what;
    EXPECT_TRUE(device.Live().empty()) << what;
  }

  // Members are destroyed in reverse order, so the mesh goes before the device that its buffers
  // came from.
  CRecordingDevice device;
  CDeviceHooks m_hooks{&device};
  Engine::CResourceSystemHooks m_resourceHooks;
  TempFolder folder;
  CMesh mesh{nullptr};
};

TEST_F(MeshTest, AShipLoadsWithItsVerticesConvertedAndItsBuffersMade) {
  // Goes into the folder that already holds the skeleton; the path is then loaded again so that
  // the new file is found.
  ASSERT_TRUE(Ship().Write(folder / "ship.mesh"));
  Engine::CEngine* engine = Engine::GetEngine();
  Quietly([&] { engine->LoadResourcePath(folder.path().c_str()); });
  Engine::CMeshPtr ship;
  Quietly([&] { ship = engine->GetResourceSystem()->GetManager(Engine::kManagerMesh)->GetResource("ship.mesh"); });
  ASSERT_NE(ship.Get(), nullptr);
  ASSERT_EQ(ship->IsValid(), 1);
  EXPECT_EQ(ship->GetType(), static_cast<uint32_t>(Engine::kResourceMesh));
  EXPECT_EQ(ship->GetClassInfo()->m_uNameHash, HashName("CMesh"));
  // Centre, minimum and maximum in that order. The centre lies halfway between the other two: (0 +
  // 1.8) / 2 = 0.9 in y.
  const float bounds[9] = {0.0f, 0.9f, 0.0f, -1.0f, 0.0f, -2.0f, 1.0f, 1.8f, 2.0f};
  for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(ship->GetBounds()[i], bounds[i]) << i;
  ASSERT_EQ(ship->GetSubMeshCount(), 2);
  ASSERT_NE(ship->GetSkeleton().Get(), nullptr);
  EXPECT_EQ(ship->GetSkeleton()->GetBoneCount(), 3);

  const CSubMesh* hull = ship->GetSubMesh(HashName("hull"));
  ASSERT_NE(hull, nullptr);
  EXPECT_STREQ(hull->GetName(), "hull");
  EXPECT_EQ(hull->GetClassInfo()->m_uNameHash, HashName("CSubMesh"));
  EXPECT_EQ(hull->GetMaterialHash(), HashName("steel.material"));
  EXPECT_EQ(hull->IsSkinned(), 1);
  ASSERT_EQ(hull->GetVertexCount(), 4);
  ASSERT_EQ(hull->GetTriangleCount(), 2);
  const struct {
    float normal[3];
  } normals[] = {{{0.0f, 0.0f, 1.0f}}, {{0.0f, 0.0f, 0.0f}}, {{0.6f, 0.8f, 0.0f}}, {{-0.6f, 0.0f, -0.8f}}};
  for (int v = 0; v < 4; ++v) {
    const Engine::SRenderVertex* vertex = hull->GetVertex(v);
    ASSERT_NE(vertex, nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(vertex->m_Normal[i], normals[v].normal[i]) << v << " " << i;
    EXPECT_FLOAT_EQ(vertex->m_Binormal[1], -1.0f);
    // The file's vertices carry no colour here, so each channel is expected to be white.
    for (float channel : vertex->m_Colour) EXPECT_EQ(channel, 1.0f);
  }
  EXPECT_EQ(hull->GetVertex(2)->m_Position[1], 1.0f);
  EXPECT_EQ(hull->GetVertex(2)->m_TexCoord0[0], 0.5f);
  EXPECT_EQ(hull->GetVertex(2)->m_TexCoord1[1], 1.0f);
  EXPECT_EQ(hull->GetVertex(4), nullptr);
  EXPECT_EQ(hull->GetVertex(-1), nullptr);
  EXPECT_EQ(hull->GetVertices(), hull->GetVertex(0));
  ASSERT_NE(hull->GetTriangle(1), nullptr);
  // The second triangle is 0, 2, 3, so its last corner is 3.
  EXPECT_EQ(hull->GetTriangle(1)[2], 3);
  EXPECT_EQ(hull->GetTriangle(2), nullptr);
  ASSERT_NE(hull->GetSkinWeights(2), nullptr);
  // The weightless bone number is kept as read, although it does not count towards the highest
  // bone below.
  EXPECT_EQ(hull->GetSkinWeights(2)->m_Bones[3], 200);
  EXPECT_EQ(hull->GetSkinWeights(2)->m_Weights[0], 0.75f);
  EXPECT_EQ(hull->GetSkinWeights(4), nullptr);
  EXPECT_EQ(hull->GetHighestSkinBone(), 2);  // bone 200 weighs nothing

  // Right after the hull's extra block comes the trim, without skin.
  const CSubMesh* trim = ship->GetSubMesh(HashName("trim"));
  ASSERT_NE(trim, nullptr);
  EXPECT_EQ(trim->IsSkinned(), 0);
  EXPECT_EQ(trim->GetSkinWeights(0), nullptr);
  // No material was set for the trim, and this value marks that.
  EXPECT_EQ(trim->GetMaterialHash(), 0xFFFFFFFFu);
  EXPECT_EQ(trim->GetTriangle(0)[0], 2);
  EXPECT_EQ(trim->GetVertex(2)->m_Position[2], 2.0f);
  EXPECT_EQ(ship->GetSubMesh(HashName("mast")), nullptr);

  // Each sub-mesh handed its vertex records and its triangles to the device.
  ASSERT_EQ(device.made.size(), 4u);
  const CRecordingDevice::SBuffer& vertices = device.made[0];
  EXPECT_EQ(vertices.target, static_cast<GLenum>(GL_ARRAY_BUFFER));
  EXPECT_EQ(vertices.usage, static_cast<GLenum>(GL_STATIC_DRAW));
  EXPECT_EQ(vertices.handle, hull->GetVertexBuffer());
  // A vertex grows from 40 bytes in the file to 68 in memory, since normals become floats and a
  // colour is added. The device must get exactly the records the sub-mesh keeps.
  ASSERT_EQ(vertices.bytes.size(), 4u * 68u);
  EXPECT_EQ(std::memcmp(vertices.bytes.data(), hull->GetVertices(), vertices.bytes.size()), 0);
  const CRecordingDevice::SBuffer& indices = device.made[1];
  EXPECT_EQ(indices.target, static_cast<GLenum>(GL_ELEMENT_ARRAY_BUFFER));
  EXPECT_EQ(indices.usage, static_cast<GLenum>(GL_STATIC_DRAW));
  EXPECT_EQ(indices.handle, hull->GetIndexBuffer());
  // The indices 0, 1, 2, 0, 2, 3 as 16-bit values, low byte first.
  EXPECT_EQ(indices.bytes, (Bytes{0, 0, 1, 0, 2, 0, 0, 0, 2, 0, 3, 0}));
  EXPECT_EQ(device.made[3].handle, trim->GetIndexBuffer());

  // After a context loss the mesh is built again: the old buffers go, new ones come.
  EXPECT_EQ(Quietly([&] { EXPECT_EQ(engine->RebuildDeviceResources(), 1); }).find("Error"), std::string::npos);
  EXPECT_EQ(std::set<GLuint>(device.deleted.begin(), device.deleted.end()), (std::set<GLuint>{1, 2, 3, 4}));
  EXPECT_EQ(device.Live(), (std::set<GLuint>{5, 6, 7, 8}));
  // Buffers are made in the order hull vertices, hull indices, trim vertices, trim indices, so the
  // trim's vertices come third in the second round: 5, 6, then 7.
  EXPECT_EQ(ship->GetSubMesh(HashName("trim"))->GetVertexBuffer(), 7u);
  // The test's own reference has to go first, or the mesh would still count as used and keep its
  // buffers.
  ship.Release();
  engine->DropUnusedResources(1);
  EXPECT_TRUE(device.Live().empty());
}

TEST_F(MeshTest, ALaterSubMeshWithTheSameKeyReplacesTheEarlierOne) {
  CMeshWriter writer;
  CMeshWriter::SSubMesh first = CMeshWriter::MakeSubMesh("hull");
  first.vertices = {Vertex(0, 0, 0, 0, 0, 1), Vertex(1, 0, 0, 0, 0, 1), Vertex(0, 1, 0, 0, 0, 1)};
  first.indices = {0, 1, 2};
  // Same name and so the same key, but with one more vertex and triangle, which shows which of the
  // two survived.
  CMeshWriter::SSubMesh second = first;
  second.vertices.push_back(Vertex(1, 1, 0, 0, 0, 1));
  second.indices = {0, 1, 2, 2, 1, 3};
  writer.AddSubMesh(first);
  writer.AddSubMesh(second);  // no skeleton
  ASSERT_EQ(Load(BytesOf(writer)), 1);
  ASSERT_EQ(mesh.GetSubMeshCount(), 1);
  EXPECT_EQ(mesh.GetSubMesh(HashName("hull"))->GetTriangleCount(), 2);
  EXPECT_EQ(mesh.GetSkeleton().Get(), nullptr);
  EXPECT_EQ(device.Live(), (std::set<GLuint>{3, 4}));  // the replaced one's buffers went with it

  // No sub-meshes: read, but no usable mesh.
  ASSERT_EQ(Load(BytesOf(CMeshWriter())), 1);
  EXPECT_EQ(mesh.IsValid(), 0);
  EXPECT_TRUE(device.Live().empty());
  EXPECT_EQ(mesh.Save(nullptr), 1);
}

TEST_F(MeshTest, EveryCutShortFileIsRefusedAndKeepsNothing) {
  const Bytes whole = BytesOf(Ship());
  // The whole file must load first; otherwise the refusals below would prove nothing. The first
  // cut then also has to clear a mesh that was valid.
  ASSERT_EQ(Load(whole), 1);
  // Each cut leaves a real beginning of the file, so the data ends once inside or between all of
  // its fields, up to one byte short of complete.
  for (size_t size = 1; size < whole.size(); ++size) {
    std::string log;
    ASSERT_EQ(Load(Bytes(whole.begin(), whole.begin() + size), &log), 0) << size;
    EXPECT_NE(log.find("CMesh::LoadFromStream Error: "), std::string::npos) << size << log;
    ExpectNothingKept(std::to_string(size));
  }
}

TEST_F(MeshTest, DamagedCountsAndIndicesAreRefused) {
  const struct {
    const char* what;
    size_t offset;
    uint32_t value;
    int width;
    const char* message;
  } cases[] = {
      {"negative sub-mesh count", kSubMeshCountAt, 0xFFFFFFFFu, 4, "Negative sub-mesh count."},
      {"sub-mesh count past the end", kSubMeshCountAt, 0x7FFFFFFF, 4, "Sub-mesh record past the end."},
      {"negative extra size", kHullExtraAt, 0xFFFFFFFFu, 4, "Negative sub-mesh size."},
      {"extra block past the end", kHullExtraAt, 0x7FFFFFFF, 4, "Sub-mesh data past the end."},
      {"name past the end", kHullNameLengthAt, 0x7FFFFFF0, 4, "Sub-mesh name past the end."},
      {"vertex count past the end", kHullVertexCountAt, 60000, 4, "Sub-mesh data past the end."},
      {"negative vertex count", kHullVertexCountAt, 0x80000000u, 4, "Negative vertex or triangle count."},
      {"vertices beyond 16-bit indices", kHullVertexCountAt, 65537, 4, "Too many vertices for 16-bit indices."},
      {"triangle count past the end", kHullTriangleCountAt, 0x7FFFFFFF, 4, "Sub-mesh data past the end."},
      {"index at the vertex count", kHullTrianglesAt + 2, 4, 2, "Triangle index out of range."},
      {"index far beyond", kHullTrianglesAt + 10, 0xFFFF, 2, "Triangle index out of range."},
      {"weighted bone beyond the skeleton", kHullSkinAt + 1, 3, 1,
       "Skin weight names a bone the skeleton does not have."},
      {"no vertices", kHullVertexCountAt, 0, 4, "Triangle index out of range."},
  };
  // Each case spoils one field of a fresh ship. 65537 vertices would also run past the end, so its
  // message shows that the index limit is tested first. For 0x7FFFFFFF triangles a 32-bit product
  // with 6 bytes would wrap to -6, and the size must still be found too large. With no vertices,
  // even index 0 is out of range.
  for (const auto& c : cases) {
    Bytes bytes = BytesOf(Ship());
    // Index 4 goes into the second corner of the first triangle, one past the last vertex, 3. In
    // the same way bone 3 replaces the hull's bone 1, which has weight 0.5, and is one past the
    // skeleton's last bone, 2.
    Put(bytes, c.offset, c.value, c.width);
    std::string log;
    EXPECT_EQ(Load(bytes, &log), 0) << c.what;
    EXPECT_NE(log.find(c.message), std::string::npos) << c.what << ": " << log;
    ExpectNothingKept(c.what);
  }

  // A weightless influence may name any bone; a weighted one only the skeleton's.
  Bytes bytes = BytesOf(Ship());
  // The fourth bone of the first vertex, whose weight is 0.
  Put(bytes, kHullSkinAt + 3, 255, 1);
  EXPECT_EQ(Load(bytes), 1);
  // The fourth weight follows four bone bytes and three floats, at 4 + 12. With 0.002 there, bone
  // 255 counts and the load is refused.
  PutFloat(bytes, kHullSkinAt + 4 + 12, 0.002f);
  EXPECT_EQ(Load(bytes), 0);
}

TEST_F(MeshTest, EmptyOrRefusedBuffersFailTheLoad) {
  const struct {
    const char* what;
    int vertices;
    int triangles;
    int refuseAt;
    const char* message;
  } cases[] = {
      {"no vertices or triangles", 0, 0, -1, "Build vertex buffer fail."},
      {"no triangles", 3, 0, -1, "Build index buffer fail."},
      {"the device refuses the vertices", 3, 1, 0, "Build vertex buffer fail."},
      {"the device refuses the indices", 3, 1, 1, "Build index buffer fail."},
  };
  // Where the vertex buffer is made and the index buffer then fails, the first must be deleted
  // again, which the check for live buffers at the end of each case proves.
  for (const auto& c : cases) {
    CMeshWriter writer;
    CMeshWriter::SSubMesh part = CMeshWriter::MakeSubMesh("part");
    part.vertices.resize(static_cast<size_t>(c.vertices));
    for (int t = 0; t < c.triangles; ++t) part.indices.insert(part.indices.end(), {0, 1, 2});
    writer.AddSubMesh(part);
    // The device's list grows from case to case, so the refusal is counted from its present size:
    // 0 hits the next vertex buffer and 1 the index buffer after it. In the last case one buffer
    // was made earlier, so 1 + 1 = 2 lets the vertices through.
    device.refuseAt = c.refuseAt < 0 ? -1 : c.refuseAt + static_cast<int>(device.made.size());
    std::string log;
    EXPECT_EQ(Load(BytesOf(writer), &log), 0) << c.what;
    EXPECT_NE(log.find(std::string("CMesh::LoadFromStream Error: ") + c.message + " VoMesh.cpp "),
              std::string::npos)
        << c.what << ": " << log;
    ExpectNothingKept(c.what);
  }
}

TEST_F(MeshTest, ASubMeshHoldsAtMostTheVerticesA16BitIndexReaches) {
  CMeshWriter writer;
  CMeshWriter::SSubMesh terrain = CMeshWriter::MakeSubMesh("terrain");
  // 65536 vertices are numbered 0 to 65535, and the last is the highest value 16 bits can hold.
  // One more is refused, as the damaged-count test shows.
  terrain.vertices.resize(CMesh::kMaxVertices);
  terrain.indices = {65535, 0, 1};
  writer.AddSubMesh(terrain);
  ASSERT_EQ(Load(BytesOf(writer)), 1);
  EXPECT_EQ(mesh.GetSubMesh(HashName("terrain"))->GetTriangle(0)[0], 65535);
  EXPECT_EQ(device.made[0].bytes.size(), 65536u * 68u);
}

TEST_F(MeshTest, ANameWithoutItsZeroEndsWithItsField) {
  Bytes bytes = BytesOf(Ship());
  // The name then fills its five-byte field with no zero, so reading must stop at the stored
  // length and not run into the bytes that follow.
  Put(bytes, kHullNameLengthAt + 4 + 4, 'X', 1);  // the hull's terminating zero
  ASSERT_EQ(Load(bytes), 1);
  // The sub-mesh is still found as "hull": its key is stored apart from the name and did not
  // change.
  EXPECT_STREQ(mesh.GetSubMesh(HashName("hull"))->GetName(), "hullX");
}

TEST_F(MeshTest, TheWriterRefusesPartialTrianglesAndMismatchedWeights) {
  // The first round has four indices, which is one triangle and a third of another; the second has
  // two skin entries for three vertices. The error must name the sub-mesh, so that the faulty part
  // of a large model can be found.
  for (int broken = 0; broken < 2; ++broken) {
    CMeshWriter writer;
    CMeshWriter::SSubMesh part = CMeshWriter::MakeSubMesh("part");
    part.vertices.resize(3);
    part.indices = {0, 1, 2};
    if (broken == 0) part.indices.push_back(0);
    if (broken == 1) part.skinWeights.resize(2);
    writer.AddSubMesh(part);
    Bytes bytes;
    EXPECT_FALSE(writer.GetBytes(&bytes)) << broken;
    EXPECT_NE(writer.GetError().find("part"), std::string::npos) << writer.GetError();
  }
}

}  // namespace
