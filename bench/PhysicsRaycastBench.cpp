// Cost of a ray cast through the physics layer against a raw Bullet rayTest
// on the same mesh: a rolling 128 x 128 grid of quads (32768 triangles),
// rays straight down from scattered points.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/physics/PxPhysicsAPI.h"

using namespace physx;

namespace {

constexpr int kCells = 128;
// With 128 cells of this size the mesh covers 8192 units along x and z.
constexpr float kCell = 64.0f;
constexpr int kRays = 1024;

// Both benches build their mesh and rays from this struct. It has no outside input, so they cast
// the same rays at the same triangles in every run.
struct SGrid {
  std::vector<float> points;
  std::vector<uint32_t> indices;
  std::vector<PxVec3> origins;

  SGrid() {
    // The bounds are inclusive because 128 cells need 129 vertices a side, 16641 in all. Heights
    // stay within 40 units of zero.
    for (int z = 0; z <= kCells; ++z) {
      for (int x = 0; x <= kCells; ++x) {
        points.push_back(x * kCell);
        points.push_back(40.0f * std::sin(x * 0.3f) * std::cos(z * 0.2f));
        points.push_back(z * kCell);
      }
    }
    const uint32_t row = kCells + 1;
    for (uint32_t z = 0; z < kCells; ++z) {
      for (uint32_t x = 0; x < kCells; ++x) {
        // The cell's lowest corner in row order. For z = 1 and x = 2 it is 129 + 2 = 131, giving
        // triangles 131, 260, 132 and 132, 260, 261. Both wind so that their right-hand normal
        // points up, towards the rays.
        const uint32_t a = z * row + x;
        indices.insert(indices.end(), {a, a + row, a + 1, a + 1, a + row, a + row + 1});
      }
    }
    uint32_t seed = 12345;
    for (int i = 0; i < kRays; ++i) {
      // Unsigned overflow wraps by definition, which the generator relies on. The shift keeps the
      // upper 24 bits, which a float holds exactly, so u and v lie in [0, 1) and no origin falls
      // beyond the mesh.
      seed = seed * 1664525u + 1013904223u;
      const float u = (seed >> 8) / 16777216.0f;
      seed = seed * 1664525u + 1013904223u;
      const float v = (seed >> 8) / 16777216.0f;
      // The start is above the highest point, and a cast of 2000 units ends at -1000, below the
      // lowest. Rays therefore cross the whole height range, and a hit ratio near 1 is expected.
      origins.emplace_back(u * kCells * kCell, 1000.0f, v * kCells * kCell);
    }
  }
};

class CPrintErrors : public PxErrorCallback {
 public:
  void reportError(PxErrorCode::Enum code, const char* message, const char*, int) override {
    std::fprintf(stderr, "physics error %d: %s\n", code, message);
  }
};

// Bytes of the cooked mesh, handed from cooking to mesh creation.
class CBuffer : public PxOutputStream, public PxInputData {
 public:
  uint32_t write(const void* source, uint32_t count) override {
    const auto* bytes = static_cast<const uint8_t*>(source);
    m_bytes.insert(m_bytes.end(), bytes, bytes + count);
    return count;
  }
  // Hands out at most what is left and returns that amount: with 10 bytes stored and the position
  // at 8, a request for 4 yields 2. The subtraction cannot wrap, because read and seek both keep
  // the position within the size.
  uint32_t read(void* destination, uint32_t count) override {
    const uint32_t left = static_cast<uint32_t>(m_bytes.size()) - m_position;
    const uint32_t taken = count < left ? count : left;
    std::copy_n(m_bytes.data() + m_position, taken, static_cast<uint8_t*>(destination));
    m_position += taken;
    return taken;
  }
  uint32_t getLength() const override { return static_cast<uint32_t>(m_bytes.size()); }
  void seek(uint32_t offset) override { m_position = offset < getLength() ? offset : getLength(); }
  uint32_t tell() const override { return m_position; }

