// Cost of the battle's pooled world effects and of a bullet's test against
// the living targets, each against the bare work it wraps:
//   BM_SpawnEffect: CEffectEntitySystem::Spawn of a bullet mark (its pool of
//     five always busy, so every spawn restarts the oldest) against playing
//     the effect directly on a known entity. Counters: allocations per spawn
//     (target 0) and spawn_vs_play (target at most 1.5).
//   BM_HitTestLivingTargets: 1,000 bullets, most of them missing, through
//     100 boxed targets, against a bare slab-test loop over the same boxes.
//     Counters: allocations per bullet and hit_vs_slab (target at most 3).
// Both run over the game system with the built demo content (its actor
// files) and a battle state's scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "Actor/src/living/CLivingObj.h"
#include "Actor/src/world/CActorEffectEntity.h"
#include "Actor/src/world/CEffectEntitySystem.h"
#include "GameSystem/src/system/CGameState.h"
#include "GameSystem/src/system/CGameStateManager.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/system/queries/SceneQueries.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/core/VoMemory.h"
#include "VoEngine/src/render/VoRenderFlowHooks.h"
#include "VoEngine/src/render/VoRenderSystem.h"
#include "VoEngine/src/sound/VoSoundSystemHooks.h"
#include "platform/sound/CRecordingOutput.h"

namespace {

constexpr int kTargets = 100;
constexpr int kBullets = 1000;
// Spawns in each pass whose allocations are counted; the timing comparison later splits the same
// number into ten rounds of 1,000.
constexpr int kSpawns = 10000;

Engine::CRenderSystem* MakeSilentDevice(int) { return new Engine::CRenderSystem(); }

// The battle's monsters, and nothing else of the battle.
class CBenchBattle : public IBattleNeighbours {
 public:
  void UpdateMilitarySupport(float) override {}
  void ClearMilitarySupport() override {}
  void ResetMilitarySupportBattles() override {}
  bool IsBulletTimeOn() override { return false; }
  bool IsTrainingRules() override { return false; }
  int GetRulesState() override { return 0; }
  bool GetLocalPlayerFovX(float*) override { return false; }
  Engine::CCamera3D* GetCurrentSceneCamera() override { return nullptr; }
  CActorBase* GetLocalPlayer() override { return nullptr; }
  void OnPlayerInTriggerArea(int32_t) override {}
  void ClearRuntimeIds() override {}
  void WaitPhysicsResults() override {}
  void AdvancePhysics(float) override {}
  int GetRulesType() override { return -1; }
  const SLevelInfoDesc* GetRulesLevelInfo() override { return nullptr; }
  CRID GetDMLeaderId() override { return kNoCRID; }
  bool HasPlayerManager() override { return false; }
  void GetRemotePlayers(std::vector<CLivingObj*>*) override {}
  void GetAIPlayers(std::vector<CLivingObj*>*) override {}
  CLivingObj* GetPlayerByNetId(int32_t) override { return nullptr; }
  CLivingObj* GetPlayerByUid(int64_t) override { return nullptr; }
  int64_t GetPlayerUid(CLivingObj*) override { return -1; }
  int GetPlayerMoveState(CLivingObj*) override { return 0; }
  int GetPlayerWeaponType(CLivingObj*) override { return -1; }
  bool HasAIManager() override { return true; }
  // Appends to the caller's list and leaves what it already holds, so the caller decides when to
  // clear it.
  void GetMonsters(std::vector<CLivingObj*>* monsters) override {
    monsters->insert(monsters->end(), m_Monsters.begin(), m_Monsters.end());
  }
  int32_t GetMonsterId(CLivingObj*) override { return -1; }
  CLivingObj* GetMonsterOwner(CLivingObj*) override { return nullptr; }
  IAIBrain* CreateRobot() override { return nullptr; }
  void ForgetBattleObject(CLivingObj*) override {}
  bool IsTutorialAimAssistOn() override { return false; }
  void OnRageCombo() override {}
  bool NotifySupportCombo(CLivingObj*, int, bool) override { return false; }
  bool GetLocalPlayerEye(float*, float*) override { return false; }
  bool GetAimPointOnTarget(CLivingObj*, uint32_t, float*) override { return false; }
  EAimPoints GetAimPointsOf(CLivingObj*) override { return kAimPointsNone; }
  void SetAimHitMark(float, float) override {}
  bool ConsumePlayerItem(CLivingObj*, int32_t) override { return false; }
  bool PlayerHasPassiveSkill(CLivingObj*, int) override { return false; }
  void UsePlayerPassiveSkill(CLivingObj*, int, int) override {}
  const SDesignWaypoint* FindNearestWaypoint(const float*, float, const std::vector<const SDesignWaypoint*>&) override {
    return nullptr;
  }
  bool GetRandomWaypointPosition(float*) override { return false; }

