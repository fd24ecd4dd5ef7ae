/*
 * Passes master volume calls to the engine's sound system, fetched anew each time; without one,
 * reading gives 0 and setting is ignored.
 */
#include "ios/CEngineMasterVolume.h"

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/sound/VoSoundSystem.h"

float CEngineMasterVolume::GetMasterVolume() {
  Engine::CSoundSystem* sound = Engine::GetEngine()->GetSoundSystem();
  return sound ? sound->GetMasterVolume() : 0.0f;
}

void CEngineMasterVolume::SetMasterVolume(float volume) {
  if (Engine::CSoundSystem* sound = Engine::GetEngine()->GetSoundSystem()) sound->SetMasterVolume(volume);
}
