#pragma once
// A sound of an actor that plays in a time window while a mesh of the actor
// is shown or a skill runs.
#include <cstdint>

#include "VoEngine/src/resource/VoTypedResourcePtr.h"
#include "VoEngine/src/sound/VoSound.h"
#include "platform/sound/SAudioChannel.h"

struct SActorSound {
  uint32_t m_uSoundName = 0;
  float m_fBeginTime = 0.0f;
  // Below 0.001: loops until stopped.
  float m_fDuration = 0.0f;
  // The channel's own frequency once it first played.
  float m_fBaseFrequency = 1.0f;
  Engine::CSoundPtr m_Sound;
  // Null while silent.
  platform::SAudioChannel m_Channel;
};
