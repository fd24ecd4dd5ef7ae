#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound/CAudioSystem.h"
#include "platform/sound/COpenALLoopbackOutput.h"
#include "platform_sound/SineFile.h"

using namespace platform;

namespace {

constexpr int kRate = 44100;

struct SLevels {
  double left = 0.0;
  double right = 0.0;
};

// Renders through OpenAL's loopback device and measures what came out.
class LoopbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto output = std::make_unique<COpenALLoopbackOutput>(kRate);
    m_output = output.get();
    m_system = std::make_unique<CAudioSystem>(std::move(output));
    ASSERT_EQ(m_system->Init(8), AUDIO_OK);
    SAudioVector origin, forward{0.0f, 0.0f, 1.0f}, up{0.0f, 1.0f, 0.0f};
    ASSERT_EQ(m_system->Set3DListenerAttributes(0, &origin, &origin, &forward, &up), AUDIO_OK);
  }

  CAudioSound* MakeTone(double seconds, uint32_t mode, int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16) {
    SSineTone tone;
    tone.format = format;
    tone.seconds = seconds;
    tone.sampleRate = kRate;
    tone.frequency = 441.0;  // whole periods in every 100 frames
    std::vector<unsigned char> file = MakeSineFile(tone);
    CAudioSound* sound = nullptr;
    EXPECT_EQ(m_system->CreateSound(file.data(), file.size(), mode, &sound), AUDIO_OK);
    return sound;
  }

  // Starts paused so that everything is set before the first sample mixes.
  SAudioChannel Start(CAudioSound* sound, const SAudioVector* position = nullptr, float volume = 1.0f) {
    SAudioChannel channel;
    EXPECT_EQ(m_system->PlaySound(AUDIO_CHANNEL_FREE, sound, true, &channel), AUDIO_OK);
    if (position != nullptr) {
      EXPECT_EQ(m_system->SetChannel3DMinMaxDistance(channel, 64.0f, 1920.0f), AUDIO_OK);
      EXPECT_EQ(m_system->SetChannel3DAttributes(channel, position, nullptr), AUDIO_OK);
    }
    EXPECT_EQ(m_system->SetChannelVolume(channel, volume), AUDIO_OK);
    EXPECT_EQ(m_system->SetChannelPaused(channel, false), AUDIO_OK);
    return channel;
  }

  // Root mean square of each side over `frames` frames.
  SLevels Render(int frames) {
    std::vector<float> mix(static_cast<size_t>(frames) * 2);
    EXPECT_TRUE(m_output->Render(mix.data(), frames));
    SLevels levels;
    for (int i = 0; i < frames; ++i) {
      levels.left += mix[static_cast<size_t>(2 * i)] * mix[static_cast<size_t>(2 * i)];
      levels.right += mix[static_cast<size_t>(2 * i + 1)] * mix[static_cast<size_t>(2 * i + 1)];
    }
    levels.left = std::sqrt(levels.left / frames);
    levels.right = std::sqrt(levels.right / frames);
    return levels;
  }

  // Level of a looping 3D tone alone at `position`.
  double LevelAt(SAudioVector position) {
    SAudioChannel channel = Start(m_tone, &position);
    SLevels levels = Render(4410);
    EXPECT_EQ(m_system->StopChannel(channel), AUDIO_OK);
    Render(441);  // let the stop fade out
    return levels.left + levels.right;
  }

  COpenALLoopbackOutput* m_output = nullptr;
  std::unique_ptr<CAudioSystem> m_system;
  CAudioSound* m_tone = nullptr;
};

TEST_F(LoopbackTest, NearSourceIsLouderThanAFarOneAndPastTheMaximumIsSilent) {
  m_tone = MakeTone(1.0, AUDIO_3D | AUDIO_LOOP_NORMAL);
  double near = LevelAt({0.0f, 0.0f, 32.0f});
  double far = LevelAt({0.0f, 0.0f, 1000.0f});
  double beyond = LevelAt({0.0f, 0.0f, 2500.0f});
  EXPECT_GT(near, 0.1);
  // Inside the minimum distance the tone plays at full volume; at 1000 units
  // it is attenuated to 64 / 1000.
  EXPECT_NEAR(far / near, 64.0 / 1000.0, 0.01);
  EXPECT_EQ(beyond, 0.0);
}

TEST_F(LoopbackTest, SourcesArePannedTowardTheirSide) {
  m_tone = MakeTone(1.0, AUDIO_3D | AUDIO_LOOP_NORMAL);
  struct {
    float x;
    bool louderOnTheRight;
  } cases[] = {{100.0f, true}, {-100.0f, false}};
  for (const auto& c : cases) {
    SAudioVector position{c.x, 0.0f, 0.0f};
    SAudioChannel channel = Start(m_tone, &position);
    SLevels levels = Render(4410);
    m_system->StopChannel(channel);
    Render(441);
    double louder = c.louderOnTheRight ? levels.right : levels.left;
    double quieter = c.louderOnTheRight ? levels.left : levels.right;
    EXPECT_GT(louder, 2.0 * quieter) << c.x;
  }
}

TEST_F(LoopbackTest, TwoDChannelPlaysCentredAtItsVolume) {
  CAudioSound* tone = MakeTone(1.0, AUDIO_2D | AUDIO_LOOP_NORMAL);
  SAudioChannel full = Start(tone);
  SLevels loud = Render(4410);
  m_system->StopChannel(full);
  Render(441);
  SAudioChannel half = Start(tone, nullptr, 0.5f);
  SLevels quiet = Render(4410);
  m_system->StopChannel(half);
  EXPECT_GT(loud.left, 0.1);
  EXPECT_NEAR(loud.left, loud.right, loud.left * 0.01);
  EXPECT_NEAR(quiet.left / loud.left, 0.5, 0.01);
}

TEST_F(LoopbackTest, OneShotEndsOnceItsSamplesHaveBeenRendered) {
  CAudioSound* tone = MakeTone(0.1, AUDIO_2D);  // 4410 frames
  SAudioChannel channel = Start(tone);
  EXPECT_GT(Render(2205).left, 0.1);
  m_system->Update();
  bool playing = false;
  ASSERT_EQ(m_system->IsChannelPlaying(channel, &playing), AUDIO_OK);
  EXPECT_TRUE(playing);
  Render(4410);
  m_system->Update();
  ASSERT_EQ(m_system->IsChannelPlaying(channel, &playing), AUDIO_OK);
  EXPECT_FALSE(playing);
  EXPECT_EQ(Render(441).left, 0.0);
}

TEST_F(LoopbackTest, OggVorbisSoundPlays) {
  CAudioSound* tone = MakeTone(0.5, AUDIO_2D, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
  ASSERT_NE(tone, nullptr);
  uint32_t milliseconds = 0;
  ASSERT_EQ(tone->GetLength(&milliseconds), AUDIO_OK);
  EXPECT_EQ(milliseconds, 500u);
  Start(tone);
  EXPECT_GT(Render(4410).left, 0.1);
}

}  // namespace
