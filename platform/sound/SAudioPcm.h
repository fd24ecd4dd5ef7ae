#pragma once
// Decoded sound: interleaved signed 16-bit samples.
#include <cstdint>
#include <vector>

namespace platform {

struct SAudioPcm {
  std::vector<int16_t> samples;
  int32_t channels = 0;    // 1 or 2
  int32_t sampleRate = 0;  // frames per second

  int64_t Frames() const {
    return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0;
  }
};

}  // namespace platform
