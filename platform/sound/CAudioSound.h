#pragma once
// One decoded sound held by the output as a buffer. Created and released by
// CAudioSystem; the mode (loop, 2D/3D) applies to the channels started after
// it is set.
#include <cstdint>

#include "platform/sound/AudioResult.h"

namespace platform {

class CAudioSound {
 public:
  CAudioSound(uint32_t buffer, int64_t frames, int32_t channels, int32_t sampleRate);

  EAudioResult GetLength(uint32_t* milliseconds) const;
  // Changes only the flags named in `mode`; naming both of a pair is an error.
  EAudioResult SetMode(uint32_t mode);
  EAudioResult GetMode(uint32_t* mode) const;
  // The frequency a channel of this sound starts at.
  EAudioResult GetDefaults(float* frequency) const;

  uint32_t GetBuffer() const { return m_buffer; }
  int64_t GetFrames() const { return m_frames; }
  int32_t GetChannels() const { return m_channels; }
  int32_t GetSampleRate() const { return m_sampleRate; }
  int64_t GetByteSize() const { return m_frames * m_channels * 2; }
  bool IsLooping() const { return m_looping; }
  bool Is3D() const { return m_3d; }

 private:
  uint32_t m_buffer;
  int64_t m_frames;
  int32_t m_channels;
  int32_t m_sampleRate;
  bool m_looping = false;
  bool m_3d = false;
};

}  // namespace platform
