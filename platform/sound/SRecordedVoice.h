#pragma once
// The last state a recording output was given for one voice.
#include <cstdint>

#include "platform/sound/SAudioVector.h"

namespace platform {

struct SRecordedVoice {
  uint32_t buffer = 0;  // 0: nothing bound
  bool looping = false;
  bool started = false;  // played since it was bound
  bool playing = false;  // started, not paused, not at its end
  bool spatial = false;
  float gain = 1.0f;
  float pitch = 1.0f;
  SAudioVector position;
  SAudioVector velocity;
  double framesPlayed = 0.0;  // up to `since`
  int64_t since = 0;          // clock time in microseconds of the last settlement
};

}  // namespace platform
