/*
 * Follows a triangle mesh from description through cooked bytes to mesh object. Two tests go the
 * whole way through Cook() and compare the points and indices that come out; the other two stop at
 * one stage, cooking a spoilt description or loading damaged bytes. There a failure must show both
 * in the returned value and in the text m_errors recorded, so the record is cleared before each
 * attempt.
 */
#include <cmath>
#include <cstring>
#include <limits>

#include "PhysicsWorld.h"

namespace {

using Cooking = PhysicsWorld;

TEST_F(Cooking, FloorBecomesAMeshWithItsPointsAndTriangles) {
  PxTriangleMesh* mesh = Cook(m_floor.Desc());
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->getNbVertices(), 4u);
  EXPECT_EQ(mesh->getNbTriangles(), 2u);
  EXPECT_EQ(mesh->getVertices()[2], PxVec3(1000, 0, 1000));
  EXPECT_EQ(std::vector<uint32_t>(mesh->getTriangles(), mesh->getTriangles() + 6), m_floor.indices);
  EXPECT_EQ(m_physics->getNbTriangleMeshes(), 1u);
  EXPECT_EQ(m_errors.Count(), 0u);
}

TEST_F(Cooking, ShortIndicesAreWidenedAndFlippingSwapsTheWinding) {
  // Padded records of 16-bit indices: the stride is honoured.
  const uint16_t records[] = {0, 3, 1, 0xEEEE, 1, 3, 2, 0xEEEE};
  PxTriangleMeshDesc desc = m_floor.Desc();
  desc.triangles.data = records;
  // Three 2-byte indices and 2 bytes of padding; read without the stride, 0xEEEE would turn up as
  // a vertex number.
  desc.triangles.stride = 8;
  desc.flags = PxMeshFlag::e16_BIT_INDICES | PxMeshFlag::eFLIPNORMALS;
  PxTriangleMesh* mesh = Cook(desc);
  ASSERT_NE(mesh, nullptr);
  // Flipping exchanges a triangle's last two indices: 0, 3, 1 becomes 0, 1, 3.
  EXPECT_EQ(std::vector<uint32_t>(mesh->getTriangles(), mesh->getTriangles() + 6),
            (std::vector<uint32_t>{0, 1, 3, 1, 2, 3}));
}

struct SBadDesc {
  const char* name;
  // The description points into the two vectors, so a spoiler may overwrite elements but must not
  // grow the vectors, which could leave those pointers dangling.
  void (*spoil)(PxTriangleMeshDesc& desc, std::vector<uint32_t>& indices, std::vector<float>& points);
  const char* report;
};

// Index slot 4 belongs to triangle 4 / 3 = 1, and 4 is the first value out of range for 4 points.
// Float slot 7 is the y of point 7 / 3 = 2.
const SBadDesc kBadDescs[] = {
    {"no triangles", [](PxTriangleMeshDesc& d, auto&, auto&) { d.triangles.count = 0; }, "no triangles"},
    {"index at the point count", [](PxTriangleMeshDesc&, auto& i, auto&) { i[4] = 4; },
     "triangle 1 names vertex 4, not below the point count 4"},
    {"index far beyond", [](PxTriangleMeshDesc&, auto& i, auto&) { i[0] = 0xFFFFFFFFu; },
     "triangle 0 names vertex 4294967295"},
    {"no point data", [](PxTriangleMeshDesc& d, auto&, auto&) { d.points.data = nullptr; }, "data is missing"},
    {"no points", [](PxTriangleMeshDesc& d, auto&, auto&) { d.points.count = 0; }, "no points"},
    {"point stride too small", [](PxTriangleMeshDesc& d, auto&, auto&) { d.points.stride = 8; },
     "point stride 8"},
    {"triangle stride too small", [](PxTriangleMeshDesc& d, auto&, auto&) { d.triangles.stride = 6; },
     "triangle stride 6"},
    {"point not finite",
     [](PxTriangleMeshDesc&, auto&, auto& p) { p[7] = std::numeric_limits<float>::quiet_NaN(); },
     "point 2 is not finite"},
};

TEST_F(Cooking, BadDescriptionsFailWithAReportAndWriteNothing) {
  for (const SBadDesc& bad : kBadDescs) {
    // Built anew for each row, since a spoiler may have changed the vectors.
    SFloorMesh floor;
    PxTriangleMeshDesc desc = floor.Desc();
    bad.spoil(desc, floor.indices, floor.points);
    CByteStream bytes;
    m_errors.Clear();
    EXPECT_FALSE(m_cooking->cookTriangleMesh(desc, bytes)) << bad.name;
    EXPECT_EQ(bytes.getLength(), 0u) << bad.name;
    EXPECT_TRUE(m_errors.Saw(bad.report)) << bad.name << ": " << m_errors.Last();
  }
}

TEST_F(Cooking, MeshCreationRefusesDataThatIsNotWholeCookedMesh) {
  CByteStream good;
  ASSERT_TRUE(m_cooking->cookTriangleMesh(m_floor.Desc(), good));
  const std::vector<uint8_t> cooked = good.Bytes();

  // Every cut short, a wrong magic, and an index beyond the points.
  std::vector<std::vector<uint8_t>> spoilt;
  for (size_t length : {size_t{0}, size_t{3}, size_t{16}, size_t{20}, cooked.size() - 1}) {
    spoilt.emplace_back(cooked.begin(), cooked.begin() + static_cast<long>(length));
  }
  spoilt.push_back(cooked);
  spoilt.back()[0] ^= 0xFF;
  spoilt.push_back(cooked);
  const uint32_t beyond = 4;
  // Overwrites the last index of the last triangle, with which the cooked bytes end; valid values
  // are 0 to 3.
  std::memcpy(spoilt.back().data() + cooked.size() - 4, &beyond, 4);
  for (size_t i = 0; i < spoilt.size(); ++i) {
    CByteStream input;
    input.Bytes() = spoilt[i];
    m_errors.Clear();
    // In a failure message 0 to 4 are the shortened copies, 5 the wrong magic and 6 the bad index.
    EXPECT_EQ(m_physics->createTriangleMesh(input), nullptr) << i;
    EXPECT_TRUE(m_errors.Saw("PxPhysics::createTriangleMesh")) << i;
  }
  EXPECT_EQ(m_physics->getNbTriangleMeshes(), 0u);
}

}  // namespace
