#pragma once
// What the sound system knows of one channel slot.
#include <cstdint>

#include "platform/sound/SAudioVector.h"

namespace platform {

class CAudioSound;

struct SAudioChannelState {
  uint64_t serial = 0;  // of the latest play on this slot; 0 before the first
  bool active = false;  // that play has not ended nor been stopped
  bool paused = false;
  bool spatial = false;
  CAudioSound* sound = nullptr;
  float volume = 1.0f;
  float frequency = 0.0f;
  float minDistance = 1.0f;
  float maxDistance = 10000.0f;
  SAudioVector position;
  SAudioVector velocity;
};

}  // namespace platform