  // Not owned: the benchmark that fills this list keeps the targets alive while the battle is in
  // use.
  std::vector<CLivingObj*> m_Monsters;
};

// A monster-like target that is never dead.
class CBenchTarget : public CLivingObj {
 public:
  uint8_t GetType() override { return GAMEOBJ_TYPE_MONSTER; }
};

// The game system over the demo content, its battle state current.
class CBenchWorld {
 public:
  // The order matters: the hooks go in before Init, the content is loaded before the state is
  // created, and the state exists before it is made current, which Scene relies on.
  CBenchWorld() {
    CGameSystemBase::SEngineHooks hooks;
    hooks.render = &m_render;
    hooks.sound = &m_sound;
    m_system.SetEngineHooks(hooks);
    m_system.Init(Engine::HashName("iPhone4"), 1, -1, 0, 0, 959, 639, 0, nullptr);
    m_system.LoadResourceFromPath(ZORVO_CONTENT_DIR);
    m_system.CreateGameState();
    m_system.GetStateManager()->SetCurrentState("GameState");
  }
  // The global pointer refers to a battle on the benchmark's stack. It is cleared here, before the
  // members are destroyed, so the game system's own teardown finds no battle.
  ~CBenchWorld() { g_GameNeighbours.battle = nullptr; }
  // Needs the current state to be a CGameState, as the constructor leaves it; the result of the
  // cast is used without a null check.
  Engine::CSceneManager* Scene() {
    return dynamic_cast<CGameState*>(m_system.GetStateManager()->GetCurrentState())->GetSceneManager();
  }

 private:
  // The game system is given the addresses of both hook objects, so they are declared before it
  // and therefore destroyed after it.
  Engine::CRenderFlowHooks m_render{&MakeSilentDevice};
  Engine::CSoundSystemHooks m_sound{[] { return std::make_unique<platform::CRecordingOutput>(); }};
  CGameSystem m_system;
};

// Mean seconds per call. The index starts from 0 on each use, so repeated rounds replay the same
// inputs, and calls must be above zero because it is the divisor.
template <class Work>
double SecondsPer(int calls, const Work& work) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < calls; ++i) work(i);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / calls;
}

