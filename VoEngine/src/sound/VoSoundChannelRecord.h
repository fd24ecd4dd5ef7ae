#pragma once
// A channel the sound system keeps at the master volume.
#include "platform/sound/SAudioChannel.h"

namespace Engine {

struct SSoundChannelRecord {
  float m_fVolume = 1.0f;  // the channel's own volume, before the master factor
  platform::SAudioChannel m_Channel;
};

}  // namespace Engine
