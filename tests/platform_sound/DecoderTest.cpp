#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>

#include "platform/sound/CAudioDecoder.h"
#include "platform_sound/SineFile.h"

using platform::AUDIO_ERR_FORMAT;
using platform::AUDIO_ERR_INVALID_PARAM;
using platform::AUDIO_OK;
using platform::CAudioDecoder;
using platform::SAudioPcm;

namespace {

struct SDecodeCase {
  const char* name;
  SSineTone tone;
  int tolerance;  // in 16-bit steps, per sample
};

void PrintTo(const SDecodeCase& c, std::ostream* os) { *os << c.name; }

class DecodeTest : public ::testing::TestWithParam<SDecodeCase> {};

TEST_P(DecodeTest, GivesBackTheWrittenTone) {
  const SDecodeCase& c = GetParam();
  std::vector<unsigned char> file = MakeSineFile(c.tone);
  ASSERT_FALSE(file.empty());

  SAudioPcm pcm;
  ASSERT_EQ(CAudioDecoder::Decode(file.data(), file.size(), &pcm), AUDIO_OK);
  EXPECT_EQ(pcm.channels, c.tone.channels);
  EXPECT_EQ(pcm.sampleRate, c.tone.sampleRate);
  ASSERT_EQ(pcm.Frames(), SineFrames(c.tone));
  int worst = 0;
  for (long frame = 0; frame < pcm.Frames(); ++frame) {
    int expected = static_cast<int>(std::lround(SineValue(c.tone, frame) * 32767.0));
    for (int ch = 0; ch < pcm.channels; ++ch) {
      int got = pcm.samples[static_cast<size_t>(frame * pcm.channels + ch)];
      worst = std::max(worst, std::abs(got - expected));
    }
  }
  EXPECT_LE(worst, c.tolerance);
}

// Float data comes back at full scale, not truncated to 0 and 1; Vorbis is
// lossy, so its samples are only close.
INSTANTIATE_TEST_SUITE_P(
    Formats, DecodeTest,
    ::testing::Values(SDecodeCase{"Wav16Mono", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0.25, 8000, 1, 440.0, 0.5}, 2},
                      SDecodeCase{"Wav16Stereo", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0.1, 22050, 2, 1000.0, 0.9}, 2},
                      SDecodeCase{"WavFloat", {SF_FORMAT_WAV | SF_FORMAT_FLOAT, 0.1, 11025, 1, 300.0, 0.5}, 2},
                      SDecodeCase{"OggVorbis", {SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0.5, 44100, 2, 440.0, 0.5}, 800}),
    [](const ::testing::TestParamInfo<SDecodeCase>& info) { return std::string(info.param.name); });

TEST(DecoderTest, RefusesWhatIsNoSound) {
  std::vector<unsigned char> wav = MakeSineFile(SSineTone());
  std::vector<unsigned char> noise(512);
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<unsigned char>(i * 37 + 11);
  SSineTone surround;
  surround.channels = 3;
  std::vector<unsigned char> threeChannels = MakeSineFile(surround);
  ASSERT_FALSE(threeChannels.empty());

  struct {
    const char* name;
    const void* data;
    size_t length;
    int result;
  } cases[] = {
      {"null", nullptr, 100, AUDIO_ERR_INVALID_PARAM},
      {"empty", wav.data(), 0, AUDIO_ERR_INVALID_PARAM},
      {"noise", noise.data(), noise.size(), AUDIO_ERR_FORMAT},
      {"header cut short", wav.data(), 20, AUDIO_ERR_FORMAT},
      {"three channels", threeChannels.data(), threeChannels.size(), AUDIO_ERR_FORMAT},
  };
  for (const auto& c : cases) {
    SAudioPcm pcm;
    pcm.samples.assign(4, 1);
    EXPECT_EQ(CAudioDecoder::Decode(c.data, c.length, &pcm), c.result) << c.name;
    EXPECT_TRUE(pcm.samples.empty()) << c.name;
    EXPECT_EQ(pcm.channels, 0) << c.name;
  }
}

TEST(DecoderTest, TruncatedFileGivesOnlyTheFramesThatArePresent) {
  SSineTone tone;  // 2000 frames of 16-bit mono after a 44-byte header
  std::vector<unsigned char> wav = MakeSineFile(tone);
  ASSERT_EQ(wav.size(), 44u + 2000u * 2u);
  // The header still claims 2000 frames; only 1000 follow it.
  std::vector<unsigned char> cut(wav.begin(), wav.begin() + 44 + 1000 * 2);
  SAudioPcm pcm;
  ASSERT_EQ(CAudioDecoder::Decode(cut.data(), cut.size(), &pcm), AUDIO_OK);
  EXPECT_EQ(pcm.Frames(), 1000);
}

}  // namespace
