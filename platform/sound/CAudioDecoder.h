#pragma once
// Turns the bytes of a sound file in memory (WAV, Ogg Vorbis, MP3 and the
// other formats libsndfile reads) into 16-bit samples.
#include <cstddef>
#include <cstdint>

#include "platform/sound/AudioResult.h"
#include "platform/sound/SAudioPcm.h"

namespace platform {

class CAudioDecoder {
 public:
  // Decoded sounds larger than this many samples are refused.
  static constexpr int64_t kMaxSamples = int64_t{1} << 26;

  // AUDIO_ERR_FORMAT for data that is not a sound, has no frames, more than
  // two channels or an unusable rate; `out` is left empty then.
  static EAudioResult Decode(const void* data, size_t length, SAudioPcm* out);
};

}  // namespace platform
