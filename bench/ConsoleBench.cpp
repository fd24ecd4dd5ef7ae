// The game console's line: CConsole::Print of a typical diagnostic line
// into a listener that keeps nothing, against vsnprintf of the same line
// into a stack buffer in the same run (counter "print_vs_vsnprintf",
// target at most 1.5), and a Print nobody listens to (formats nothing).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>

#include "GameSystem/src/system/functions/CConsole.h"

namespace {

// Takes the line and keeps only its first byte.
class CDropListener : public IDebugConsole {
 public:
  void Print(int, const char* text) override { m_cFirst = text[0]; }
  char m_cFirst = 0;
};

__attribute__((format(printf, 1, 2))) int FormatOnStack(const char* format, ...) {
  char line[CConsole::kLineSize];
  va_list args;
  va_start(args, format);
  const int written = std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  benchmark::DoNotOptimize(line);
  return written;
}

void PrintLine(CConsole* console, int i) {
  console->Print(1, "Warning: CDeadObjMng::LogicFrame() ObjType=%d, CRID=%d, hp=%.2f, name=%s\n", 40, 0x3000000 + i,
                 12.5, "zombie_runner");
}

void FormatLine(int i) {
  FormatOnStack("Warning: CDeadObjMng::LogicFrame() ObjType=%d, CRID=%d, hp=%.2f, name=%s\n", 40, 0x3000000 + i, 12.5,
                "zombie_runner");
}

template <typename Step>
double SecondsFor(int calls, Step step) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < calls; ++i) step(i);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_VsnprintfOnStack(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) FormatLine(++i);
}
BENCHMARK(BM_VsnprintfOnStack);

void BM_ConsolePrint(benchmark::State& state) {
  CConsole console;
  CDropListener listener;
  console.SetListener(&listener);
  int i = 0;
  for (auto _ : state) PrintLine(&console, ++i);
  double print = 0.0;
  double raw = 0.0;
  for (int round = 0; round < 10; ++round) {
    print += SecondsFor(2000, [&](int n) { PrintLine(&console, n); });
    raw += SecondsFor(2000, [&](int n) { FormatLine(n); });
  }
  state.counters["print_vs_vsnprintf"] = benchmark::Counter(print / raw);
}
BENCHMARK(BM_ConsolePrint);

void BM_ConsolePrintWithoutListener(benchmark::State& state) {
  CConsole console;
  int i = 0;
  for (auto _ : state) PrintLine(&console, ++i);
}
BENCHMARK(BM_ConsolePrintWithoutListener);

}  // namespace
