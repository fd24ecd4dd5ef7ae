#pragma once
// What the benches that launch the shell share: its launch options over the
// built content, and one object for all of a process's benches.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ios/SLaunchOptions.h"

// As `zorvo --resources <built content> --save-folder <the benches' own>`.
inline SLaunchOptions BenchLaunchOptions() {
  std::vector<std::string> words = {"zorvo", "--resources", ZORVO_CONTENT_DIR, "--save-folder",
                                    "/tmp/zorvo-bench-save"};
  std::vector<char*> args;
  for (std::string& word : words) args.push_back(&word[0]);
  return SLaunchOptions::Parse(static_cast<int>(args.size()), args.data());
}

// The teardowns of the objects made once per process, latest first.
inline std::vector<void (*)()>& MadeOnceTeardowns() {
  static std::vector<void (*)()> s_teardowns;
  return s_teardowns;
}

// Deletes what MadeOncePerProcess made. Run from main after the benches, not
// at exit: statics first used during a bench are already gone by the time an
// exit handler registered before them runs, and the teardown draws a frame.
inline void TearDownMadeOncePerProcess() {
  std::vector<void (*)()>& teardowns = MadeOnceTeardowns();
  while (!teardowns.empty()) {
    void (*teardown)() = teardowns.back();
    teardowns.pop_back();
    teardown();
  }
}

// Made by `make` on the first call, the same after; deleted by
// TearDownMadeOncePerProcess, before the exit report counts the engine's
// objects. A bench using it has its main from ZORVO_BENCH_MAIN_WITH_TEARDOWN.
template <class T, class Make>
T* MadeOncePerProcess(Make make) {
  static T* s_object = nullptr;
  if (s_object == nullptr) {
    s_object = make();
    MadeOnceTeardowns().push_back([] {
      delete s_object;
      s_object = nullptr;
    });
  }
  return s_object;
}

// Google Benchmark's own main, with the made-once objects torn down after
// the benches.
#define ZORVO_BENCH_MAIN_WITH_TEARDOWN()                                   \
  int main(int argc, char** argv) {                                        \
    benchmark::Initialize(&argc, argv);                                    \
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;      \
    benchmark::RunSpecifiedBenchmarks();                                   \
    TearDownMadeOncePerProcess();                                          \
    benchmark::Shutdown();                                                 \
    return 0;                                                              \
  }                                                                        \
  static_assert(true, "")