 private:
  std::vector<uint8_t> m_bytes;
  // Writing does not move it, so after cooking the mesh is read from the first byte without a
  // rewind.
  uint32_t m_position = 0;
};

void BM_LayerRaycastSingle(benchmark::State& state) {
  const SGrid grid;
  // The foundation keeps using the allocator and the error callback, so both must outlive its
  // release at the end.
  PxDefaultAllocator allocator;
  CPrintErrors errors;
  PxFoundation* foundation = PxCreateFoundation(PX_PHYSICS_VERSION, allocator, errors);
  PxPhysics* physics = PxCreatePhysics(PX_PHYSICS_VERSION, *foundation, PxTolerancesScale());
  PxCooking* cooking = PxCreateCooking(PX_PHYSICS_VERSION, *foundation, PxCookingParams(PxTolerancesScale()));
  PxTriangleMeshDesc desc;
  // The stride of 12 bytes is three floats per point here and three 32-bit indices per triangle
  // below.
  desc.points = {static_cast<uint32_t>(grid.points.size() / 3), 12, grid.points.data()};
  desc.triangles = {static_cast<uint32_t>(grid.indices.size() / 3), 12, grid.indices.data()};
  CBuffer cooked;
  cooking->cookTriangleMesh(desc, cooked);
  PxTriangleMesh* mesh = physics->createTriangleMesh(cooked);
  PxScene* scene = physics->createScene(PxSceneDesc(PxTolerancesScale()));
  PxMaterial* material = physics->createMaterial(0.5f, 0.5f, 0.1f);
  PxRigidStatic* actor = physics->createRigidStatic(PxTransform());
  PxShape* shape = actor->createShape(PxTriangleMeshGeometry(mesh, PxMeshScale(), PxMeshGeometryFlag::eDOUBLE_SIDED),
                                      *material);
  // The query's mask 0x1400 includes this bit, 1024 or 0x400, so the shape passes the filter. With
  // no bit in common the rays would miss it.
  shape->setQueryFilterData(PxFilterData(0, 0, 0, 1024));
  scene->addActor(*actor);
  const PxSceneQueryFilterData filter(PxFilterData(0, 0, 0, 0x1400));

  int64_t hits = 0;
  size_t next = 0;
  for (auto _ : state) {
    PxRaycastHit hit;
    hits += scene->raycastSingle(grid.origins[next], PxVec3(0, -1, 0), 2000.0f,
                                 PxSceneQueryFlag::eIMPACT | PxSceneQueryFlag::eNORMAL | PxSceneQueryFlag::eDISTANCE,
                                 hit, filter);
    benchmark::DoNotOptimize(hit);
    next = (next + 1) % grid.origins.size();
  }
  state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  // The foundation goes last, since physics and cooking were both created on it.
  physics->release();
  cooking->release();
  foundation->release();
}
BENCHMARK(BM_LayerRaycastSingle);

void BM_BulletRayTest(benchmark::State& state) {
  SGrid grid;
  // Bullet reads the grid's arrays in place without copying them, so the grid has to outlive the
  // shape. The cast to int is harmless to the values, as indices stay below 16641.
  btTriangleIndexVertexArray arrays(static_cast<int>(grid.indices.size() / 3),
                                    reinterpret_cast<int*>(grid.indices.data()), 12,
                                    static_cast<int>(grid.points.size() / 3), grid.points.data(), 12);
  // The bounding volume tree is built here, with quantized bounds, and so stays outside the timed
  // loop.
  btBvhTriangleMeshShape meshShape(&arrays, true, true);
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &configuration);
  btCollisionObject object;
  object.setCollisionShape(&meshShape);
  world.addCollisionObject(&object, btBroadphaseProxy::StaticFilter,
                           btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);

  int64_t hits = 0;
  size_t next = 0;
  for (auto _ : state) {
    const PxVec3& o = grid.origins[next];
    const btVector3 from(o.x, o.y, o.z);
    // Same length as the layer's 2000 unit cast, so both benches search the same segment.
    const btVector3 to(o.x, o.y - 2000.0f, o.z);
    // The callback remembers the closest hit so far, so each ray needs a new one. A reused one
    // would reject hits farther along than an earlier ray's.
    btCollisionWorld::ClosestRayResultCallback callback(from, to);
    world.rayTest(from, to, callback);
    hits += callback.hasHit();
    benchmark::DoNotOptimize(callback.m_hitPointWorld);
    next = (next + 1) % grid.origins.size();
  }
  state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  // The object is destroyed before the world, being declared after it, so it must leave the world
  // first or the world's destructor would reach a dead object.
  world.removeCollisionObject(&object);
}
BENCHMARK(BM_BulletRayTest);

}  // namespace
