// Cost of the in-battle score chart's frame with 12 players (the fighter
// and 11 bots) in the depot battle through the battle driver, the chart
// open under team rules (a red and a blue list, every row shown) in a
// real-time match, its lists unchanged: the battle's players gathered once,
// both lists compared with the rows shown, and the rows' numbers read
// (`RefreshCharts`, the chart's part of its dialog's frame step). Against,
// in alternating blocks of the same run, a bare loop reading the same 12
// players' statistics records for the four numbers a row shows ("x_read",
// target at most 5). The dialog's whole frame step, with the dialog base's
// part, is timed the same way for information. "allocations" counts the
// heap blocks of a timed frame (every malloc and operator new of the
// program's own code); it must be 0. Times are wall time.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "GameSystem/src/player/SBattleStatistics.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "bench/AlternatingBlocks.h"
#include "bench/CountedMalloc.h"
#include "bench/ShellBench.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "ios/headless/CHeadlessBattle.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/report/CGameUI_Dialog_InBattle_Chart.h"
#include "screens/report/ChartRows.h"
#include "screens/report/ReportScreens.h"

namespace {

constexpr int kBots = 11;
constexpr int kTeamRules = 103;
// Long blocks: the pause between them counts on the chart's side.
constexpr int kBlock = 512;
constexpr float kFrame = 1.0f / 30.0f;

class CChartBattle {
 public:
  static CChartBattle* Get() {
    CChartBattle* battle = MadeOncePerProcess<CChartBattle>([] { return new CChartBattle(); });
    return battle->m_pChart != nullptr ? battle : nullptr;
  }

  ~CChartBattle() {
    m_pBattle.reset();
    ClearScreenBuilders();
    ResetBattleUIState();
  }

  CGameUI_Dialog_InBattle_Chart* Chart() { return m_pChart; }
  const std::vector<CActorPlayer*>& Players() const { return m_Players; }

 private:
  CChartBattle() {
    CHeadlessBattle::SOptions options;
    options.resourceRoot = ZORVO_CONTENT_DIR;
    options.saveFolder = "/tmp/zorvo-bench-save";
    m_pBattle = std::make_unique<CHeadlessBattle>(options);
    std::string error;
    if (!m_pBattle->Start(&error)) return;
    m_pBattle->RunUntil([&] { return m_pBattle->Fighter() != nullptr && m_pBattle->Rules() != nullptr; }, 300);
    if (m_pBattle->AddBots(kBots) != kBots) return;
    RegisterReportScreens();
    // A real-time match: the battle is not paused under the chart.
    m_pBattle->System().SetGameMode(CGameSystem::kModeMultiPlayerVS);
    OpenInBattleChart(CGameSystem::kModeMultiPlayerVS, kTeamRules, 1);
    m_pBattle->RunUntil([&] { return RunningChart() != nullptr; }, 60);
    for (int i = 0; i < 4; ++i) m_pBattle->Step();
    std::vector<CLivingObj*> all;
    GetAllPlayers(&all);
    for (CLivingObj* object : all) {
      if (CActorPlayer* player = ChartPlayerOf(object)) m_Players.push_back(player);
    }
    if (m_Players.size() == kBots + 1) m_pChart = RunningChart();
  }

  static CGameUI_Dialog_InBattle_Chart* RunningChart() {
    cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    if (scene == nullptr || scene->getTag() != CGameUI_Dialog_InBattle_Chart::kSceneTag) return nullptr;
    if (scene->getChildrenCount() == 0) return nullptr;
    return dynamic_cast<CGameUI_Dialog_InBattle_Chart*>(scene->getChildren()->objectAtIndex(0));
  }

  std::unique_ptr<CHeadlessBattle> m_pBattle;
  CGameUI_Dialog_InBattle_Chart* m_pChart = nullptr;
  std::vector<CActorPlayer*> m_Players;
};

// The four numbers of every row, as a bare loop reads them.
int64_t ReadStatistics(const std::vector<CActorPlayer*>& players) {
  int64_t sum = 0;
  for (const CActorPlayer* player : players) {
    const SBattleStatistics& statistics = player->GetStatistics();
    sum += statistics.m_nKills + statistics.m_nDeaths + ChartCoins(statistics) + ChartExperience(statistics);
  }
  return sum;
}

// The chart's step timed against the bare reading loop in alternating
// blocks, with the heap blocks of the timed steps counted.
template <class Step>
void TimeAgainstReading(benchmark::State& state, Step step) {
  CChartBattle* battle = CChartBattle::Get();
  if (battle == nullptr) {
    state.SkipWithError("the depot battle with its chart could not be made");
    return;
  }
  CGameUI_Dialog_InBattle_Chart* chart = battle->Chart();
  const std::vector<CActorPlayer*>& players = battle->Players();
  // The first frames settle what the chart keeps.
  for (int i = 0; i < 8; ++i) chart->UpdateFrame(kFrame);
  CAlternatingBlocks blocks(kBlock);
  uint64_t allocations = 0;
  int64_t read = 0;
  blocks.Start();
  for (auto _ : state) {
    const uint64_t before = g_allocations.load(std::memory_order_relaxed);
    step(chart);
    allocations += g_allocations.load(std::memory_order_relaxed) - before;
    blocks.AfterFrame(state, [&] {
      read += ReadStatistics(players);
      benchmark::DoNotOptimize(read);
    });
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["players"] = static_cast<double>(players.size());
  state.counters["allocations"] = static_cast<double>(allocations) / frames;
  state.counters["step_ns"] = blocks.FrameSeconds() * 1e9;
  state.counters["read_ns"] = blocks.OtherFrameSeconds() * 1e9;
  state.counters["x_read"] = blocks.Ratio();
}

// The chart's own frame: both lists gathered, compared and their numbers read.
void BM_InBattleChartFrame(benchmark::State& state) {
  TimeAgainstReading(state, [](CGameUI_Dialog_InBattle_Chart* chart) { chart->RefreshCharts(); });
}

// The dialog's whole frame step, the dialog base's part (the battle shown
// behind it, the join prompt) included; for information.
void BM_InBattleChartDialogFrame(benchmark::State& state) {
  TimeAgainstReading(state, [](CGameUI_Dialog_InBattle_Chart* chart) { chart->UpdateFrame(kFrame); });
}

BENCHMARK(BM_InBattleChartFrame);
BENCHMARK(BM_InBattleChartDialogFrame);

}  // namespace

ZORVO_BENCH_MAIN_WITH_TEARDOWN();
