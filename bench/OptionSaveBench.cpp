// The option file's save as a slider drag calls it on every value change,
// against a bare write of the same bytes into the same folder, in
// alternating blocks of one run. Counters: microseconds per save and per
// bare write, and their ratio.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "GameSystem/src/saves/CSaveFileSystem.h"
#include "GameSystem/src/saves/ISaveFileHost.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "bench/AlternatingBlocks.h"

namespace {

class CBenchSaveHost : public ISaveFileHost {
 public:
  explicit CBenchSaveHost(std::string folder) : m_sFolder(std::move(folder)) {}
  const char* GetSavePath() const override { return m_sFolder.c_str(); }
  int GetScreenWidth() const override { return 960; }
  int GetScreenHeight() const override { return 640; }
  int GetInstalledLevelDataVersion() const override { return 1; }

 private:
  std::string m_sFolder;
};

std::vector<char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void BareWrite(const std::string& path, const std::vector<char>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

void BM_SaveOptionFileOnSliderDrag(benchmark::State& state) {
  const std::string folder = "/tmp/zorvo-bench-options-" + std::to_string(getpid());
  std::filesystem::create_directories(folder);
  CBenchSaveHost host(folder);
  SGameOption kept = g_GameOption;
  {
    CSaveFileSystem saves(&host, &g_GameOption);
    if (g_GameOption.SaveOptionFile() != 1) state.SkipWithError("the option file was not saved");
    const std::vector<char> bytes = ReadBytes(folder + "/Zorvo_option.bin");
    const std::string barePath = folder + "/bare_option.bin";
    CAlternatingBlocks blocks(16);
    int volume = 0;
    blocks.Start();
    for (auto _ : state) {
      // The drag's value change: a new volume stored, then saved.
      g_GameOption.m_nSoundVolume = volume++ % 101;
      benchmark::DoNotOptimize(g_GameOption.SaveOptionFile());
      blocks.AfterFrame(state, [&] { BareWrite(barePath, bytes); });
    }
    state.counters["save_us"] = blocks.FrameSeconds() * 1e6;
    state.counters["bare_write_us"] = blocks.OtherFrameSeconds() * 1e6;
    state.counters["ratio"] = blocks.Ratio();
  }
  g_GameOption = kept;
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveOptionFileOnSliderDrag)->Unit(benchmark::kMicrosecond)->Iterations(4096);

}  // namespace
