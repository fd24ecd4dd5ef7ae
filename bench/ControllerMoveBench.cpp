// Cost of one capsule controller move (up, sideways and down sweeps) on the
// cooked demo battle map: a fighter-sized capsule (at the map's one unit to
// the metre) running back and forth through the door of the first two
// rooms, with gravity, and one pressing into a wall so that every move
// slides.
#include <benchmark/benchmark.h>

#include "Actor/src/physics/PhysXWorld.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "VoEngine/src/bsp/VoBspSceneManager.h"
#include "platform/physics/PxPhysicsAPI.h"

namespace {

constexpr float kScale = 1.0f / 64.0f;
constexpr float kRadius = 19.264f * kScale;
constexpr float kGravity = -9.8f;
constexpr float kRunPerFrame = 5.0f * kPxStepTime;

struct SDemoWorld {
  Engine::CBspSceneManager map;
  physx::PxController* controller = nullptr;

  SDemoWorld(float x, float z) {
    g_GameSettings.m_vGlobalGravity = physx::PxVec3(0.0f, -9.8f * 64.0f, 0.0f);
    if (map.LoadFromFile(ZORVO_CONTENT_DIR "/demo.bmap3d") == 0 || InitPhysX() != 0 || CreatePxScene() != 0) return;
    if (map.CookPhysics(GetPxPhysics(), GetPxCooking(), GetPxScene()) == 0) return;
    physx::PxCapsuleControllerDesc desc;
    desc.radius = kRadius;
    desc.height = 108.864f * kScale - 2.0f * kRadius;
    desc.position = physx::PxExtendedVec3(x, 0.5 * desc.height + kRadius + 0.01 * kScale, z);
    desc.contactOffset = 0.1f * kScale;
    desc.stepOffset = 31.36f * kScale;
    desc.material = GetPxDefaultMaterial();
    desc.callback = GetControllerHitReport();
    controller = CreatePxController(desc);
  }
  ~SDemoWorld() {
    ReleasePxScene();
    ShutdownPhysX();
  }
};

// Runs `frames` frames along +x, then as many back, over and over.
void RunBackAndForth(benchmark::State& state, float z, float slant) {
  SDemoWorld world(7.0f, z);
  if (world.controller == nullptr) {
    state.SkipWithError("the demo map or the controller could not be made");
    return;
  }
  const int frames = 40;
  int frame = 0;
  float fall = 0.0f;
  for (auto _ : state) {
    const float sign = (frame++ / frames) % 2 == 0 ? 1.0f : -1.0f;
    const float dy = fall * kPxStepTime + 0.5f * kGravity * kPxStepTime * kPxStepTime;
    const physx::PxControllerFlags flags =
        world.controller->move(physx::PxVec3(sign * kRunPerFrame, dy, slant * kRunPerFrame), 0.0001f * kScale,
                               kPxStepTime, physx::PxControllerFilters());
    fall = (flags & physx::PxControllerFlag::eCOLLISION_DOWN) != 0 ? 0.0f : fall + kGravity * kPxStepTime;
    benchmark::DoNotOptimize(flags);
  }
}

void BM_ControllerMoveThroughTheDoor(benchmark::State& state) { RunBackAndForth(state, 0.0f, 0.0f); }
BENCHMARK(BM_ControllerMoveThroughTheDoor);

void BM_ControllerMoveSlidingAlongAWall(benchmark::State& state) { RunBackAndForth(state, 3.0f, 0.5f); }
BENCHMARK(BM_ControllerMoveSlidingAlongAWall);

}  // namespace
