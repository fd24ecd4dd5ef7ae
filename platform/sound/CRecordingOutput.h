#pragma once
// An output that plays nothing and remembers what it was told: the gain,
// pitch and placement of every voice and the listener. Voices advance with a
// clock, so a sound that does not loop ends when its length has passed at
// its pitch. The sound system uses it for silent output; tests drive it with
// a manual clock and read the recorded state.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/app/IClock.h"
#include "platform/sound/IAudioOutput.h"
#include "platform/sound/SRecordedBuffer.h"
#include "platform/sound/SRecordedVoice.h"

namespace platform {

class CRecordingOutput : public IAudioOutput {
 public:
  // Null follows the clock in force (GetClock); `clock` is not owned.
  explicit CRecordingOutput(const IClock* clock = nullptr);

  // Test set-up, before Open: 0 drivers stands for a machine without audio;
  // Open grants at most `maxVoices` voices and fails with 0.
  void SetDriverCount(int count) { m_driverCount = count; }
  void SetDriverCaps(uint32_t caps) { m_caps = caps; }
  void SetMaxVoices(int maxVoices) { m_maxVoices = maxVoices; }

  int GetDriverCount() override { return m_driverCount; }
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
  void Update() override { ++m_updates; }

  // What was recorded.
  bool IsOpen() const { return m_open; }
  int GetVoiceCount() const { return static_cast<int>(m_voices.size()); }
  // The voice as of the clock's present time.
  const SRecordedVoice& GetVoice(int voice);
  int GetBufferCount() const { return static_cast<int>(m_buffers.size()); }
  EAudioSpeakerMode GetSpeakerMode() const { return m_speakerMode; }
  const SAudioVector& GetListenerPosition() const { return m_listenerPosition; }
  const SAudioVector& GetListenerForward() const { return m_listenerForward; }
  const SAudioVector& GetListenerUp() const { return m_listenerUp; }
  float GetDopplerFactor() const { return m_dopplerFactor; }
  float GetSpeedOfSound() const { return m_speedOfSound; }
  int GetUpdateCount() const { return m_updates; }

 private:
  SRecordedVoice* Voice(int voice);
  int64_t NowMicros();
  // Adds the frames played since the last settlement.
  void Settle(SRecordedVoice& voice);

  const IClock* m_clock;
  int m_driverCount = 1;
  uint32_t m_caps = 0;
  int m_maxVoices = kAudioMaxChannels;
  EAudioSpeakerMode m_speakerMode = AUDIO_SPEAKERMODE_STEREO;
  bool m_open = false;
  std::vector<SRecordedVoice> m_voices;
  std::map<uint32_t, SRecordedBuffer> m_buffers;
  uint32_t m_nextBuffer = 1;
  int64_t m_lastMicros = 0;
  SAudioVector m_listenerPosition;
  SAudioVector m_listenerVelocity;
  SAudioVector m_listenerForward;
  SAudioVector m_listenerUp;
  float m_dopplerFactor = 1.0f;
  float m_speedOfSound = 343.3f;
  int m_updates = 0;
};

}  // namespace platform
