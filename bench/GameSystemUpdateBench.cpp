// Cost of the game system's frame update around the current state: a state
// whose own update swings a thousand weights on springs, driven through the game
// system's Update (with its clock, clamp, time scale, volumes and timing)
// and on its own. Counters: allocations per frame (target 0) and the time
// of a game-system frame against the state's own update (target at most 2).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "GameSystem/src/system/CGameStateBase.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "VoEngine/src/core/VoMemory.h"
#include "VoEngine/src/render/VoRenderFlowHooks.h"
#include "VoEngine/src/render/VoRenderSystem.h"
#include "VoEngine/src/sound/VoSoundSystemHooks.h"
#include "platform/sound/CRecordingOutput.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class CParticleState : public CGameStateBase {
 public:
  CParticleState() : m_Positions(1000, 1.0f), m_Velocities(1000, 0.0f) {}
  const char* GetName() const override { return "GameState"; }
  void Activate() override {}
  void EnterBattle() override {}
  void DestroyBattleObjects() override {}
  void Update(float dt) override {
    // Springs keep their swing, so the values never shrink to denormals.
    for (size_t i = 0; i < m_Positions.size(); ++i) {
      m_Velocities[i] -= 40.0f * m_Positions[i] * dt;
      m_Positions[i] += m_Velocities[i] * dt;
    }
    benchmark::DoNotOptimize(m_Positions.data());
  }

 private:
  std::vector<float> m_Positions;
  std::vector<float> m_Velocities;
};

Engine::CRenderSystem* MakeSilentDevice(int) { return new Engine::CRenderSystem(); }

// A started, running game system without resources, its state current.
class CBenchGame {
 public:
  CBenchGame() {
    CGameSystemBase::SEngineHooks hooks;
    hooks.render = &m_render;
    hooks.sound = &m_sound;
    m_system.SetEngineHooks(hooks);
    m_system.Init(0, 1, -1, 0, 0, 959, 639, 0, nullptr);
    m_system.Start();
    m_system.Resume();
    m_state = new CParticleState();
    m_system.EnterBattleState(m_state);
  }
  CGameSystem& System() { return m_system; }
  CParticleState& State() { return *m_state; }

 private:
  Engine::CRenderFlowHooks m_render{&MakeSilentDevice};
  Engine::CSoundSystemHooks m_sound{[] { return std::make_unique<platform::CRecordingOutput>(); }};
  CGameSystem m_system;
  CParticleState* m_state = nullptr;
};

double SecondsPerCall(int calls, void (*step)(CBenchGame*), CBenchGame* game) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < calls; ++i) step(game);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / calls;
}

void StateOnly(CBenchGame* game) { game->State().Update(kFrame); }
void WholeFrame(CBenchGame* game) { game->System().Update(kFrame); }

void BM_StateUpdate(benchmark::State& state) {
  CBenchGame game;
  for (auto _ : state) game.State().Update(kFrame);
}
BENCHMARK(BM_StateUpdate);

void BM_GameSystemUpdate(benchmark::State& state) {
  CBenchGame game;
  game.System().Update(kFrame);
  const int64_t allocationsBefore = Engine::GetAllocationCount();
  for (auto _ : state) game.System().Update(kFrame);
  const int64_t allocations = Engine::GetAllocationCount() - allocationsBefore;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  // Interleaved, so that both see the same machine.
  double stateTime = 0.0;
  double frameTime = 0.0;
  for (int round = 0; round < 20; ++round) {
    stateTime += SecondsPerCall(200, &StateOnly, &game);
    frameTime += SecondsPerCall(200, &WholeFrame, &game);
  }
  state.counters["frame_vs_state"] = benchmark::Counter(frameTime / stateTime);
}
BENCHMARK(BM_GameSystemUpdate);

}  // namespace
