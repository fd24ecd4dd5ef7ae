#pragma once
// The sound system's master volume, muted while the application is in the
// background. Installed with SetMasterVolumeControl (GameEntryGlue.h) once
// the engine has a sound system.
class IMasterVolume {
 public:
  virtual ~IMasterVolume() = default;
  virtual float GetMasterVolume() = 0;
  virtual void SetMasterVolume(float volume) = 0;
};
