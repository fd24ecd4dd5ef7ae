// One frame of the logo's first-run copy: 100 entries of the built packed
// archive (the game's own pictures, tables, actors and configuration) into
// the resource folders, against a bare loop that reads the same 100 entries
// and writes them to the same files. Target: the frame within 1.2 times
// the bare loop. Reports the worst frame beside the mean.
#include <benchmark/benchmark.h>
#include <zzip/zzip.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "screens/shell/CBundledResourceExtractor.h"

namespace {

const std::string kArchive = std::string(ZORVO_CONTENT_DIR) + "/GameRes.bundle/resource.bar";

struct SBundleBenchFolders {
  SBundleBenchFolders() {
    root = (std::filesystem::temp_directory_path() / "zorvo-bundle-bench").string();
    folders = {root + "/GameUI_res", root + "/Media", root};
    std::filesystem::create_directories(folders.ui);
    std::filesystem::create_directories(folders.engine);
  }
  ~SBundleBenchFolders() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  std::string root;
  CBundledResourceExtractor::SFolders folders;
};

void ReportWorst(benchmark::State& state, double worstSeconds) {
  state.counters["worst_ms"] = worstSeconds * 1000;
  state.counters["entries"] = CBundledResourceExtractor::kEntriesPerStep;
}

void BM_ExtractionFrame(benchmark::State& state) {
  SBundleBenchFolders place;
  CBundledResourceExtractor extractor;
  double worst = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!extractor.Open(kArchive.c_str(), place.folders) || extractor.GetEntryCount() < 100) {
      state.SkipWithError("no packed archive of 100 entries");
      break;
    }
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    const int code = extractor.ExtractStep(CBundledResourceExtractor::kEntriesPerStep, nullptr);
    worst = std::max(worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (code != 0) state.SkipWithError("an entry failed");
  }
  ReportWorst(state, worst);
}
BENCHMARK(BM_ExtractionFrame)->Unit(benchmark::kMillisecond);

// The same entries and files, names and destinations known beforehand.
void BM_BareReadAndWrite(benchmark::State& state) {
  SBundleBenchFolders place;
  CBundledResourceExtractor lister;
  if (!lister.Open(kArchive.c_str(), place.folders) || lister.GetEntryCount() < 100) {
    state.SkipWithError("no packed archive of 100 entries");
    return;
  }
  std::vector<std::pair<std::string, std::string>> work;
  for (size_t i = 0; i < 100; ++i) {
    const std::string& name = lister.GetEntries()[i];
    work.emplace_back(name, CBundledResourceExtractor::GetDestination(name.c_str(), place.folders));
  }
  lister.Close();
  zzip_error_t error = ZZIP_NO_ERROR;
  ZZIP_DIR* archive = zzip_dir_open(kArchive.c_str(), &error);
  std::vector<char> buffer(1 << 20);
  double worst = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (const auto& job : work) {
      ZZIP_FILE* entry = zzip_file_open(archive, job.first.c_str(), 0);
      if (entry == nullptr) continue;
      const zzip_ssize_t got = zzip_file_read(entry, buffer.data(), buffer.size());
      zzip_file_close(entry);
      FILE* file = std::fopen(job.second.c_str(), "wb+");
      if (file == nullptr) continue;
      if (got > 0) std::fwrite(buffer.data(), static_cast<size_t>(got), 1, file);
      std::fclose(file);
    }
    worst = std::max(worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  zzip_dir_close(archive);
  ReportWorst(state, worst);
}
BENCHMARK(BM_BareReadAndWrite)->Unit(benchmark::kMillisecond);

}  // namespace
