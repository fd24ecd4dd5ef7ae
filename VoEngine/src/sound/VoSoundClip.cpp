#include "VoEngine/src/sound/VoSoundClip.h"

#include "VoEngine/src/sound/VoSoundSystem.h"

namespace Engine {

int CSoundClip::Load(CSoundSystem* system, const void* data, int length) {
  if (system == nullptr || data == nullptr || length <= 0) return 0;
  // Loading over a held sound would leak it until the system closes.
  Unload(system);
  m_pSound = system->CreateSound(data, length, 0);
  return m_pSound != nullptr ? 1 : 0;
}

void CSoundClip::Unload(CSoundSystem* system) {
  if (system != nullptr) system->ReleaseSound(m_pSound);
  Reset();
}

}  // namespace Engine
