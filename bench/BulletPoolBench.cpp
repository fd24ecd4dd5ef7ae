// Bullets of the battle's pool flying against a cooked wall and floor, per
// 1/30 s frame, against as many bare scene rays in the same run; the pool's
// peak shows that bullets are reused after warm-up. A 12-pellet shot
// reports its heap allocations.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <vector>

#include "Actor/src/physics/PhysXWorld.h"
#include "bench/CountedMalloc.h"
#include "Actor/src/physics/PxTriangleMeshCooking.h"
#include "GameSystem/src/tables/weapons/SBulletDesc.h"
#include "GameSystem/src/weapons/CBulletManager.h"
#include "GameSystem/src/weapons/SGunShot.h"
#include "platform/physics/PxPhysicsAPI.h"

namespace {

constexpr float kDt = 1.0f / 30.0f;
constexpr float kWallX = 500.0f;

// Takes four corners in order round the edge, since the triangles 0-1-2 and 0-2-3 share the
// diagonal from 0 to 2. The mesh is double sided, so the winding doesn't decide whether a ray
// hits. words becomes the fourth word of the query filter.
void AddQuad(const std::vector<float>& points, uint32_t words) {
  const unsigned int indices[6] = {0, 1, 2, 0, 2, 3};
  physx::PxTriangleMesh* mesh =
      CreatePxTriangleMesh(*GetPxPhysics(), *GetPxCooking(), points.data(), 4, indices, 2);
  physx::PxRigidStatic* actor = GetPxPhysics()->createRigidStatic(physx::PxTransform());
  physx::PxShape* shape = actor->createShape(
      physx::PxTriangleMeshGeometry(mesh, physx::PxMeshScale(), physx::PxMeshGeometryFlag::eDOUBLE_SIDED),
      *GetPxDefaultMaterial());
  shape->setQueryFilterData(physx::PxFilterData(0, 0, 0, words));
  GetPxScene()->addActor(*actor);
}

struct SWorld {
  SWorld() {
    // On failure the world is left without floor and wall, because AddQuad needs the physics
    // objects and the scene.
    if (InitPhysX() != 0 || CreatePxScene() != 0) {
      std::fprintf(stderr, "no physics world\n");
      return;
    }
    // The floor at height 0 carries 0x1400 and the wall 0x400. The bare rays ask for 0x1400, which
    // shares a bit with both.
    AddQuad({-2000, 0, -2000, 2000, 0, -2000, 2000, 0, 2000, -2000, 0, 2000}, 0x1400);
    AddQuad({kWallX, 0, -2000, kWallX, 0, 2000, kWallX, 1000, 2000, kWallX, 1000, -2000}, 0x400);
  }
};

SWorld& World() {
  // Built on the first call and shared by all the benches here, so the physics is started once and
  // the quads are added once.
  static SWorld world;
  return world;
}

// n shots from points 10 to 40 m before the wall, spread across it.
std::vector<SGunShot> Shots(int n, const SBulletDesc* desc) {
  std::vector<SGunShot> shots;
  for (int i = 0; i < n; ++i) {
    SGunShot shot;
    shot.m_nOwnerId = 77;
    shot.m_nWeaponId = 10005;
    // Only the pointer is stored, so the caller's description has to outlive the shots.
    shot.m_pBulletDesc = desc;
    SShotPellet pellet;
    // i = 0 starts at 7.8125 - 10 = -2.1875 and i = 30 at -32.1875. The periods 31 and 17 have no
    // common factor, so the start points repeat only after 527 shots and all 500 of the larger run
    // differ.
    pellet.m_vStart[0] = kWallX / 64.0f - 10.0f - float(i % 31);
    pellet.m_vStart[1] = 1.0f;
    pellet.m_vStart[2] = float(i % 17) - 8.0f;
    pellet.m_vDirection[0] = 1.0f;
    pellet.m_vDirection[2] = 0.0f;
    pellet.m_nDamage = 30;
    pellet.m_nPenetrations = pellet.m_nInitialPenetrations = 1;
    shot.m_Pellets.push_back(pellet);
    shots.push_back(shot);
  }
  return shots;
}

void BM_BulletFrames(benchmark::State& state) {
  World();
  const int n = static_cast<int>(state.range(0));
  SBulletDesc desc;
  const std::vector<SGunShot> shots = Shots(n, &desc);
  CBulletManager bullets;
  for (auto _ : state) {
    // Launching is timed together with the two frames of flight, so an iteration covers more than
    // the flying alone.
    for (const SGunShot& shot : shots) bullets.LaunchShot(nullptr, shot);
    bullets.Update(kDt);
    bullets.Update(kDt);
  }
  state.counters["pool_peak"] = static_cast<double>(bullets.GetPool().GetPeak());
  state.counters["pool_created"] = static_cast<double>(bullets.GetPool().GetCreated());
}
BENCHMARK(BM_BulletFrames)->Arg(100)->Arg(500);

void BM_BareRaycasts(benchmark::State& state) {
  World();
  const int n = static_cast<int>(state.range(0));
  SBulletDesc desc;
  const std::vector<SGunShot> shots = Shots(n, &desc);
  physx::PxSceneQueryFilterData filter;
  filter.data.word3 = 0x1400;
  for (auto _ : state) {
    for (const SGunShot& shot : shots) {
      const float* p = shot.m_Pellets[0].m_vStart;
      physx::PxRaycastHit hit;
      // Start points are scaled by 64 into physics units. The ray reaches 800 / 30 = 26.7 units
      // before scaling, so those starting up to 26 from the wall hit it and those from 27 on miss.
      const bool found = GetPxScene()->raycastSingle(physx::PxVec3(p[0] * 64.0f, p[1] * 64.0f, p[2] * 64.0f),
                                                     physx::PxVec3(1.0f, 0.0f, 0.0f), 800.0f * kDt * 64.0f,
                                                     physx::PxSceneQueryFlag::eIMPACT, hit, filter);
      benchmark::DoNotOptimize(found);
    }
  }
}
BENCHMARK(BM_BareRaycasts)->Arg(100)->Arg(500);

// A shotgun's pull: the shot is built as the gun builds it (its pellets
// reserved once), launched into a warmed pool and flown to the wall.
void BM_TwelvePelletShot(benchmark::State& state) {
  World();
  constexpr int kPellets = 12;
  SBulletDesc desc;
  const SGunShot pattern = Shots(kPellets, &desc)[0];
  CBulletManager bullets;
  auto fire = [&] {
    SGunShot shot;
    shot.m_nOwnerId = pattern.m_nOwnerId;
    shot.m_nWeaponId = pattern.m_nWeaponId;
    shot.m_pBulletDesc = &desc;
    // One allocation for the whole list; growing it pellet by pellet would add several to the
    // count.
    shot.m_Pellets.reserve(kPellets);
    for (int i = 0; i < kPellets; ++i) {
      SShotPellet pellet = pattern.m_Pellets[0];
      // Fans the pellets out sideways from -0.06 to 0.05 in steps of 0.01, all from the same start
      // point 10 before the wall.
      pellet.m_vDirection[2] = 0.01f * float(i - kPellets / 2);
      shot.m_Pellets.push_back(pellet);
    }
    bullets.LaunchShot(nullptr, shot);
    for (int frame = 0; frame < 3; ++frame) bullets.Update(kDt);
  };
  // Four shots before the counter is read, so that the pool's first allocations aren't charged to
  // the timed shots.
  for (int i = 0; i < 4; ++i) fire();
  uint64_t shots = 0;
  const uint64_t start = g_allocations.load();
  for (auto _ : state) {
    fire();
    ++shots;
  }
  const double perShot = static_cast<double>(g_allocations.load() - start) / static_cast<double>(shots);
  state.counters["allocs_per_shot"] = perShot;
  state.counters["allowed"] = kPellets + 2;
  // The limit is 12 + 2 = 14 allocations a shot; going over it marks the benchmark as failed,
  // though its frames have already run.
  if (perShot > kPellets + 2) state.SkipWithError("more than one allocation per pellet plus a constant");
}
BENCHMARK(BM_TwelvePelletShot);

}  // namespace
