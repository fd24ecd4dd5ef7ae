// Start-up to the first frame: `zorvo --frames 1` (the game system over the
// built content, headless at 960 x 640: the shell launched, the engine and
// the game's resources loaded, one frame presented, then out) against a
// bare SDL window with an OpenGL ES 2.0 context presenting one cleared frame
// (bench/helpers/BareWindow.cpp), both as fresh processes from start to
// exit, in alternating runs of the same benchmark. "x_bare" is the game's
// multiple of the bare window (target at most 1.5).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "bench/AlternatingBlocks.h"

extern char** environ;

namespace {

// Runs the program to its end, its output thrown away; true when it
// exited with status 0.
bool Run(const std::vector<std::string>& words) {
  std::vector<char*> args;
  for (const std::string& word : words) args.push_back(const_cast<char*>(word.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

const std::vector<std::string> kGame = {ZORVO_PROGRAM, "--resources", ZORVO_CONTENT_DIR, "--save-folder",
                                        "/tmp/zorvo-bench-save", "--frames", "1"};
const std::vector<std::string> kBare = {ZORVO_BARE_WINDOW};

void BM_StartUpToFirstFrame(benchmark::State& state) {
  // Once each before timing: the driver's shader cache and the files are warm.
  if (!Run(kGame) || !Run(kBare)) {
    state.SkipWithError("the game or the bare window did not run to its first frame");
    return;
  }
  CAlternatingBlocks blocks(1);
  bool failed = false;
  blocks.Start();
  for (auto _ : state) {
    failed = !Run(kGame) || failed;
    blocks.AfterFrame(state, [&failed] { failed = !Run(kBare) || failed; });
  }
  if (failed) {
    state.SkipWithError("a run did not reach its first frame");
    return;
  }
  if (blocks.Ratio() > 0.0) {
    state.counters["x_bare"] = blocks.Ratio();
    state.counters["bare_ms"] = 1e3 * blocks.OtherFrameSeconds();
  }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
