#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/sound/CAudioSystem.h"
#include "platform/sound/COpenALOutput.h"
#include "platform/sound/COpenALWarmUp.h"
#include "platform_sound/SineFile.h"

using namespace platform;

namespace {

// OpenAL Soft reads its driver list once, at its first use in the process:
// set it before any test runs so the real device is the null one.
const bool g_nullDriver = setenv("ALSOFT_DRIVERS", "null", 1) == 0;

TEST(OpenALDeviceTest, NullDriverOpensAndPlays) {
  ASSERT_TRUE(g_nullDriver);
  CAudioSystem system(std::make_unique<COpenALOutput>());
  int drivers = 0;
  ASSERT_EQ(system.GetNumDrivers(&drivers), AUDIO_OK);
  ASSERT_EQ(drivers, 1);
  char name[256];
  ASSERT_EQ(system.GetDriverInfo(0, name, sizeof(name)), AUDIO_OK);
  EXPECT_STREQ(name, "No Output");
  ASSERT_EQ(system.Init(32), AUDIO_OK);

  SSineTone tone;
  tone.seconds = 2.0;
  std::vector<unsigned char> wav = MakeSineFile(tone);
  CAudioSound* sound = nullptr;
  ASSERT_EQ(system.CreateSound(wav.data(), wav.size(), AUDIO_3D | AUDIO_LOOP_NORMAL, &sound), AUDIO_OK);
  SAudioChannel channel;
  ASSERT_EQ(system.PlaySound(AUDIO_CHANNEL_FREE, sound, false, &channel), AUDIO_OK);
  SAudioVector where{1.0f, 2.0f, 3.0f};
  EXPECT_EQ(system.SetChannel3DAttributes(channel, &where, nullptr), AUDIO_OK);
  EXPECT_EQ(system.Update(), AUDIO_OK);
  bool playing = false;
  ASSERT_EQ(system.IsChannelPlaying(channel, &playing), AUDIO_OK);
  EXPECT_TRUE(playing);
  EXPECT_EQ(system.ReleaseSound(sound), AUDIO_OK);
  EXPECT_EQ(system.Close(), AUDIO_OK);
}

// The device and context a warm-up made ahead serve the output that opens
// with the same attributes; with others the output makes its own context.
// Either way what is left goes, whichever of the two goes first.
TEST(OpenALDeviceTest, AnOutputTakesTheWarmUpsDeviceAndUsesItsContextWhenMadeAlike) {
  ASSERT_TRUE(g_nullDriver);
  struct SCase {
    int warmVoices;
    int voices;
    bool outputGoesFirst;
  };
  for (const SCase& c : {SCase{8, 8, true}, SCase{8, 4, true}, SCase{8, 8, false}, SCase{8, 4, false}}) {
    SCOPED_TRACE(testing::Message() << c.warmVoices << " warm, " << c.voices << " asked");
    auto warmUp = std::make_unique<COpenALWarmUp>(COpenALOutput::ContextAttributes(c.warmVoices));
    EXPECT_EQ(COpenALWarmUp::Current(), warmUp.get());
    ALCcontext* warm = warmUp->WaitForContext();
    ASSERT_NE(warm, nullptr);
    auto output = std::make_unique<COpenALOutput>();
    ASSERT_EQ(output->Open(c.voices), c.voices);
    ASSERT_NE(alcGetCurrentContext(), nullptr);
    EXPECT_EQ(alcGetCurrentContext() == warm, c.warmVoices == c.voices);
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::vector<ALCint> attributes;
    EXPECT_FALSE(warmUp->Take(&device, &context, &attributes));  // the output has them
    if (c.outputGoesFirst) output.reset();
    warmUp.reset();
    EXPECT_EQ(COpenALWarmUp::Current(), nullptr);
    output.reset();
  }
  // Without one, as ever.
  COpenALOutput output;
  EXPECT_EQ(output.Open(2), 2);
}

}  // namespace
