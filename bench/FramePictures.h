#pragma once
// One frame of each side of a drawing bench, read back and compared: two
// sides that draw different pictures measure different work. A comparison
// that fails marks the benchmark with an error, writes both pictures as PNG
// under /tmp/zorvo-bench-pictures for a look, and makes the program's exit
// status 1, so a short CI run fails too.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/image/CImageEncoder.h"

namespace bench_pictures {

struct SPictureDifference {
  int64_t pixels = 0;
  // Pixels with a channel further apart than the level, and the furthest.
  int64_t differing = 0;
  int largest = 0;
};

inline SPictureDifference ComparePictures(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                                          int level) {
  SPictureDifference result;
  result.pixels = static_cast<int64_t>(std::min(a.size(), b.size()) / 4);
  for (int64_t i = 0; i < result.pixels; ++i) {
    int furthest = 0;
    for (int c = 0; c < 4; ++c) {
      const size_t at = static_cast<size_t>(i) * 4 + static_cast<size_t>(c);
      furthest = std::max(furthest, std::abs(static_cast<int>(a[at]) - static_cast<int>(b[at])));
    }
    result.largest = std::max(result.largest, furthest);
    if (furthest > level) ++result.differing;
  }
  return result;
}

inline bool& RunFailed() {
  static bool s_failed = false;
  return s_failed;
}

// Installed once: the exit status of a run in which a picture differed.
inline void FailRunAtExit() {
  static bool s_installed = false;
  if (s_installed) return;
  s_installed = true;
  std::atexit([] {
    if (RunFailed()) {
      std::fprintf(stderr, "a drawing bench's two sides drew different pictures\n");
      std::fflush(nullptr);
      std::_Exit(1);
    }
  });
}

// True when the two frames (RGBA rows of width x height, bottom first) are
// the same picture: at most `share` of the pixels with a channel more than
// `level` apart. Otherwise the benchmark errs and the run fails.
inline bool CheckSamePicture(benchmark::State& state, const char* what, const std::vector<uint8_t>& a,
                             const std::vector<uint8_t>& b, int width, int height, int level = 8,
                             double share = 0.001) {
  const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  const SPictureDifference difference = ComparePictures(a, b, level);
  const bool sizesMatch = a.size() == bytes && b.size() == bytes && bytes > 0;
  const double differingShare =
      difference.pixels > 0 ? static_cast<double>(difference.differing) / static_cast<double>(difference.pixels) : 1.0;
  state.counters["picture_diff_share"] = differingShare;
  state.counters["picture_diff_max"] = difference.largest;
  if (sizesMatch && differingShare <= share) return true;

  FailRunAtExit();
  RunFailed() = true;
  const std::string folder = "/tmp/zorvo-bench-pictures";
  std::string error;
  ::mkdir(folder.c_str(), 0755);
  const std::string base = folder + "/" + what;
  const std::vector<uint8_t>* pictures[] = {&a, &b};
  const char* suffixes[] = {"-a.png", "-b.png"};
  for (int i = 0; i < 2; ++i) {
    if (pictures[i]->size() != bytes || bytes == 0) continue;
    platform::CImageEncoder::WritePng(base + suffixes[i], width, height, 4, pictures[i]->data(), &error, true);
  }
  char message[256];
  std::snprintf(message, sizeof(message),
                "%s: the two sides draw different pictures (%.4f of the pixels past %d levels, furthest %d; "
                "%s-a.png and -b.png)",
                what, differingShare, level, difference.largest, base.c_str());
  state.SkipWithError(message);
  return false;
}

}  // namespace bench_pictures
