/*
 * Decodes a sound held in memory into 16-bit samples with libsndfile, which reads the bytes
 * through a small set of callbacks over a cursor. Decode opens the data, checks channel count and
 * rate, then pulls blocks of floats and converts them with ToSample. Once the sound is open,
 * errors are gathered in one result so that the handle is closed on every path. Channel count and
 * rate are filled in only after full success.
 */
#include "platform/sound/CAudioDecoder.h"

#include <sndfile.h>

#include <cmath>
#include <cstring>
#include <new>
#include <vector>

namespace platform {

namespace {

// libsndfile reads through these callbacks; the bytes stay the caller's.
struct SMemoryFile {
  const unsigned char* data;
  sf_count_t size;
  sf_count_t position;
};

sf_count_t MemoryLength(void* user) { return static_cast<SMemoryFile*>(user)->size; }

// Any base other than the current position or the end counts as the start. A target outside the
// data is refused and leaves the position as it was; the end itself is allowed.
sf_count_t MemorySeek(sf_count_t offset, int whence, void* user) {
  SMemoryFile* file = static_cast<SMemoryFile*>(user);
  sf_count_t base = whence == SEEK_CUR ? file->position : whence == SEEK_END ? file->size : 0;
  sf_count_t target = base + offset;
  if (target < 0 || target > file->size) return -1;
  file->position = target;
  return target;
}

sf_count_t MemoryRead(void* buffer, sf_count_t count, void* user) {
  SMemoryFile* file = static_cast<SMemoryFile*>(user);
  sf_count_t left = file->size - file->position;
  // Cut to what is left, so a read at the end returns 0, which libsndfile takes as the end of the
  // file.
  if (count > left) count = left;
  if (count <= 0) return 0;
  std::memcpy(buffer, file->data + file->position, static_cast<size_t>(count));
  file->position += count;
  return count;
}

sf_count_t MemoryWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t MemoryTell(void* user) { return static_cast<SMemoryFile*>(user)->position; }

int16_t ToSample(float value) {
  // NaN and values past full scale end up at the limits.
  if (!(value > -1.0f)) return -32767;
  if (value >= 1.0f) return 32767;
  return static_cast<int16_t>(std::lrint(value * 32767.0f));
}

}  // namespace

EAudioResult CAudioDecoder::Decode(const void* data, size_t length, SAudioPcm* out) {
  out->samples.clear();
  out->channels = 0;
  out->sampleRate = 0;
  if (data == nullptr || length == 0) return AUDIO_ERR_INVALID_PARAM;

  // libsndfile keeps pointing at this cursor, so it has to live until sf_close.
  SMemoryFile file{static_cast<const unsigned char*>(data), static_cast<sf_count_t>(length), 0};
  SF_VIRTUAL_IO io{MemoryLength, MemorySeek, MemoryRead, MemoryWrite, MemoryTell};
  SF_INFO info;
  // libsndfile expects the format field to be zero when a file is opened for reading.
  std::memset(&info, 0, sizeof(info));
  SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &file);
  if (sound == nullptr) return AUDIO_ERR_FORMAT;

  EAudioResult result = AUDIO_OK;
  if (info.channels < 1 || info.channels > 2 || info.samplerate < 1 || info.samplerate > 384000) {
    result = AUDIO_ERR_FORMAT;
  } else {
    // Read as floats (every format comes back in -1..1) and convert here:
    // libsndfile's own float-to-short path either truncates or scales by
    // the file's peak.
    const sf_count_t chunkFrames = 4096;
    const int64_t channels = info.channels;
    std::vector<float> chunk;
    try {
      chunk.resize(static_cast<size_t>(chunkFrames * channels));
      for (;;) {
        sf_count_t got = sf_readf_float(sound, chunk.data(), chunkFrames);
        if (got <= 0) break;
        size_t used = out->samples.size();
        size_t count = static_cast<size_t>(got * channels);
        // Checked before the vector grows. The limit is 67108864 samples, or 33554432 stereo
        // frames; a sound of exactly that size passes.
        if (static_cast<int64_t>(used + count) > kMaxSamples) {
          result = AUDIO_ERR_MEMORY;
          break;
        }
        out->samples.resize(used + count);
        for (size_t i = 0; i < count; ++i) out->samples[used + i] = ToSample(chunk[i]);
        // A short block marks the end and saves one more read.
        if (got < chunkFrames) break;
      }
    } catch (const std::bad_alloc&) {
      result = AUDIO_ERR_MEMORY;
    }
    if (result == AUDIO_OK && out->samples.empty()) result = AUDIO_ERR_FORMAT;
  }
  sf_close(sound);

  if (result != AUDIO_OK) {
    // clear alone keeps the capacity, so the vector is also asked to give back the memory of a
    // partly decoded sound.
    out->samples.clear();
    out->samples.shrink_to_fit();
    return result;
  }
  out->channels = info.channels;
  out->sampleRate = info.samplerate;
  return AUDIO_OK;
}

}  // namespace platform
