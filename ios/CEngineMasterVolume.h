#pragma once
#include "ios/IMasterVolume.h"

// The engine's sound system behind the shell's master-volume control; does
// nothing while the engine has no sound system.
class CEngineMasterVolume : public IMasterVolume {
 public:
  float GetMasterVolume() override;
  void SetMasterVolume(float volume) override;
};
