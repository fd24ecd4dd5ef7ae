/*
 * Drives the sound system against a recording output and a manual clock, so gains, pitches,
 * playing times and lifetimes can be checked without a device. Tests call Init themselves, since
 * several look at the behaviour before it or prepare the output for it. Many turn on the
 * difference between tracked channels, which follow the master volume and shared distances, and
 * untracked ones, which do not. Others compare the exact log text, run the system through the
 * engine's hooks, or scale all frequencies.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoLog.h"
#include "VoEngine/src/sound/VoSoundSystem.h"
#include "VoEngine/src/sound/VoSoundSystemHooks.h"
#include "platform/app/CManualClock.h"
#include "platform/sound/CRecordingOutput.h"
#include "platform_sound/SineFile.h"

using Engine::CSoundSystem;
using platform::CAudioSound;
using platform::SAudioChannel;

namespace {

// A recording output that says when it is destroyed.
class CWatchedOutput : public platform::CRecordingOutput {
 public:
  // The counter belongs to the caller and must outlive the output, because the destructor writes
  // to it.
  CWatchedOutput(const platform::IClock* clock, int* destroyed) : CRecordingOutput(clock), m_destroyed(destroyed) {}
  ~CWatchedOutput() override { ++*m_destroyed; }

 private:
  int* m_destroyed;
};

class SoundSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The engine log only writes once the engine is initialised; no systems
    // are installed on the global engine, so this only switches it on.
    Engine::GetEngine()->Init(-1, 1, 1, 0, 16);
    // The maker runs at each Init and not here, so a test can still change m_driverCount before
    // its first Init.
    m_sound = std::make_unique<CSoundSystem>([this] { return MakeOutput(); });
  }

  std::unique_ptr<platform::IAudioOutput> MakeOutput() {
    auto output = std::make_unique<CWatchedOutput>(&m_clock, &m_outputsDestroyed);
    output->SetDriverCount(m_driverCount);
    // Points at the latest output made. The system owns it, so the pointer goes stale once the
    // system destroys or replaces that output.
    m_output = output.get();
    ++m_outputsMade;
    return output;
  }

  CAudioSound* MakeSound(double seconds, int is3D = 0) {
    SSineTone tone;
    tone.seconds = seconds;
    std::vector<unsigned char> file = MakeSineFile(tone);
    // The file bytes are gone when this returns, so the sound must not need them later.
    return m_sound->CreateSound(file.data(), static_cast<int>(file.size()), is3D);
  }

  // The recorded voice behind a channel.
  const platform::SRecordedVoice& VoiceOf(SAudioChannel channel) {
    // Goes from the channel handle to a voice index and from there to what the output recorded.
    // The handle must still be valid, or the index stays -1.
    int index = -1;
    EXPECT_EQ(m_sound->GetAudioSystem()->GetChannelIndex(channel, &index), platform::AUDIO_OK);
    return m_output->GetVoice(index);
  }
  float GainOf(SAudioChannel channel) { return VoiceOf(channel).gain; }

  // The clock and the counters stand before m_sound, so they still exist when its destruction
  // takes the output down.
  platform::CManualClock m_clock;
  int m_driverCount = 1;
  int m_outputsMade = 0;
  int m_outputsDestroyed = 0;
  CWatchedOutput* m_output = nullptr;
  std::unique_ptr<CSoundSystem> m_sound;
};

TEST_F(SoundSystemTest, InitLogsTheVersionAndDeviceAndIsAKindOfBase) {
  // The capture encloses Init alone, so the comparison covers everything Init logs and nothing
  // else.
  testing::internal::CaptureStdout();
  int result = m_sound->Init(8);
  std::string log = testing::internal::GetCapturedStdout();
  EXPECT_EQ(result, 1);
  EXPECT_EQ(log, "FMod Version: 00044400\nSound Device: No sound\n\n");
  EXPECT_EQ(m_output->GetVoiceCount(), 8);
  EXPECT_EQ(Engine::IsKindOf(m_sound.get(), &CSoundSystem::s_ClassInfo), 1);
  EXPECT_EQ(CSoundSystem::s_ClassInfo.m_uNameHash, Engine::HashName("CSoundSystem"));
}

TEST_F(SoundSystemTest, ChannelCountBelowOneOpensOneChannel) {
  for (int channels : {0, -5}) {
    ASSERT_EQ(m_sound->Init(channels), 1) << channels;
    EXPECT_EQ(m_output->GetVoiceCount(), 1) << channels;
  }
}

TEST_F(SoundSystemTest, WithoutAnAudioDeviceItRunsSilently) {
  // Must be set before Init, which makes the output with this count.
  m_driverCount = 0;
  testing::internal::CaptureStdout();
  int result = m_sound->Init(4);
  std::string log = testing::internal::GetCapturedStdout();
  ASSERT_EQ(result, 1);
  // Without a device the line naming it is missing, but Init still succeeds.
  EXPECT_EQ(log, "FMod Version: 00044400\n");
  // The layer swapped the device's output for its silent one.
  EXPECT_NE(m_sound->GetAudioSystem()->GetOutput(), m_output);
  SAudioChannel channel = m_sound->PlaySound(MakeSound(1.0), 0, 0, 0, 0, 1);
  EXPECT_FALSE(channel.IsNull());
  EXPECT_EQ(m_sound->IsChannelPlaying(channel), 1);
}

struct SVolumeCase {
  float master;
  float own;
  float tracked;  // after the next Update
};

void PrintTo(const SVolumeCase& c, std::ostream* os) { *os << "master " << c.master << ", own " << c.own; }

class MasterVolumeTest : public SoundSystemTest, public ::testing::WithParamInterface<SVolumeCase> {};

TEST_P(MasterVolumeTest, TrackedChannelsTakeOwnTimesMasterOnTheNextUpdate) {
  const SVolumeCase& c = GetParam();
  ASSERT_EQ(m_sound->Init(4), 1);
  CAudioSound* sound = MakeSound(1.0);
  // The third argument makes the sound loop and the last one makes the channel tracked.
  SAudioChannel tracked = m_sound->PlaySound(sound, 0, 1, 0, 0, 1);
  SAudioChannel untracked = m_sound->PlaySound(sound, 0, 1, 0, 0, 0);
  m_sound->SetChannelVolume(tracked, c.own);
  m_sound->SetChannelVolume(untracked, c.own);
  m_sound->SetMasterVolume(c.master);
  EXPECT_FLOAT_EQ(m_sound->GetMasterVolume(), c.master);
  // The master volume only takes effect in Update, so the gain is still the channel's own volume.
  EXPECT_FLOAT_EQ(GainOf(tracked), c.own);  // not before the update

  m_sound->Update();
  EXPECT_FLOAT_EQ(GainOf(tracked), c.tracked);
  EXPECT_FLOAT_EQ(GainOf(untracked), c.own);
  // Setting a tracked channel's volume now applies the factor at once.
  m_sound->SetChannelVolume(tracked, c.own);
  EXPECT_FLOAT_EQ(GainOf(tracked), c.tracked);
}

INSTANTIATE_TEST_SUITE_P(Factors, MasterVolumeTest,
                         ::testing::Values(SVolumeCase{0.5f, 0.8f, 0.4f}, SVolumeCase{0.0f, 0.8f, 0.0f},
                                           SVolumeCase{2.0f, 0.8f, 1.0f}, SVolumeCase{1.0f, 0.3f, 0.3f}));

TEST_F(SoundSystemTest, NewTrackedChannelStartsAtTheMasterVolumeWithTheSharedDistances) {
  ASSERT_EQ(m_sound->Init(4), 1);
  // Set before playing, so a tracked channel has to start at 0.25 without waiting for an Update.
  m_sound->SetMasterVolume(0.25f);
  CAudioSound* sound = MakeSound(1.0, 1);
  SAudioChannel tracked = m_sound->PlaySound(sound, 0, 0, 1, 0, 1);
  SAudioChannel untracked = m_sound->PlaySound(sound, 0, 0, 1, 0, 0);
  EXPECT_FLOAT_EQ(GainOf(tracked), 0.25f);
  EXPECT_FLOAT_EQ(GainOf(untracked), 1.0f);
  float minDistance = 0.0f, maxDistance = 0.0f;
  m_sound->GetAudioSystem()->GetChannel3DMinMaxDistance(tracked, &minDistance, &maxDistance);
  EXPECT_EQ(minDistance, 64.0f);
  EXPECT_EQ(maxDistance, 1920.0f);
  m_sound->GetAudioSystem()->GetChannel3DMinMaxDistance(untracked, &minDistance, &maxDistance);
  // An untracked channel keeps the distances 1 and 10000 in place of the shared 64 and 1920.
  EXPECT_EQ(minDistance, 1.0f);
  EXPECT_EQ(maxDistance, 10000.0f);
}

TEST_F(SoundSystemTest, FinishedOneShotLeavesTheTrackedSet) {
  ASSERT_EQ(m_sound->Init(4), 1);
  SAudioChannel oneShot = m_sound->PlaySound(MakeSound(1.0), 0, 0, 0, 0, 1);
  SAudioChannel looping = m_sound->PlaySound(MakeSound(1.0), 0, 1, 0, 0, 1);
  SAudioChannel stopped = m_sound->PlaySound(MakeSound(1.0), 0, 1, 0, 0, 1);
  EXPECT_EQ(m_sound->GetTrackedChannelCount(), 3);
  // Stopping takes the channel out of the tracked set at once, with no Update needed.
  m_sound->StopChannel(stopped);
  EXPECT_FALSE(m_sound->IsChannelTracked(stopped));
  EXPECT_EQ(m_sound->IsChannelPlaying(stopped), 0);

  // At 0.9 seconds the one-second sound is still playing; the next step brings it to 1.1. The
  // Update after that drops the finished channel.
  m_clock.AdvanceSeconds(0.9);
  m_sound->Update();
  EXPECT_TRUE(m_sound->IsChannelTracked(oneShot));
  m_clock.AdvanceSeconds(0.2);
  m_sound->Update();
  EXPECT_FALSE(m_sound->IsChannelTracked(oneShot));
  EXPECT_TRUE(m_sound->IsChannelTracked(looping));
  // Three were tracked; one was stopped and one ran out, which leaves the looping one.
  EXPECT_EQ(m_sound->GetTrackedChannelCount(), 1);
  EXPECT_EQ(m_sound->IsChannelPlaying(oneShot), 0);

  m_sound->Shutdown();
  EXPECT_EQ(m_sound->GetTrackedChannelCount(), 0);
  EXPECT_EQ(m_sound->GetAudioSystem(), nullptr);
}

TEST_F(SoundSystemTest, ChannelVolumeIsClampedToOneAndZero) {
  ASSERT_EQ(m_sound->Init(4), 1);
  SAudioChannel channel = m_sound->PlaySound(MakeSound(1.0), 0, 0, 0, 0, 0);
  // Volumes outside 0 to 1 are pulled to the nearer end, and those inside pass unchanged.
  struct {
    float volume;
    float gain;
  } cases[] = {{1.5f, 1.0f}, {-1.0f, 0.0f}, {0.6f, 0.6f}};
  for (const auto& c : cases) {
    m_sound->SetChannelVolume(channel, c.volume);
    EXPECT_FLOAT_EQ(GainOf(channel), c.gain) << c.volume;
  }
}

TEST_F(SoundSystemTest, ThreeDSettingsWithoutASystemAnswer31AndKeepTheDistances) {
  // Before Init the call answers 31 and must not store the 10 and 20 it was given.
  EXPECT_EQ(m_sound->Set3DSettings(1.0f, 1.0f, 1.0f, 10.0f, 20.0f), 31);
  EXPECT_EQ(CSoundSystem::GetMinDistance(), 64.0f);
  EXPECT_EQ(CSoundSystem::GetMaxDistance(), 1920.0f);

  ASSERT_EQ(m_sound->Init(4), 1);
  EXPECT_EQ(m_sound->Set3DSettings(1.0f, 64.0f, 0.5f, 100.0f, 1000.0f), 0);
  SAudioChannel channel = m_sound->PlaySound(MakeSound(1.0, 1), 0, 0, 1, 0, 1);
  float minDistance = 0.0f, maxDistance = 0.0f;
  // Read while the new distances are in force; the comparison can wait until they are put back.
  m_sound->GetAudioSystem()->GetChannel3DMinMaxDistance(channel, &minDistance, &maxDistance);
  // The second argument scales the speed of sound: 343.3 * 64 is about 21971 units a second.
  EXPECT_FLOAT_EQ(m_output->GetSpeedOfSound(), 343.3f * 64.0f);
  // The distances are shared by the whole program: put them back.
  EXPECT_EQ(m_sound->Set3DSettings(1.0f, 1.0f, 1.0f, 64.0f, 1920.0f), 0);
  EXPECT_EQ(minDistance, 100.0f);
  EXPECT_EQ(maxDistance, 1000.0f);
}

TEST_F(SoundSystemTest, SoundLengthIsInSeconds) {
  EXPECT_EQ(m_sound->GetSoundLength(nullptr), 0.0f);
  ASSERT_EQ(m_sound->Init(4), 1);
  EXPECT_FLOAT_EQ(m_sound->GetSoundLength(MakeSound(2.5)), 2.5f);
}

TEST_F(SoundSystemTest, NullArgumentsAndAMissingSystemDoNothing) {
  unsigned char byte = 0;
  float where[3] = {1.0f, 2.0f, 3.0f};
  EXPECT_EQ(m_sound->CreateSound(&byte, 1, 0), nullptr);
  // The pointer is not null but leads to no sound, so without a system the call must return before
  // it reads through it.
  EXPECT_TRUE(m_sound->PlaySound(reinterpret_cast<CAudioSound*>(&byte), 0, 0, 0, 0, 1).IsNull());
  EXPECT_EQ(m_sound->IsChannelPlaying(SAudioChannel{4097}), 0);
  m_sound->SetListener(where, where, where);
  m_sound->Update();

  ASSERT_EQ(m_sound->Init(4), 1);
  EXPECT_EQ(m_sound->CreateSound(nullptr, 100, 0), nullptr);
  EXPECT_TRUE(m_sound->PlaySound(nullptr, 0, 0, 0, 0, 1).IsNull());
  // No voice may have a buffer, which shows that the null sound did not start anything.
  for (int voice = 0; voice < m_output->GetVoiceCount(); ++voice) {
    EXPECT_EQ(m_output->GetVoice(voice).buffer, 0u);
  }
  EXPECT_EQ(m_sound->GetTrackedChannelCount(), 0);
  // One null vector discards the whole call, so the valid position is not taken either and x stays
  // 0.
  m_sound->SetListener(where, nullptr, where);
  EXPECT_FLOAT_EQ(m_output->GetListenerPosition().x, 0.0f);
  m_sound->SetListener(where, where, where);
  EXPECT_FLOAT_EQ(m_output->GetListenerPosition().x, 1.0f);
}

TEST_F(SoundSystemTest, LayerFailuresAreLoggedAndComeBackEmpty) {
  ASSERT_EQ(m_sound->Init(4), 1);
  unsigned char noise[64] = {1, 2, 3, 4, 5};
  testing::internal::CaptureStdout();
  EXPECT_EQ(m_sound->CreateSound(noise, sizeof(noise), 0), nullptr);
  // A negative length never reaches the decoder as a huge size.
  EXPECT_EQ(m_sound->CreateSound(noise, -1, 0), nullptr);
  // Half a second at 8000 frames of 2 bytes takes 8000 bytes, the figure logged when a sound is
  // created.
  CAudioSound* sound = MakeSound(0.5);
  SAudioChannel channel = m_sound->PlaySound(sound, 0, 0, 0, 0, 0);
  float where[3] = {1.0f, 0.0f, 0.0f};
  m_sound->SetChannelPosition(channel, where);  // a 2D channel has no position
  std::string log = testing::internal::GetCapturedStdout();
  // One line for each call in order: the noise, the negative length, the sound that worked and the
  // position on a 2D channel. Playing the sound logs nothing.
  EXPECT_EQ(log,
            "FMOD error! (3) The data is not a sound format this system can decode.\n"
            "FMOD error! (1) An argument was null or out of range.\n"
            "FMOD MemUsed = 8000\n"
            "FMOD error! (6) This call needs a 3D channel.\n");
}

TEST_F(SoundSystemTest, ReInitAndDestructionReleaseTheLayer) {
  ASSERT_EQ(m_sound->Init(4), 1);
  m_sound->PlaySound(MakeSound(1.0), 0, 1, 0, 0, 1);
  // A second Init replaces the running layer: a new output is made, the old one is destroyed and
  // the tracked set starts empty.
  ASSERT_EQ(m_sound->Init(4), 1);
  EXPECT_EQ(m_outputsMade, 2);
  EXPECT_EQ(m_outputsDestroyed, 1);
  EXPECT_EQ(m_sound->GetTrackedChannelCount(), 0);
  m_sound.reset();
  EXPECT_EQ(m_outputsDestroyed, 2);
}

TEST_F(SoundSystemTest, EngineRunsTheSystemThroughItsHooks) {
  // Declared before the engine, so the hooks outlive the engine that holds a pointer to them.
  Engine::CSoundSystemHooks hooks([this] { return MakeOutput(); });
  Engine::CEngine engine;
  engine.SetSoundHooks(&hooks);
  engine.Init(-1, 1, 1, 0, 6);
  CSoundSystem* sound = engine.GetSoundSystem();
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(m_output->GetVoiceCount(), 6);
  // Init may already have updated the output, so only the difference is checked.
  int updates = m_output->GetUpdateCount();
  engine.Update(-1, -1, 0.016f);
  EXPECT_EQ(m_output->GetUpdateCount(), updates + 1);
  engine.Shutdown();
  EXPECT_EQ(engine.GetSoundSystem(), nullptr);
  EXPECT_EQ(m_outputsDestroyed, 1);
}

}  // namespace

TEST_F(SoundSystemTest, TheFrequencyScaleSlowsEveryChannelPlayingOrToCome) {
  // Without a running layer the scale is refused, so after Init it is still 1.
  EXPECT_EQ(m_sound->SetFrequencyScale(0.5f), 0);
  ASSERT_EQ(m_sound->Init(8), 1);
  EXPECT_EQ(m_sound->GetFrequencyScale(), 1.0f);
  CAudioSound* sound = MakeSound(1.0);
  ASSERT_NE(sound, nullptr);
  SAudioChannel own = m_sound->PlaySound(sound, 0, 1, 0, 0, 0);
  SAudioChannel doubled = m_sound->PlaySound(sound, 0, 1, 0, 0, 0);
  platform::CAudioSystem* audio = m_sound->GetAudioSystem();
  float rate = 0.0f;
  ASSERT_EQ(audio->GetChannelFrequency(doubled, &rate), platform::AUDIO_OK);
  // Gives this channel a frequency of its own, so the test can tell a scale that multiplies from
  // one that overwrites.
  ASSERT_EQ(audio->SetChannelFrequency(doubled, 2.0f * rate), platform::AUDIO_OK);

  ASSERT_EQ(m_sound->SetFrequencyScale(0.5f), 1);
  EXPECT_FLOAT_EQ(VoiceOf(own).pitch, 0.5f);
  // Its own factor 2 times the scale 0.5 gives 1.
  EXPECT_FLOAT_EQ(VoiceOf(doubled).pitch, 1.0f);
  SAudioChannel later = m_sound->PlaySound(sound, 0, 1, 0, 0, 0);
  EXPECT_FLOAT_EQ(VoiceOf(later).pitch, 0.5f);
  // A channel's own frequency stays its own.
  float frequency = 0.0f;
  ASSERT_EQ(audio->GetChannelFrequency(doubled, &frequency), platform::AUDIO_OK);
  EXPECT_FLOAT_EQ(frequency, 2.0f * rate);

  // Nothing but a positive finite scale is taken.
  testing::internal::CaptureStdout();
  for (float bad : {0.0f, -1.0f, std::nanf(""), std::numeric_limits<float>::infinity()}) {
    EXPECT_EQ(m_sound->SetFrequencyScale(bad), 0) << bad;
  }
  testing::internal::GetCapturedStdout();
  // The refused values must leave the last good scale in force.
  EXPECT_EQ(m_sound->GetFrequencyScale(), 0.5f);
  ASSERT_EQ(m_sound->SetFrequencyScale(1.0f), 1);
  // Back at scale 1 the pitches are 1 and 2 again, so the scale works on each channel's own
  // frequency and does not build up from call to call.
  EXPECT_FLOAT_EQ(VoiceOf(own).pitch, 1.0f);
  EXPECT_FLOAT_EQ(VoiceOf(doubled).pitch, 2.0f);
}
