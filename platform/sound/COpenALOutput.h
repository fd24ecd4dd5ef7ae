#pragma once
// Output through OpenAL Soft on the default device (its null device when
// ALSOFT_DRIVERS=null). One OpenAL source per voice; distance attenuation is
// the sound system's, so OpenAL's own distance model is off and it only pans.
#include <AL/al.h>
#include <AL/alc.h>

#include <set>
#include <string>
#include <vector>

#include "platform/sound/IAudioOutput.h"

namespace platform {

class COpenALOutput : public IAudioOutput {
 public:
  COpenALOutput() = default;
  ~COpenALOutput() override;
  COpenALOutput(const COpenALOutput&) = delete;
  COpenALOutput& operator=(const COpenALOutput&) = delete;

  // 1 when the device opens, else 0: a machine that lists a device it cannot
  // open has no usable driver.
  int GetDriverCount() override;
  std::string GetDriverName(int driver) override;
  uint32_t GetDriverCaps(int driver) override;
  void SetSpeakerMode(EAudioSpeakerMode mode) override { m_speakerMode = mode; }
  int Open(int voices) override;
  void Close() override;
  bool CreateBuffer(const SAudioPcm& pcm, uint32_t* buffer) override;
  void DeleteBuffer(uint32_t buffer) override;
  void BindVoice(int voice, uint32_t buffer, bool looping) override;
  void PlayVoice(int voice) override;
  void PauseVoice(int voice) override;
  void StopVoice(int voice) override;
  bool HasVoiceEnded(int voice) override;
  void SetVoiceGain(int voice, float gain) override;
  void SetVoicePitch(int voice, float pitch) override;
  void SetVoiceSpatial(int voice, bool spatial) override;
  void SetVoicePosition(int voice, const SAudioVector& position, const SAudioVector& velocity) override;
  void SetListener(const SAudioVector& position, const SAudioVector& velocity, const SAudioVector& forward,
                   const SAudioVector& up) override;
  void SetDoppler(float factor, float speedOfSound) override;
  void Update() override {}

  // The context attributes of an output of the default device for that
  // many voices (closing 0 included), as a warm-up makes them ahead.
  static std::vector<ALCint> ContextAttributes(int voices);

 protected:
  // Opens the device to play on, or takes the one the process's warm-up
  // opened; null when there is none.
  virtual ALCdevice* OpenDevice();
  // Appends the context attributes the device needs (without the closing 0);
  // false when it cannot play that way.
  virtual bool AddContextAttributes(std::vector<ALCint>* attributes);
  virtual std::string DeviceName();
  ALCdevice* GetDevice() const { return m_device; }
  EAudioSpeakerMode GetSpeakerMode() const { return m_speakerMode; }
  // Makes this output's context the current one; false when it has none.
  bool MakeCurrent();

 private:
  bool EnsureDevice();
  // Destroys the warm-up's context when it was not used.
  void DropWarmContext();
  // The source behind a voice, with the context made current; 0 when none.
  ALuint Source(int voice);

  ALCdevice* m_device = nullptr;
  ALCcontext* m_context = nullptr;
  // Taken from the process's warm-up with its device, until Open uses or
  // drops it.
  ALCcontext* m_warmContext = nullptr;
  std::vector<ALCint> m_warmAttributes;
  std::vector<ALuint> m_sources;
  std::vector<bool> m_spatial;
  std::set<ALuint> m_buffers;
  EAudioSpeakerMode m_speakerMode = AUDIO_SPEAKERMODE_STEREO;
};

}  // namespace platform
