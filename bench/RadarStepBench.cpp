// Cost of one radar step (tags, monster and attacker indicators, the
// turn-to-enemy hint and the warning icons) in the depot battle (level
// 1007) over 16 players (bots, half of them on the local player's team)
// and 50 monsters of the demo melee row asked for, spread over the three
// rooms so that some are seen and some are behind walls. Outside a room the
// bots' runtime ids lie where the AI manager numbers monsters, so those
// monsters are not made: "monsters" counts the ones there are. Against
// the raw baseline in the same run: the visibility ray tests of the same
// objects alone (IsHiddenFromLocalPlayer). "x_rays" is the radar step's
// multiple of the baseline (target at most 1.5). Times are the thread's
// processor time.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "GameSystem/src/player/CActorPlayer.h"
#include "GameSystem/src/player/SPlayerInit.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/system/CGameState.h"
#include "GameSystem/src/system/CGameStateManager.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/SceneQueries.h"
#include "UI/src/CRadMapUI.h"
#include "UI/src/CUIManagerSystem.h"
#include "ai/manager/CAIManager.h"
#include "ai/player/CAIActorPlayer.h"
#include "bench/DepotLevelBench.h"
#include "bench/ThreadSeconds.h"

namespace {

constexpr int32_t kMeleeCompound = 3010;
constexpr int kMonsters = 50;
constexpr int kBots = 16;
constexpr float kMetre = 64.0f;
constexpr float kFrame = 1.0f / 30.0f;

// A point of the depot's rooms (x 1 to 29 m, z -3 to 3 m) for the i-th of n.
void SpreadPoint(int i, int n, float y, float* out) {
  out[0] = (1.0f + 28.0f * static_cast<float>(i) / static_cast<float>(n)) * kMetre;
  out[1] = y;
  out[2] = (static_cast<float>(i % 7) - 3.0f) * kMetre;
}

class CRadarBattle : public CDepotLevelBench {
 public:
  CRadarBattle() {
    if (!IsLoaded()) return;
    CActorPlayer* fighter = m_pFighter;
    auto* state = dynamic_cast<CGameState*>(m_system->GetStateManager()->GetCurrentState());
    if (state == nullptr) return;
    const float y = fighter->GetPositionRef()[1];
    Silently([&] {
      SPlayerInit init;
      const CWebSaveSystem* store = m_system->GetWebSaveSystem();
      if (store == nullptr || state->FillPlayerInit(&init, store->GetMyUid()) != 1) return;
      // The bots first: people's runtime ids are their own.
      init.m_nSessionId = static_cast<int32_t>(GetLocalPSID());
      for (int i = 0; i < kBots; ++i) {
        SpreadPoint(i, kBots, y, init.m_afRevivePosition);
        for (int k = 0; k < 3; ++k) init.m_vStartPoint[k] = init.m_afRevivePosition[k];
        init.m_nUid = 5000 + i;
        CAIActorPlayer* made = m_neighbours.CreateAIPlayer(40 + i, init);
        if (made != nullptr) made->SetTeam(i % 2 == 0 ? fighter->GetTeam() : 3 - fighter->GetTeam());
      }
      for (int i = 0; i < kMonsters; ++i) {
        float point[3];
        SpreadPoint(i, kMonsters, y, point);
        CAIManager::GetSingleton()->CreateMonster(point, 0.0f, kMeleeCompound, GetLocalPSID(), 0, -1);
      }
      for (int i = 0; i < 5; ++i) m_system->Update(kFrame);
    });
    m_registry = std::make_unique<CUIManagerSystem>();
    Silently([&] { m_registry->CreateUI("RadMapUI"); });
    for (const auto& element : m_registry->GetElements()) {
      if (auto* radar = dynamic_cast<CRadMapUI*>(element.get())) m_pRadar = radar;
    }
    m_neighbours.GetMonsters(&m_Objects);
    m_nMonsters = m_Objects.size();
    m_neighbours.GetAIPlayers(&m_Objects);
    m_bReady = m_pRadar != nullptr && m_nMonsters > 0 && m_Objects.size() == m_nMonsters + kBots;
  }
  ~CRadarBattle() { m_registry.reset(); }

  bool IsReady() const { return m_bReady; }
  CRadMapUI* Radar() { return m_pRadar; }
  const std::vector<CLivingObj*>& Objects() const { return m_Objects; }
  size_t Monsters() const { return m_nMonsters; }

 private:
  std::unique_ptr<CUIManagerSystem> m_registry;
  CRadMapUI* m_pRadar = nullptr;
  std::vector<CLivingObj*> m_Objects;
  size_t m_nMonsters = 0;
  bool m_bReady = false;
};

double g_RaySecondsPerStep = 0.0;

void BM_VisibilityRays(benchmark::State& state) {
  CRadarBattle battle;
  if (!battle.IsReady()) {
    state.SkipWithError("the depot battle could not be loaded");
    return;
  }
  int seen = 0;
  const double start = ThreadSeconds();
  for (auto _ : state) {
    seen = 0;
    for (CLivingObj* object : battle.Objects()) seen += IsHiddenFromLocalPlayer(object) ? 0 : 1;
    benchmark::DoNotOptimize(seen);
  }
  g_RaySecondsPerStep = (ThreadSeconds() - start) / static_cast<double>(state.iterations());
  state.counters["objects"] = static_cast<double>(battle.Objects().size());
  state.counters["monsters"] = static_cast<double>(battle.Monsters());
  state.counters["seen"] = seen;
  state.counters["step_us"] = g_RaySecondsPerStep * 1e6;
}

void BM_RadarStep(benchmark::State& state) {
  CRadarBattle battle;
  if (!battle.IsReady()) {
    state.SkipWithError("the depot battle could not be loaded");
    return;
  }
  CRadMapUI* radar = battle.Radar();
  // Every tag and indicator made before the measured steps.
  radar->StepRadar(kFrame);
  const double start = ThreadSeconds();
  for (auto _ : state) radar->StepRadar(kFrame);
  const double perStep = (ThreadSeconds() - start) / static_cast<double>(state.iterations());
  state.counters["tags"] = static_cast<double>(radar->GetTags().size());
  state.counters["indicators"] = static_cast<double>(radar->GetMonsterIndicators().size());
  state.counters["step_us"] = perStep * 1e6;
  if (g_RaySecondsPerStep > 0.0) state.counters["x_rays"] = perStep / g_RaySecondsPerStep;
}

BENCHMARK(BM_VisibilityRays);
BENCHMARK(BM_RadarStep);

}  // namespace
