// Loading a data table of 100,000 rows by 20 columns through the table base,
// against reading the same file's bytes.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "GameSystem/src/tables/CTableBase.h"
#include "tools/lib/CTableWriter.h"
#include "bench/ReadWholeFile.h"

namespace {

constexpr int kRows = 100000;
constexpr int kColumns = 20;

// Columns as the game's tables mix them: ids, names, numbers, fractions and
// a localised text.
const std::string& TableFile() {
  static const std::string path = [] {
    std::string name = "/tmp/zorvo-bench-table-" + std::to_string(getpid()) + ".txt";
    tools::CTableWriter writer;
    std::vector<std::string> cells(kColumns);
    for (int row = 0; row < kRows; ++row) {
      for (int col = 0; col < kColumns; ++col) {
        switch (col % 5) {
          case 0: cells[col] = std::to_string(100000 + row * 7 + col); break;
          case 1: cells[col] = "Item_" + std::to_string(row); break;
          case 2: cells[col] = std::to_string((row * 31 + col) % 1000); break;
          case 3: cells[col] = std::to_string(row % 100) + ".25"; break;
          default: cells[col] = col == 4 ? "突击步枪" : "GunSkin"; break;
        }
      }
      writer.AddRow(cells);
    }
    writer.Write(name);
    std::atexit([] { std::remove(TableFile().c_str()); });
    return name;
  }();
  return path;
}

void BM_ReadTableFile(benchmark::State& state) {
  ReadWholeFileLoop(state, TableFile());
  state.SetItemsProcessed(int64_t(state.iterations()) * kRows);
}
BENCHMARK(BM_ReadTableFile)->Unit(benchmark::kMillisecond);

void BM_LoadTable(benchmark::State& state) {
  const std::string& path = TableFile();
  CTableBase table;
  for (auto _ : state) {
    if (!table.LoadFromFile(path.c_str())) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(table.GetRowCount());
  }
  state.counters["rows"] = table.GetRowCount();
  state.SetItemsProcessed(int64_t(state.iterations()) * kRows);
}
BENCHMARK(BM_LoadTable)->Unit(benchmark::kMillisecond);

}  // namespace
