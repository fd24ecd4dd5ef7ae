#include "VoEngine/src/sound/VoSoundSystemHooks.h"

#include <utility>

namespace Engine {

CSoundSystemHooks::CSoundSystemHooks(CSoundSystem::OutputFactory outputFactory)
    : m_OutputFactory(std::move(outputFactory)) {}

CSoundSystem* CSoundSystemHooks::CreateSoundSystem(int maxChannels) {
  CSoundSystem* system = new CSoundSystem(m_OutputFactory);
  // A failed set-up keeps the system: its calls then log and do nothing.
  system->Init(maxChannels);
  return system;
}

void CSoundSystemHooks::UpdateSoundSystem(CSoundSystem* system) {
  if (system != nullptr) system->Update();
}

void CSoundSystemHooks::DestroySoundSystem(CSoundSystem* system) {
  if (system == nullptr) return;
  system->Shutdown();
  delete system;
}

}  // namespace Engine
