#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "VoEngine/src/sound/VoSoundSystem.h"
#include "platform/sound/COpenALLoopbackOutput.h"
#include "platform_sound/SineFile.h"

using Engine::CSoundSystem;
using platform::SAudioChannel;

namespace {

// OpenAL starts its device drivers at its first use in the process, even for
// a loopback device; the null driver keeps sound servers out of the tests.
const bool g_nullDriver = setenv("ALSOFT_DRIVERS", "null", 0) == 0;

// Tracked 3D channels get the shared distances (64 and 1920 units); what the
// loopback device renders shows how far each source is.
TEST(SoundLoopbackTest, TrackedSourceNearTheListenerIsLouderThanAFarOneAndPastTheMaximumIsSilent) {
  ASSERT_TRUE(g_nullDriver);
  platform::COpenALLoopbackOutput* output = nullptr;
  CSoundSystem sound([&output] {
    auto made = std::make_unique<platform::COpenALLoopbackOutput>(44100);
    output = made.get();
    return std::unique_ptr<platform::IAudioOutput>(std::move(made));
  });
  ASSERT_EQ(sound.Init(8), 1);
  ASSERT_EQ(CSoundSystem::GetMaxDistance(), 1920.0f);
  float origin[3] = {0.0f, 0.0f, 0.0f}, forward[3] = {1.0f, 0.0f, 0.0f}, up[3] = {0.0f, 0.0f, 1.0f};
  sound.SetListener(origin, forward, up);

  SSineTone sine;
  sine.seconds = 1.0;
  sine.sampleRate = 44100;
  std::vector<unsigned char> wav = MakeSineFile(sine);
  platform::CAudioSound* tone = sound.CreateSound(wav.data(), static_cast<int>(wav.size()), 1);
  ASSERT_NE(tone, nullptr);

  auto levelAt = [&](float distance) {
    SAudioChannel channel = sound.PlaySound(tone, 0, 1, 1, 0, 1);
    float position[3] = {distance, 0.0f, 0.0f};
    // Nothing mixes before the next render, so the first sample is already placed.
    sound.SetChannelPosition(channel, position);
    std::vector<float> mix(4410 * 2);
    EXPECT_TRUE(output->Render(mix.data(), 4410));
    sound.StopChannel(channel);
    std::vector<float> fade(441 * 2);
    output->Render(fade.data(), 441);
    double sum = 0.0;
    for (float sample : mix) sum += static_cast<double>(sample) * sample;
    return std::sqrt(sum / static_cast<double>(mix.size()));
  };
  double near = levelAt(40.0f);
  double far = levelAt(1280.0f);
  double beyond = levelAt(2000.0f);
  EXPECT_GT(near, 0.1);
  EXPECT_NEAR(far / near, 64.0 / 1280.0, 0.01);
  EXPECT_EQ(beyond, 0.0);
  sound.Shutdown();
}

}  // namespace
