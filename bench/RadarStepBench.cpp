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

#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/queries/SceneQueries.h"
#include "UI/src/hud/CRadMapUI.h"
#include "UI/src/hud/CUIManagerSystem.h"
#include "bench/DepotLevelBench.h"
#include "bench/ThreadSeconds.h"

namespace {

constexpr int kMonsters = 50;
constexpr int kBots = 16;
constexpr float kFrame = 1.0f / 30.0f;

class CRadarBattle : public CDepotLevelBench {
 public:
  CRadarBattle() {
    if (!IsLoaded()) return;
    AddBotsAndMonsters(kBots, kMonsters);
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
