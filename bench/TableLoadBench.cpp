// Loading a data table of 100,000 rows by 20 columns through the table base,
// against reading the same file's bytes; and the load with every column
// converted as the game's tables declare theirs (whole ranges of integer,
// float and text columns), timed in alternating blocks against the plain
// read: "x_read" is its multiple of the read.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "GameSystem/src/tables/CTableBase.h"
#include "GameSystem/src/tables/TableLoading.h"
#include "tools/lib/CTableWriter.h"
#include "bench/ReadWholeFile.h"
#include "bench/ThreadSeconds.h"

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

// The columns' kinds as in TableFile, declared the way the game's tables do.
const std::vector<STableColumnRange>& ColumnRanges() {
  static const std::vector<STableColumnRange> ranges = [] {
    std::vector<STableColumnRange> list;
    for (int col = 0; col < kColumns; ++col) {
      const ETableColumnType kinds[5] = {kColumnInt, kColumnString, kColumnInt, kColumnFloat, kColumnString};
      list.push_back({col, col, kinds[col % 5]});
    }
    return list;
  }();
  return ranges;
}

void BM_LoadAndConvertTable(benchmark::State& state) {
  const std::string& path = TableFile();
  CTableBase table;
  double readSeconds = 0.0;
  double loadSeconds = 0.0;
  for (auto _ : state) {
    double start = ThreadSeconds();
    size_t size = 0;
    char* bytes = ReadWholeFile(path, &size);
    if (bytes == nullptr) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(bytes);
    std::free(bytes);
    readSeconds += ThreadSeconds() - start;

    start = ThreadSeconds();
    if (!table.LoadFromFile(path.c_str())) state.SkipWithError("load failed");
    ParseColumnRanges(&table, ColumnRanges().data(), ColumnRanges().size());
    benchmark::DoNotOptimize(table.GetInt(kRows - 1, 0));
    loadSeconds += ThreadSeconds() - start;
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["read_ms"] = readSeconds / iterations * 1000.0;
  state.counters["load_ms"] = loadSeconds / iterations * 1000.0;
  state.counters["x_read"] = readSeconds > 0.0 ? loadSeconds / readSeconds : 0.0;
  state.counters["last_id"] = table.GetInt(kRows - 1, 0);
}
BENCHMARK(BM_LoadAndConvertTable)->Unit(benchmark::kMillisecond);

}  // namespace
