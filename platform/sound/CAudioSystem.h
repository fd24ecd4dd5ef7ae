#pragma once
// The sound system: sounds decoded from memory, channels that play them in
// 2D or 3D, one listener, and a per-frame update that retires channels whose
// sound has ended. Every call reports an EAudioResult; nothing throws.
//
// 3D channels are attenuated by their distance to the listener: full volume
// up to the channel's minimum distance, then min / (min + rolloff * (d - min)),
// and silent beyond its maximum distance.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/sound/AudioResult.h"
#include "platform/sound/AudioTypes.h"
#include "platform/sound/CAudioSound.h"
#include "platform/sound/IAudioOutput.h"
#include "platform/sound/SAudioChannel.h"
#include "platform/sound/SAudioChannelState.h"
#include "platform/sound/SAudioVector.h"

namespace platform {

class CAudioSystem {
 public:
  explicit CAudioSystem(std::unique_ptr<IAudioOutput> output);
  ~CAudioSystem();
  CAudioSystem(const CAudioSystem&) = delete;
  CAudioSystem& operator=(const CAudioSystem&) = delete;

  // Set-up, before Init.
  EAudioResult GetVersion(uint32_t* version) const;
  EAudioResult GetNumDrivers(int* count);
  EAudioResult GetDriverInfo(int driver, char* name, int nameLength);
  EAudioResult GetDriverCaps(int driver, uint32_t* caps, EAudioSpeakerMode* speakerMode);
  EAudioResult SetOutput(EAudioOutputType type);
  EAudioResult SetSpeakerMode(EAudioSpeakerMode mode);
  EAudioResult SetDSPBufferSize(int bufferLength, int bufferCount);

  // 1 to kAudioMaxChannels channels; the output may grant fewer.
  EAudioResult Init(int maxChannels);
  // Stops every channel, releases every sound and closes the output.
  EAudioResult Close();
  EAudioResult Update();

  // Decodes `length` bytes (copied) into a new sound; `mode` as CAudioSound::SetMode.
  EAudioResult CreateSound(const void* data, size_t length, uint32_t mode, CAudioSound** sound);
  // Stops the channels playing the sound, then frees it.
  EAudioResult ReleaseSound(CAudioSound* sound);
  // Bytes held by decoded sounds, now and at most so far.
  EAudioResult GetMemoryInfo(int64_t* currentBytes, int64_t* peakBytes) const;

  // `channelIndex` is a slot number or an EAudioChannelIndex; with
  // AUDIO_CHANNEL_REUSE `*channel` names the channel to take over.
  // `channel` may be null when the caller does not need the handle.
  EAudioResult PlaySound(int channelIndex, CAudioSound* sound, bool paused, SAudioChannel* channel);

  // Listener 0 only; null arguments keep their current value. Like
  // Set3DSettings it may be called before Init.
  EAudioResult Set3DListenerAttributes(int listener, const SAudioVector* position,
                                       const SAudioVector* velocity, const SAudioVector* forward,
                                       const SAudioVector* up);
  // Doppler scale, world units per metre, and the scale of distance rolloff.
  EAudioResult Set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale);
  // Every channel plays at its own frequency times this scale (1 at start;
  // the playing ones change at once). A scale that is not positive and
  // finite is refused.
  EAudioResult SetPitchScale(float scale);
  float GetPitchScale() const { return m_pitchScale; }

  // Channel calls. A handle whose play ended answers AUDIO_ERR_INVALID_HANDLE,
  // except IsChannelPlaying (false) and StopChannel (nothing to do).
  EAudioResult SetChannelVolume(SAudioChannel channel, float volume);
  EAudioResult GetChannelVolume(SAudioChannel channel, float* volume);
  EAudioResult SetChannelFrequency(SAudioChannel channel, float frequency);
  EAudioResult GetChannelFrequency(SAudioChannel channel, float* frequency);
  EAudioResult SetChannelPaused(SAudioChannel channel, bool paused);
  EAudioResult GetChannelPaused(SAudioChannel channel, bool* paused);
  EAudioResult SetChannel3DAttributes(SAudioChannel channel, const SAudioVector* position,
                                      const SAudioVector* velocity);
  EAudioResult SetChannel3DMinMaxDistance(SAudioChannel channel, float minDistance, float maxDistance);
  EAudioResult GetChannel3DMinMaxDistance(SAudioChannel channel, float* minDistance, float* maxDistance);
  EAudioResult StopChannel(SAudioChannel channel);
  EAudioResult IsChannelPlaying(SAudioChannel channel, bool* playing);
  // The slot the channel plays on, which is also its output voice.
  EAudioResult GetChannelIndex(SAudioChannel channel, int* index);

  IAudioOutput* GetOutput() const { return m_output.get(); }

 private:
  // Looks up a live channel; sets *result (and *ended for a play that is
  // over) and returns null otherwise.
  SAudioChannelState* FindChannel(SAudioChannel channel, EAudioResult* result, bool* ended = nullptr);
  // One field of a live channel into *out.
  template <typename T>
  EAudioResult ReadChannelField(SAudioChannel channel, T SAudioChannelState::*field, T* out);
  int ChooseSlot(int channelIndex, const SAudioChannel* previous);
  void EndChannel(int slot);
  void ApplyGain(int slot);
  float ChannelGain(const SAudioChannelState& state) const;
  void ApplyPitch(int slot);

  std::unique_ptr<IAudioOutput> m_output;
  bool m_initialised = false;
  std::vector<SAudioChannelState> m_channels;
  uint64_t m_lastSerial = 0;
  std::map<CAudioSound*, std::unique_ptr<CAudioSound>> m_sounds;
  int64_t m_soundBytes = 0;
  int64_t m_peakSoundBytes = 0;
  SAudioVector m_listenerPosition;
  SAudioVector m_listenerVelocity;
  SAudioVector m_listenerForward{0.0f, 0.0f, 1.0f};
  SAudioVector m_listenerUp{0.0f, 1.0f, 0.0f};
  float m_dopplerScale = 1.0f;
  float m_distanceFactor = 1.0f;
  float m_rolloffScale = 1.0f;
  float m_pitchScale = 1.0f;
  EAudioSpeakerMode m_speakerMode = AUDIO_SPEAKERMODE_STEREO;
};

}  // namespace platform
