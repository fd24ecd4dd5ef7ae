#pragma once
// What the sound system needs of an output: PCM buffers, a fixed set of
// voices (one per channel slot) and a listener. The system works out every
// voice's gain itself (channel volume and distance attenuation), so an
// output only mixes; 3D voices are panned by their position around the
// listener, 2D voices play centred. Positions and directions are
// left-handed: x to the right, y up, z forward.
#include <cstdint>
#include <string>

#include "platform/sound/AudioTypes.h"
#include "platform/sound/SAudioPcm.h"
#include "platform/sound/SAudioVector.h"

namespace platform {

class IAudioOutput {
 public:
  virtual ~IAudioOutput() = default;

  // Devices this output can play on; 0 when there is none usable.
  virtual int GetDriverCount() = 0;
  virtual std::string GetDriverName(int driver) = 0;
  virtual uint32_t GetDriverCaps(int driver) = 0;
  virtual void SetSpeakerMode(EAudioSpeakerMode mode) = 0;

  // Opens the device with up to `voices` voices; returns how many it got
  // (at least 1), or 0 when it could not open.
  virtual int Open(int voices) = 0;
  virtual void Close() = 0;

  // Buffer ids are never 0.
  virtual bool CreateBuffer(const SAudioPcm& pcm, uint32_t* buffer) = 0;
  // Only for buffers no voice is bound to.
  virtual void DeleteBuffer(uint32_t buffer) = 0;

  // Stops the voice and rewinds it onto `buffer`, not yet playing.
  virtual void BindVoice(int voice, uint32_t buffer, bool looping) = 0;
  // Starts a bound voice or resumes a paused one.
  virtual void PlayVoice(int voice) = 0;
  virtual void PauseVoice(int voice) = 0;
  // Stops the voice and unbinds its buffer.
  virtual void StopVoice(int voice) = 0;
  // True once a started voice that does not loop has played to its end.
  virtual bool HasVoiceEnded(int voice) = 0;

  virtual void SetVoiceGain(int voice, float gain) = 0;
  virtual void SetVoicePitch(int voice, float pitch) = 0;
  virtual void SetVoiceSpatial(int voice, bool spatial) = 0;
  virtual void SetVoicePosition(int voice, const SAudioVector& position, const SAudioVector& velocity) = 0;

  virtual void SetListener(const SAudioVector& position, const SAudioVector& velocity,
                           const SAudioVector& forward, const SAudioVector& up) = 0;
  virtual void SetDoppler(float factor, float speedOfSound) = 0;

  // Once per frame.
  virtual void Update() = 0;
};

}  // namespace platform
