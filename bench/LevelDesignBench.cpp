// The level design's per-frame and per-script costs. A trigger pass of 500
// active triggers that gate on design actors inside their boxes, over 100
// active design actors none of which is inside, against a raw loop of the
// same 50,000 box tests (counter "pass_vs_raw", target at most 3); and a
// script of trigger setters, fog and an if over a condition script run
// again and again (counter "allocs_per_run", target 0).
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>
#include <vector>

#include "Actor/src/actor/CActorBase.h"
#include "GameSystem/src/design/CLevelDesign.h"
#include "VoEngine/src/core/VoMemory.h"
#include "VoEngine/src/scene/VoSceneManager.h"
#include "tools/lib/CLevelDesignWriter.h"

namespace {

using tools::CLevelDesignWriter;
constexpr int kTriggers = 500;
constexpr int kActors = 100;

// A design whose actors the bench places.
class CBenchDesign : public CGameDesign {
 public:
  // Looks only in the map that `AddActor` fills and ignores the second argument.
  CActorBase* GetDesignActor(int32_t id, int) override { return FindDesignActor(id); }
  void RemoveDesignActor(int32_t id) override { DesignActors().erase(id); }
  // Stores a bare pointer, so the caller keeps ownership; a second actor under the same id
  // replaces the first.
  void AddActor(int32_t id, CActorBase* actor) { DesignActors()[id] = actor; }
};

// Boxes on a grid at y = 0, actors on a grid at y = 100: never inside.
struct SBenchLevel {
  // The triggers go through the writer's bytes and the design's loader, and the actors are added
  // afterwards. The raw loop's copies are taken last, from the loaded design and the placed
  // actors, so both measurements work on the same boxes and positions.
  SBenchLevel() {
    CLevelDesignWriter writer;
    for (int i = 0; i < kTriggers; ++i) {
      CLevelDesignWriter::STrigger trigger;
      trigger.id = i;
      trigger.script = 1;
      // 25 to a row: trigger 37 gets x = 12 * 10 = 120 and z = 1 * 10 = 10. With half extents of 4
      // its box spans x 116 to 124, clear of the next one, which starts at 126.
      trigger.centre[0] = static_cast<float>(i % 25) * 10.0f;
      trigger.centre[2] = static_cast<float>(i / 25) * 10.0f;
      trigger.halfExtent[0] = trigger.halfExtent[1] = trigger.halfExtent[2] = 4.0f;
      trigger.flags = 0x0045;  // active, design actors, enter gates
      writer.AddTrigger(trigger);
    }
    const std::vector<uint8_t> bytes = writer.Write();
    design.LoadFromBytes(bytes.data(), bytes.size());
    for (int i = 0; i < kActors; ++i) {
      auto actor = std::make_unique<CActorBase>(&scene);
      // Ten to a row: actor 37 stands at x = 140, z = 60, right above trigger 164. The actors'
      // grid lies over the boxes' grid, so height alone keeps them outside.
      const float position[3] = {static_cast<float>(i % 10) * 20.0f, 100.0f, static_cast<float>(i / 10) * 20.0f};
      actor->SetPosition(position);
      actor->Activate();
      // The pointer has to be taken before the move below empties `actor`; the object itself stays
      // where it is.
      design.AddActor(i, actor.get());
      actors.push_back(std::move(actor));
    }
    // Copies in a flat vector, so the raw loop pays for no lookup in the design.
    for (int i = 0; i < kTriggers; ++i) boxes.push_back(*design.GetTriggerByIndex(i));
    for (const auto& actor : actors) {
      std::array<float, 3> position;
      actor->WorldPosition(position.data());
      positions.push_back(position);
    }
  }

  // Declared before the actors and so destroyed after them, as each was constructed with its
  // address.
  Engine::CSceneManager scene;
  CBenchDesign design;
  std::vector<std::unique_ptr<CActorBase>> actors;
  std::vector<SDesignTrigger> boxes;
  std::vector<std::array<float, 3>> positions;
};

// The count is 0 for this layout; returning it gives callers a result to keep, so the loop isn't
// optimised away.
int RawBoxTests(const SBenchLevel& level) {
  int inside = 0;
  for (const SDesignTrigger& box : level.boxes) {
    for (const auto& position : level.positions) inside += box.Contains(position.data()) ? 1 : 0;
  }
  return inside;
}

// Mean wall time of a call. The clock is read once around the whole batch, which spreads its own
// cost over `calls`; that must be above zero.
template <typename Step>
double SecondsPerCall(int calls, Step step) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < calls; ++i) step();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / calls;
}

void BM_RawBoxTests(benchmark::State& state) {
  SBenchLevel level;
  for (auto _ : state) benchmark::DoNotOptimize(RawBoxTests(level));
}
BENCHMARK(BM_RawBoxTests);

void BM_TriggerPass(benchmark::State& state) {
  SBenchLevel level;
  // One pass before the count starts, so that what only the first pass allocates isn't charged to
  // the timed ones.
  level.design.Update(0.016f);
  const int64_t allocationsBefore = Engine::GetAllocationCount();
  for (auto _ : state) level.design.Update(0.016f);
  state.counters["allocs_per_pass"] = benchmark::Counter(
      static_cast<double>(Engine::GetAllocationCount() - allocationsBefore) / static_cast<double>(state.iterations()));
  // Measured after the timed loop, so neither the reported time nor the allocation count includes
  // it. Ten rounds alternate 50 passes with 50 raw loops, letting a slow spell of the machine fall
  // on both; with equal call counts the sums divide straight into the ratio.
  double pass = 0.0;
  double raw = 0.0;
  for (int round = 0; round < 10; ++round) {
    pass += SecondsPerCall(50, [&] { level.design.Update(0.016f); });
    raw += SecondsPerCall(50, [&] { benchmark::DoNotOptimize(RawBoxTests(level)); });
  }
  state.counters["pass_vs_raw"] = benchmark::Counter(pass / raw);
}
BENCHMARK(BM_TriggerPass);

void BM_ScriptRun(benchmark::State& state) {
  using W = CLevelDesignWriter;
  W writer;
  // The trigger whose id, 7, the script's setters and the condition pass as their first argument.
  W::STrigger trigger;
  trigger.id = 7;
  writer.AddTrigger(trigger);
  W::CScriptBuilder main(1);
  main.Action(20101, {W::Int(7), W::Int(1)}).Action(20106, {W::Int(7), W::Float(2.0f)});
  main.If(2).Action(20018, {W::Int(255), W::Int(128), W::Int(0)});
  main.Else();
  main.Action(20107, {W::Int(7), W::Int(0x21)});
  main.End();
  main.Action(20105, {W::Int(7), W::Float(1.0f), W::Float(2.0f), W::Float(3.0f)});
  writer.AddScript(main);
  // The condition that `If(2)` above refers to by its script id.
  writer.AddScript(W::CScriptBuilder(2).Action(20100, {W::Int(7)}));
  CLevelDesign design;
  const std::vector<uint8_t> bytes = writer.Write();
  design.LoadFromBytes(bytes.data(), bytes.size());
  // An uncounted first run, for the same reason as the first pass in `BM_TriggerPass`.
  design.RunScriptByID(1, nullptr);
  const int64_t allocationsBefore = Engine::GetAllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(design.RunScriptByID(1, nullptr));
  state.counters["allocs_per_run"] = benchmark::Counter(
      static_cast<double>(Engine::GetAllocationCount() - allocationsBefore) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ScriptRun);

}  // namespace