void BM_SpawnEffect(benchmark::State& state) {
  CBenchWorld world;
  CEffectEntitySystem effects;
  effects.Init();
  // Borrowed from the same pool that Spawn draws on, so both timed paths play the same kind of
  // entity. It belongs to the effect system and must not be used after Clear.
  CActorEffectEntity* known = effects.GetPool(4).front();
  const float up[3] = {0.0f, 1.0f, 0.0f};
  auto spawn = [&](int i) { effects.Spawn(4, float(i % 100), 0.0f, float(i % 7), 0.0f, 1.0f, 0.0f); };
  // Uses the same positions and up vector as spawn, so the difference between the two is the cost
  // of choosing and restarting an entity.
  auto play = [&](int i) {
    const float at[3] = {float(i % 100), 0.0f, float(i % 7)};
    known->Play(at, up);
  };
  // Sixteen spawns go round a pool of five three times and once more, so first-use work is done
  // and no entity is still unused when counting starts.
  for (int i = 0; i < 16; ++i) spawn(i);
  int64_t allocations = 0;
  for (auto _ : state) {
    const int64_t before = Engine::GetAllocationCount();
    for (int i = 0; i < kSpawns; ++i) spawn(i);
    allocations += Engine::GetAllocationCount() - before;
  }
  state.counters["allocs_per_spawn"] = benchmark::Counter(double(allocations) / (double(state.iterations()) * kSpawns));
  // Interleaved, so that both see the same machine.
  double spawnTime = 0.0;
  double playTime = 0.0;
  for (int round = 0; round < 10; ++round) {
    // Each round adds a mean per call for both sides over equal numbers of calls, so the ratio of
    // the two sums needs no further scaling.
    spawnTime += SecondsPer(kSpawns / 10, spawn);
    playTime += SecondsPer(kSpawns / 10, play);
  }
  state.counters["spawn_vs_play"] = benchmark::Counter(spawnTime / playTime);
  effects.Clear();
}
BENCHMARK(BM_SpawnEffect)->Unit(benchmark::kMillisecond);

struct SRay {
  float origin[3];
  float direction[3];
};

