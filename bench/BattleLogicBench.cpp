// Cost of the battle's logic frame: the game system's update without
// rendering on the depot level (1007, a campaign battle) with 8 fighters
// (the local one and 7 bots, half of them on his team) and 40 monsters of
// the depot waves' melee row, against the target of 1 ms a frame on one
// core. Each frame's work is kept alike: before it (outside the time) the
// fighters' and monsters' hit points go back to full and monsters that died
// anyway are made again, so they keep chasing and hitting. "frame_ms" is the
// update's thread processor time a frame, "x_target" its multiple of 1 ms;
// "fighters" and "monsters" count the living ones at the end, "remade" the
// monsters made again over the timed frames, "fighters_hurt" and
// "monsters_hurt" the hit points they lost a frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/DepotLevelBench.h"
#include "bench/ThreadSeconds.h"

namespace {

constexpr int kBots = 7;
constexpr int kMonsters = 40;
constexpr double kTargetMs = 1.0;
// The monsters find the fighters before the timed frames.
constexpr int kWarmUpFrames = 60;

class CLogicBattle : public CDepotLevelBench {
 public:
  CLogicBattle() {
    if (!IsLoaded()) return;
    AddBotsAndMonsters(kBots, kMonsters);
    Silently([&] {
      for (int i = 0; i < kWarmUpFrames; ++i) Frame();
    });
  }
  // The steadying, then the timed update: its seconds.
  double Frame() {
    m_nMonsters = KeepBattleSteady(kMonsters);
    const double start = ThreadSeconds();
    m_system->Update(kFrame);
    return ThreadSeconds() - start;
  }
  int Monsters() const { return m_nMonsters; }
  int Remade() const { return m_nSpawns; }
  double FightersHurt() const { return m_fFightersHurt; }
  double MonstersHurt() const { return m_fMonstersHurt; }
  int Fighters() {
    std::vector<CLivingObj*> bots;
    m_neighbours.GetAIPlayers(&bots);
    int living = m_pFighter->IsDead() ? 0 : 1;
    for (CLivingObj* bot : bots) living += bot->IsDead() ? 0 : 1;
    return living;
  }

 private:
  int m_nMonsters = 0;
};

void BM_BattleLogicFrame(benchmark::State& state) {
  CLogicBattle battle;
  if (!battle.IsLoaded() || battle.Fighters() != 1 + kBots || battle.Monsters() != kMonsters) {
    state.SkipWithError("the depot battle with its fighters and monsters could not be made");
    return;
  }
  double seconds = 0.0;
  const int remade = battle.Remade();
  const double fightersHurt = battle.FightersHurt();
  const double monstersHurt = battle.MonstersHurt();
  Silently([&] {
    for (auto _ : state) seconds += battle.Frame();
  });
  const double frameMs = seconds / static_cast<double>(state.iterations()) * 1000.0;
  state.counters["frame_ms"] = frameMs;
  state.counters["x_target"] = frameMs / kTargetMs;
  state.counters["fighters"] = battle.Fighters();
  state.counters["monsters"] = battle.Monsters();
  state.counters["remade"] = battle.Remade() - remade;
  const double frames = static_cast<double>(state.iterations());
  state.counters["fighters_hurt"] = (battle.FightersHurt() - fightersHurt) / frames;
  state.counters["monsters_hurt"] = (battle.MonstersHurt() - monstersHurt) / frames;
}

}  // namespace

BENCHMARK(BM_BattleLogicFrame)->Unit(benchmark::kMicrosecond);
