#pragma once
// Plugs CSoundSystem into CEngine: install with CEngine::SetSoundHooks before
// CEngine::Init.
#include "VoEngine/src/core/VoEngineHooks.h"
#include "VoEngine/src/sound/VoSoundSystem.h"

namespace Engine {

class CSoundSystemHooks : public IEngineSoundHooks {
 public:
  // Null plays through OpenAL's default device.
  explicit CSoundSystemHooks(CSoundSystem::OutputFactory outputFactory = nullptr);

  CSoundSystem* CreateSoundSystem(int maxChannels) override;
  void UpdateSoundSystem(CSoundSystem* system) override;
  void DestroySoundSystem(CSoundSystem* system) override;

 private:
  CSoundSystem::OutputFactory m_OutputFactory;
};

}  // namespace Engine