void BM_HitTestLivingTargets(benchmark::State& state) {
  CBenchWorld world;
  CBenchBattle battle;
  // The targets are declared after the battle and the battle after the world, so they are
  // destroyed in the reverse order and the list never outlives the objects that use it.
  g_GameNeighbours.battle = &battle;
  // Targets on a 10 x 10 grid 200 apart, each a box 40 wide and 120 high.
  std::vector<std::unique_ptr<CBenchTarget>> targets;
  std::vector<float> lows;
  std::vector<float> highs;
  const float one[3] = {1.0f, 1.0f, 1.0f};
  const float zero[3] = {0.0f, 0.0f, 0.0f};
  const float noTurn[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  for (int i = 0; i < kTargets; ++i) {
    auto target = std::make_unique<CBenchTarget>();
    target->AttachToScene(world.Scene(), nullptr);
    // The box is attached to this point by name, so the point is added first.
    target->AddDummyPoint(Engine::HashName("root"), -1, one, zero, noTurn);
    target->AddPhyBox(Engine::HashName("body"), Engine::HashName("root"), 40.0f, 120.0f, 40.0f, 0, 0);
    // Column from the remainder, row from the quotient: target 37 stands at x = 1400, z = 600.
    const float at[3] = {200.0f * float(i % 10), 0.0f, 200.0f * float(i / 10)};
    target->SetPosition(at);
    // The bounds copied below are read only after the target has been placed and updated, so the
    // bare loop tests the boxes where the targets stand.
    target->Update(0.0f);
    const SPhyBox* box = target->GetPhyBox(Engine::HashName("body"));
    lows.insert(lows.end(), box->m_Min, box->m_Min + 3);
    highs.insert(highs.end(), box->m_Max, box->m_Max + 3);
    // The raw pointer stays valid when the unique_ptr moves into the vector, since the target
    // itself does not move.
    battle.m_Monsters.push_back(target.get());
    targets.push_back(std::move(target));
  }
  // Bullets in metres over the grid in scattered directions, most of them
  // above the targets (1.875 m high) or between them.
  std::vector<SRay> rays;
  // A fixed seed gives the same bullets on every run, which keeps results comparable.
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    // Dropping the low 8 bits leaves 24, which a float holds exactly; dividing by 2^24 gives a
    // value from 0 up to but not including 1.
    return float(seed >> 8) / 16777216.0f;
  };
  for (int i = 0; i < kBullets; ++i) {
    // Braced initialisers are evaluated left to right, so the draws have a fixed order. The
    // constant -0.05 slopes each bullet slightly down and keeps the length below from being zero.
    SRay ray{{next() * 30.0f, 1.5f + next() * 3.0f, next() * 30.0f}, {next() - 0.5f, -0.05f, next() - 0.5f}};
    const float length = std::sqrt(ray.direction[0] * ray.direction[0] + ray.direction[1] * ray.direction[1] +
                                   ray.direction[2] * ray.direction[2]);
    for (float& component : ray.direction) component /= length;
    rays.push_back(ray);
  }
  std::vector<SLivingTargetHit> hits;
  // Room for one hit per target, so that the vector need not grow while allocations are counted.
  hits.reserve(kTargets);
  int hitCount = 0;
  auto test = [&](int i) {
    hitCount += HitTestLivingTargets(&hits, rays[size_t(i)].origin, rays[size_t(i)].direction, 10.0f, -1, -1, 0);
  };
  // The bare loop: every box's slab test for the same ray in map units.
  int slabHits = 0;
  auto slab = [&](int i) {
    const SRay& ray = rays[size_t(i)];
    // Only the origin is scaled, by 64 units to the metre. The direction keeps unit length, so
    // entry and exit are distances in map units.
    const float origin[3] = {ray.origin[0] * 64.0f, ray.origin[1] * 64.0f, ray.origin[2] * 64.0f};
    for (int t = 0; t < kTargets; ++t) {
      // The interval starts as the whole float range and each axis narrows it; the box is hit if
      // something remains that is not wholly behind the origin.
      float entry = -3.4028235e38f;
      float exit = 3.4028235e38f;
      bool missed = false;
      for (int a = 0; a < 3 && !missed; ++a) {
        const float d = ray.direction[a];
        const float lo = lows[size_t(3 * t + a)];
        const float hi = highs[size_t(3 * t + a)];
        // Nearly parallel to this pair of faces, where dividing would be useless: the ray can only
        // hit if its origin already lies between them.
        if (d >= -0.001f && d <= 0.001f) {
          missed = origin[a] < lo || origin[a] > hi;
          continue;
        }
        float t1 = (lo - origin[a]) / d;
        float t2 = (hi - origin[a]) / d;
        // A negative direction meets the high face first. With faces at -20 and 20, origin 100 and
        // d = -0.8, the distances 150 and 100 are swapped to 100 and 150.
        if (t1 > t2) std::swap(t1, t2);
        entry = std::max(entry, t1);
        exit = std::min(exit, t2);
        missed = entry > exit || exit < 0.0f;
      }
      slabHits += missed ? 0 : 1;
    }
  };
  // One uncounted pass first, so that allocations made on first use do not show up as a cost per
  // bullet.
  for (int i = 0; i < kBullets; ++i) test(i);
  int64_t allocations = 0;
  for (auto _ : state) {
    const int64_t before = Engine::GetAllocationCount();
    for (int i = 0; i < kBullets; ++i) test(i);
    allocations += Engine::GetAllocationCount() - before;
  }
  state.counters["allocs_per_bullet"] =
      benchmark::Counter(double(allocations) / (double(state.iterations()) * kBullets));
  // The extra 1 stands for the warm-up pass, whose hits are in hitCount too. This must come before
  // the timed rounds below, which add to hitCount again.
  state.counters["hit_share"] = benchmark::Counter(double(hitCount) / double(kBullets * (state.iterations() + 1)));
  double hitTime = 0.0;
  double slabTime = 0.0;
  for (int round = 0; round < 10; ++round) {
    hitTime += SecondsPer(kBullets, test);
    slabTime += SecondsPer(kBullets, slab);
  }
  // The slab count is reported nowhere; using it here keeps the compiler from dropping the loop
  // being timed.
  benchmark::DoNotOptimize(slabHits);
  state.counters["hit_vs_slab"] = benchmark::Counter(hitTime / slabTime);
  // Released while the battle and the scene they are attached to still exist.
  for (auto& target : targets) target->Release();
}
BENCHMARK(BM_HitTestLivingTargets)->Unit(benchmark::kMillisecond);

}  // namespace
