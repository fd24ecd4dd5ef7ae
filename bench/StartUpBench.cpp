// Start-up to the first frame: `zorvo --frames 1` (the game system over the
// built content, headless at 960 x 640: the shell launched, the engine and
// the game's resources loaded, one frame presented, then out) against a
// bare SDL window with an OpenGL ES 2.0 context presenting one cleared frame
// (bench/helpers/BareWindow.cpp), both as fresh processes, in alternating
// runs of the same benchmark. Each is timed from its spawn to the line it
// prints once its first frame is presented ("... first frame presented").
// "x_bare" is the game's multiple of the bare window (target at most 1.5);
// "x_bare_exit" is the same to each process's exit, its shutdown included.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "bench/AlternatingBlocks.h"

extern char** environ;

namespace {

struct SStartUp {
  double firstFrameSeconds = 0.0;
  double exitSeconds = 0.0;
};

// Runs the program to its end, its errors thrown away and its output read
// for the first-frame line; true when the line came and it exited with
// status 0.
bool Run(const std::vector<std::string>& words, SStartUp* times) {
  std::vector<char*> args;
  for (const std::string& word : words) args.push_back(const_cast<char*>(word.c_str()));
  args.push_back(nullptr);
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const double start = CAlternatingBlocks::WallSeconds();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return false;
  }
  static const std::string kLine = "first frame presented\n";
  std::string seen;
  bool told = false;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(out[0], buffer, sizeof(buffer));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    if (told) continue;
    seen.append(buffer, static_cast<size_t>(got));
    if (seen.find(kLine) != std::string::npos) {
      times->firstFrameSeconds = CAlternatingBlocks::WallSeconds() - start;
      told = true;
    }
    // Only the tail can hold the start of the line.
    if (seen.size() > kLine.size()) seen.erase(0, seen.size() - kLine.size());
  }
  close(out[0]);
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  times->exitSeconds = CAlternatingBlocks::WallSeconds() - start;
  return told && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

const std::vector<std::string> kGame = {ZORVO_PROGRAM, "--resources", ZORVO_CONTENT_DIR, "--save-folder",
                                        "/tmp/zorvo-bench-save", "--frames", "1"};
const std::vector<std::string> kBare = {ZORVO_BARE_WINDOW};

void BM_StartUpToFirstFrame(benchmark::State& state) {
  // Once each before timing: the driver's shader cache and the files are warm.
  SStartUp game;
  SStartUp bare;
  if (!Run(kGame, &game) || !Run(kBare, &bare)) {
    state.SkipWithError("the game or the bare window did not run to its first frame");
    return;
  }
  SStartUp gameSum;
  SStartUp bareSum;
  bool failed = false;
  for (auto _ : state) {
    failed = !Run(kGame, &game) || failed;
    failed = !Run(kBare, &bare) || failed;
    state.SetIterationTime(game.firstFrameSeconds);
    gameSum.firstFrameSeconds += game.firstFrameSeconds;
    gameSum.exitSeconds += game.exitSeconds;
    bareSum.firstFrameSeconds += bare.firstFrameSeconds;
    bareSum.exitSeconds += bare.exitSeconds;
  }
  if (failed) {
    state.SkipWithError("a run did not reach its first frame");
    return;
  }
  const double runs = static_cast<double>(state.iterations());
  if (runs > 0 && bareSum.firstFrameSeconds > 0.0 && bareSum.exitSeconds > 0.0) {
    state.counters["x_bare"] = gameSum.firstFrameSeconds / bareSum.firstFrameSeconds;
    state.counters["bare_ms"] = 1e3 * bareSum.firstFrameSeconds / runs;
    state.counters["x_bare_exit"] = gameSum.exitSeconds / bareSum.exitSeconds;
    state.counters["game_exit_ms"] = 1e3 * gameSum.exitSeconds / runs;
    state.counters["bare_exit_ms"] = 1e3 * bareSum.exitSeconds / runs;
  }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
