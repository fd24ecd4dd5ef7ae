// De-scrambling of resource data against a plain memory copy of the same
// size on warm memory, and the stream's whole-file load against reading the
// file's bytes.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "VoEngine/src/core/VoScrambler.h"
#include "VoEngine/src/core/VoStream.h"
#include "bench/ReadWholeFile.h"
#include "tools/lib/CResourceScrambler.h"

namespace {

// 64 x 1,048,576 = 67,108,864 bytes, shared by the benchmarks here so their byte rates compare
// directly.
constexpr size_t kBytes = 64u << 20;

// A linear congruential generator with a fixed seed, so each call yields the same bytes for a
// given size; the unsigned multiply wraps modulo 2^32 by definition.
std::vector<uint8_t> Pattern(size_t size) {
  std::vector<uint8_t> bytes(size);
  uint32_t value = 0x12345678u;
  for (uint8_t& byte : bytes) {
    value = value * 1664525u + 1013904223u;
    // The top byte is taken because the low bits of such a generator repeat quickly: the lowest
    // byte has a period of at most 256.
    byte = static_cast<uint8_t>(value >> 24);
  }
  return bytes;
}

void BM_Memcpy64MB(benchmark::State& state) {
  std::vector<uint8_t> source = Pattern(kBytes);
  // Zero-filling touches the target's pages here, keeping first-touch page faults out of the timed
  // loop.
  std::vector<uint8_t> target(kBytes, 0);
  for (auto _ : state) {
    std::memcpy(target.data(), source.data(), kBytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
BENCHMARK(BM_Memcpy64MB)->Unit(benchmark::kMillisecond);

void BM_Unscramble64MB(benchmark::State& state) {
  std::vector<uint8_t> bytes = Pattern(kBytes);
  for (auto _ : state) {
    // Works in place, so each iteration takes the bytes the previous one left.
    Engine::CScrambler::Unscramble(bytes.data(), kBytes, Engine::CScrambler::kResourceKey);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
BENCHMARK(BM_Unscramble64MB)->Unit(benchmark::kMillisecond);

// A scrambled 64 MB resource file, written once.
const std::string& ResourceFile() {
  static const std::string path = [] {
    // The process id keeps concurrent runs from sharing a file.
    std::string name = "/tmp/zorvo-bench-stream-" + std::to_string(getpid()) + ".bin";
    const std::vector<uint8_t> bytes = Pattern(kBytes);
    tools::CResourceScrambler::WriteScrambledFile(name, bytes.data(), bytes.size());
    std::atexit([] { std::remove(ResourceFile().c_str()); });
    return name;
  }();
  return path;
}

void BM_ReadFile64MB(benchmark::State& state) {
  ReadWholeFileLoop(state, ResourceFile());
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
BENCHMARK(BM_ReadFile64MB)->Unit(benchmark::kMillisecond);

void BM_StreamLoadFile64MB(benchmark::State& state) {
  // Fetched before the loop: the first call generates and writes the file, which must not be
  // timed.
  const std::string& path = ResourceFile();
  for (auto _ : state) {
    // A new stream per iteration, so its construction and destruction are timed with the load.
    Engine::CStream stream;
    if (!stream.LoadFromFile(path.c_str())) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(stream.GetCurrentPointer());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
BENCHMARK(BM_StreamLoadFile64MB)->Unit(benchmark::kMillisecond);

}  // namespace
