#pragma once
// The engine's sound system over the platform sound layer: sounds from bytes
// in memory, 2D and 3D channels, a listener, and a master volume that every
// tracked channel follows. Failures of the sound layer are logged as
// "FMOD error! (code) text" and come back as null or 0; nothing is raised.
// Main thread only.
#include <functional>
#include <map>
#include <memory>

#include "VoEngine/src/core/VoBase.h"
#include "VoEngine/src/sound/VoSoundChannelRecord.h"
#include "platform/sound/CAudioSound.h"
#include "platform/sound/CAudioSystem.h"
#include "platform/sound/IAudioOutput.h"
#include "platform/sound/SAudioChannel.h"

namespace Engine {

class CSoundSystem : public CBase {
  VO_DECLARE_CLASS()

  // Makes the output Init plays through; null means OpenAL's default device.
  using OutputFactory = std::function<std::unique_ptr<platform::IAudioOutput>()>;

  // The oldest sound layer Init accepts.
  static constexpr uint32_t kRequiredVersion = 0x43600;

  explicit CSoundSystem(OutputFactory outputFactory = nullptr);
  // Drops the tracked channels; a sound layer still open is shut down too.
  ~CSoundSystem() override;

  // 1 when the sound layer is ready; 0 after logging why not. Without an
  // audio device the layer runs silent. A channel count below 1 means 1.
  int Init(int maxChannels);
  void Shutdown();

  // A sound decoded from `length` bytes (copied); null for null data, no
  // system or bytes the layer cannot decode.
  platform::CAudioSound* CreateSound(const void* data, int length, int is3D);
  void ReleaseSound(platform::CAudioSound* sound);
  // Seconds; 0 for null, no system or an error.
  float GetSoundLength(platform::CAudioSound* sound);

  // A null channel when it cannot play. A tracked channel starts at its own
  // volume 1.0 times the master volume, with the shared 3D distances.
  platform::SAudioChannel PlaySound(platform::CAudioSound* sound, int paused, int loop, int is3D, int reuse,
                                    int track);
  void StopChannel(platform::SAudioChannel channel);
  void SetChannelVolume(platform::SAudioChannel channel, float volume);
  int IsChannelPlaying(platform::SAudioChannel channel);
  // `position` is three floats; the channel's velocity is zero.
  void SetChannelPosition(platform::SAudioChannel channel, const float* position);
  // Three floats each; nothing unless all three are given.
  void SetListener(const float* position, const float* forward, const float* up);

  // Tracked channels take a new factor on the next Update.
  void SetMasterVolume(float volume) { m_fMasterVolume = volume; }
  float GetMasterVolume() const { return m_fMasterVolume; }

  // Once per engine frame: updates the layer, puts every tracked channel at
  // its own volume times the master volume and forgets those that ended.
  void Update();

  // 31 without a system; otherwise keeps the distances for channels tracked
  // from now on and returns the layer's result for the other three.
  int Set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale, float minDistance,
                    float maxDistance);

  // The distances given to newly tracked channels (process-wide).
  static float GetMinDistance();
  static float GetMaxDistance();

  // Every channel's frequency times the scale (bullet time slows them all);
  // 1 when set, 0 without a system or for a scale not positive and finite.
  int SetFrequencyScale(float scale);
  float GetFrequencyScale() const;
  platform::CAudioSystem* GetAudioSystem() const { return m_pSystem; }
  int GetTrackedChannelCount() const { return static_cast<int>(m_TrackedChannels.size()); }
  bool IsChannelTracked(platform::SAudioChannel channel) const { return m_TrackedChannels.count(channel) != 0; }

 private:
  // Logs a result other than success; true when it was a success.
  static bool Check(int result);

  OutputFactory m_OutputFactory;
  platform::CAudioSystem* m_pSystem = nullptr;
  float m_fMasterVolume = 1.0f;
  std::map<platform::SAudioChannel, SSoundChannelRecord> m_TrackedChannels;
};

}  // namespace Engine
