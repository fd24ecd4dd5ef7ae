#pragma once
// Sound files written in memory for the tests: a sine tone encoded by
// libsndfile through its virtual I/O, in any format it can write.
#include <sndfile.h>

#include <cmath>
#include <cstring>
#include <vector>

struct SSineTone {
  int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  double seconds = 0.25;
  int sampleRate = 8000;
  int channels = 1;
  double frequency = 440.0;
  double amplitude = 0.5;
};

// The value the tone has at frame `frame`, on every channel.
inline double SineValue(const SSineTone& tone, long frame) {
  return tone.amplitude * std::sin(2.0 * M_PI * tone.frequency * static_cast<double>(frame) / tone.sampleRate);
}

inline long SineFrames(const SSineTone& tone) { return std::lround(tone.seconds * tone.sampleRate); }

class CMemorySink {
 public:
  static std::vector<unsigned char> Write(const SSineTone& tone) {
    CMemorySink sink;
    SF_VIRTUAL_IO io{Length, Seek, Read, WriteBytes, Tell};
    SF_INFO info;
    std::memset(&info, 0, sizeof(info));
    info.samplerate = tone.sampleRate;
    info.channels = tone.channels;
    info.format = tone.format;
    SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &sink);
    if (file == nullptr) return {};
    long frames = SineFrames(tone);
    std::vector<double> samples(static_cast<size_t>(frames * tone.channels));
    for (long frame = 0; frame < frames; ++frame) {
      for (int c = 0; c < tone.channels; ++c) {
        samples[static_cast<size_t>(frame * tone.channels + c)] = SineValue(tone, frame);
      }
    }
    sf_writef_double(file, samples.data(), frames);
    sf_close(file);
    return sink.m_bytes;
  }

 private:
  static sf_count_t Length(void* user) { return static_cast<sf_count_t>(Self(user)->m_bytes.size()); }
  static sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    CMemorySink* self = Self(user);
    sf_count_t base = whence == SEEK_CUR ? self->m_position
                      : whence == SEEK_END ? static_cast<sf_count_t>(self->m_bytes.size())
                                           : 0;
    if (base + offset < 0) return -1;
    self->m_position = base + offset;
    return self->m_position;
  }
  static sf_count_t Read(void* buffer, sf_count_t count, void* user) {
    CMemorySink* self = Self(user);
    sf_count_t left = static_cast<sf_count_t>(self->m_bytes.size()) - self->m_position;
    if (count > left) count = left;
    if (count <= 0) return 0;
    std::memcpy(buffer, self->m_bytes.data() + self->m_position, static_cast<size_t>(count));
    self->m_position += count;
    return count;
  }
  static sf_count_t WriteBytes(const void* data, sf_count_t count, void* user) {
    CMemorySink* self = Self(user);
    size_t end = static_cast<size_t>(self->m_position + count);
    if (end > self->m_bytes.size()) self->m_bytes.resize(end);
    std::memcpy(self->m_bytes.data() + self->m_position, data, static_cast<size_t>(count));
    self->m_position += count;
    return count;
  }
  static sf_count_t Tell(void* user) { return Self(user)->m_position; }
  static CMemorySink* Self(void* user) { return static_cast<CMemorySink*>(user); }

  std::vector<unsigned char> m_bytes;
  sf_count_t m_position = 0;
};

inline std::vector<unsigned char> MakeSineFile(const SSineTone& tone) { return CMemorySink::Write(tone); }
