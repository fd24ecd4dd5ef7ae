#pragma once
// A sound entry of an effect: a sound resource played once as a 3D sound
// at the effect's node while its window is open.
#include <string>

#include "VoEngine/src/resource/VoTypedResourcePtr.h"
#include "platform/sound/SAudioChannel.h"

namespace Engine {

struct SEffectSound {
  std::string m_strName;  // also the sound resource's name; at most 259 characters
  float m_fBeginTime = 0.0f;
  float m_fDurationTime = 0.0f;
  int m_bLoop = 0;
  // Kept and saved; playback is always 3D.
  int m_nSpace = 0;
  float m_fVolume = 1.0f;
  CSoundPtr m_pSound;
  // The play of this window; null when none was started.
  platform::SAudioChannel m_Channel;
};

}  // namespace Engine
