#pragma once
// What a recording output keeps of a buffer: enough to know when it ends.
#include <cstdint>

namespace platform {

struct SRecordedBuffer {
  int64_t frames = 0;
  int32_t channels = 0;
  int32_t sampleRate = 0;
};

}  // namespace platform
