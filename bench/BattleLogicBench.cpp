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
//
// The crowded frame: 320 monsters made round the 8 fighters and pressing on
// them, the controllers' moves made with their sweep shortcuts and without
// them in alternating blocks of frames of the same battle ("frame_ms" and
// "full_sweeps_ms"; "x_full" the first's share of the second); both make the
// same moves, so the battle goes on alike. The crowd's curve: the same
// crowding with 40 to 376 monsters, "ms_per_object" the frame's
// milliseconds per living fighter and monster in the fastest of its blocks
// of frames ("mean_ms_per_object" over all of them), "x_smallest" its
// multiple of the smallest crowd's (run first).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/DepotLevelBench.h"
#include "bench/ThreadSeconds.h"
#include "platform/physics/controller/PxControllerSweep.h"

namespace {

constexpr int kBots = 7;
constexpr int kMonsters = 40;
constexpr int kCrowd = 320;
// With the 8 fighters: 48 living objects.
constexpr int kSmallestCrowd = 40;
constexpr double kTargetMs = 1.0;
// The monsters find the fighters before the timed frames.
constexpr int kWarmUpFrames = 60;

class CLogicBattle : public CDepotLevelBench {
 public:
  explicit CLogicBattle(int monsters = kMonsters, bool gathered = false) : m_nWanted(monsters) {
    if (!IsLoaded()) return;
    m_bGathered = gathered;
    AddBotsAndMonsters(kBots, monsters);
    Silently([&] {
      for (int i = 0; i < kWarmUpFrames; ++i) Frame();
    });
  }
  // The steadying, then the timed update: its seconds.
  double Frame() {
    m_nMonsters = KeepBattleSteady(m_nWanted);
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
  int m_nWanted;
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

void SetFullSweeps(bool full) { physx::PxControllerSweep::setShortcuts(!full); }
// Frames of each side in turn.
constexpr int kBlockFrames = 4;

// Each side's frame in a function of its own, so that an instruction count
// can be taken of one side alone (callgrind's --toggle-collect).
__attribute__((noinline)) double ShortcutFrame(CLogicBattle& battle) {
  SetFullSweeps(false);
  return battle.Frame();
}
__attribute__((noinline)) double FullSweepFrame(CLogicBattle& battle) {
  SetFullSweeps(true);
  return battle.Frame();
}

void BM_CrowdedLogicFrame(benchmark::State& state) {
  CLogicBattle battle(kCrowd, true);
  if (!battle.IsLoaded() || battle.Fighters() != 1 + kBots || battle.Monsters() < kCrowd * 9 / 10) {
    state.SkipWithError("the crowded depot battle could not be made");
    return;
  }
  double seconds[2] = {0.0, 0.0};
  int frames[2] = {0, 0};
  int frame = 0;
  Silently([&] {
    for (auto _ : state) {
      const int full = (frame++ / kBlockFrames) % 2;
      seconds[full] += full == 1 ? FullSweepFrame(battle) : ShortcutFrame(battle);
      ++frames[full];
    }
    SetFullSweeps(false);
  });
  const double ms = frames[0] > 0 ? seconds[0] / frames[0] * 1000.0 : 0.0;
  const double fullMs = frames[1] > 0 ? seconds[1] / frames[1] * 1000.0 : 0.0;
  state.counters["frame_ms"] = ms;
  state.counters["full_sweeps_ms"] = fullMs;
  state.counters["x_full"] = fullMs > 0.0 ? ms / fullMs : 0.0;
  state.counters["fighters"] = battle.Fighters();
  state.counters["monsters"] = battle.Monsters();
}
// Whole blocks of each side, however briefly the benches run.
BENCHMARK(BM_CrowdedLogicFrame)->Iterations(16 * kBlockFrames)->Unit(benchmark::kMicrosecond);

// A curve point's timed frames alone, for callgrind as above.
__attribute__((noinline)) double CurveFrame(CLogicBattle& battle) { return battle.Frame(); }

// A curve point's frames are timed in blocks; the point takes its least
// disturbed block, since a block of a small crowd's frames lasts a few
// milliseconds and one pause of the machine doubles it.
constexpr int kCurveBlockFrames = 10;
constexpr int kCurveBlocks = 8;

void BM_CrowdedLogicCurve(benchmark::State& state) {
  static double smallestMsPerObject = 0.0;
  const int monsters = static_cast<int>(state.range(0));
  CLogicBattle battle(monsters, true);
  if (!battle.IsLoaded() || battle.Fighters() != 1 + kBots || battle.Monsters() < monsters * 9 / 10) {
    state.SkipWithError("the crowded depot battle could not be made");
    return;
  }
  double seconds = 0.0;
  double block = 0.0;
  double fastestBlock = 0.0;
  int frames = 0;
  Silently([&] {
    for (auto _ : state) {
      const double frame = CurveFrame(battle);
      seconds += frame;
      block += frame;
      if (++frames % kCurveBlockFrames == 0) {
        if (fastestBlock == 0.0 || block < fastestBlock) fastestBlock = block;
        block = 0.0;
      }
    }
  });
  const int objects = battle.Fighters() + battle.Monsters();
  const double msPerObject = fastestBlock / kCurveBlockFrames * 1000.0 / objects;
  if (monsters == kSmallestCrowd) smallestMsPerObject = msPerObject;
  state.counters["objects"] = objects;
  state.counters["ms_per_object"] = msPerObject;
  state.counters["mean_ms_per_object"] = seconds / static_cast<double>(state.iterations()) * 1000.0 / objects;
  if (smallestMsPerObject > 0.0) state.counters["x_smallest"] = msPerObject / smallestMsPerObject;
}
BENCHMARK(BM_CrowdedLogicCurve)
    ->Arg(kSmallestCrowd)
    ->Arg(88)
    ->Arg(184)
    ->Arg(376)
    ->Iterations(kCurveBlocks* kCurveBlockFrames)
    ->Unit(benchmark::kMicrosecond);
