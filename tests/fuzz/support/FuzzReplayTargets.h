#pragma once
// The fuzz targets the replay program holds, each under its own name (the
// table is made by the build from the targets' list).
#include <cstddef>
#include <cstdint>

namespace fuzz {

struct SReplayTarget {
  const char* name;
  int (*testOneInput)(const uint8_t* data, size_t size);
  // Null for a target without one.
  int (*initialize)(int* argc, char*** argv);
};

// Every target, and their number in *count.
const SReplayTarget* ReplayTargets(size_t* count);

}  // namespace fuzz
