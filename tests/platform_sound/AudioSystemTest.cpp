/*
 * Tests the sound system against a recording output and a hand-moved clock, so nothing is heard
 * and time passes only when a test says so. A test makes a sound from generated sine bytes, plays
 * it to get a channel handle, advances the clock and calls Update, which is where finished
 * channels are noticed. Results are read from two sides: the system's return codes and the voice
 * data that reached the output. Handles are expected to go dead for good once their play ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>

#include "platform/app/CManualClock.h"
#include "platform/sound/CAudioSystem.h"
#include "platform/sound/CRecordingOutput.h"
#include "platform_sound/SineFile.h"

using namespace platform;

namespace {

// The system owns the output; m_output is only a view into it, valid while that system lives. The
// clock is declared first so that it is destroyed last, after the output that points to it.
class AudioSystemTest : public ::testing::Test {
 protected:
  void SetUp() override { MakeSystem(4); }

  // Can be called again inside a test to get another channel count. That destroys the earlier
  // system with its sounds, so sounds have to be made afterwards. The raw pointer is taken before
  // the move empties the local one.
  void MakeSystem(int channels) {
    auto output = std::make_unique<CRecordingOutput>(&m_clock);
    m_output = output.get();
    m_system = std::make_unique<CAudioSystem>(std::move(output));
    ASSERT_EQ(m_system->Init(channels), AUDIO_OK);
  }

  // The file bytes are freed on return, so a sound that still pointed into them could not be
  // played by the callers.
  CAudioSound* MakeSound(double seconds, uint32_t mode = AUDIO_DEFAULT) {
    SSineTone tone;
    tone.seconds = seconds;
    std::vector<unsigned char> file = MakeSineFile(tone);
    CAudioSound* sound = nullptr;
    EXPECT_EQ(m_system->CreateSound(file.data(), file.size(), mode, &sound), AUDIO_OK);
    return sound;
  }

  SAudioChannel Play(CAudioSound* sound, bool paused = false) {
    SAudioChannel channel;
    EXPECT_EQ(m_system->PlaySound(AUDIO_CHANNEL_FREE, sound, paused, &channel), AUDIO_OK);
    return channel;
  }

  // A dead handle is no error here: the call succeeds and says false, so it can be used on
  // channels that have ended.
  bool Playing(SAudioChannel channel) {
    bool playing = false;
    EXPECT_EQ(m_system->IsChannelPlaying(channel, &playing), AUDIO_OK);
    return playing;
  }

  // Looks at the voice in the output, which shows the gain and pitch actually sent on, not the
  // values the system remembers.
  const SRecordedVoice& VoiceOf(SAudioChannel channel) {
    int index = -1;
    EXPECT_EQ(m_system->GetChannelIndex(channel, &index), AUDIO_OK);
    return m_output->GetVoice(index);
  }

  CManualClock m_clock;
  CRecordingOutput* m_output = nullptr;
  std::unique_ptr<CAudioSystem> m_system;
};

TEST_F(AudioSystemTest, InitIsCheckedAndCallsBeforeItAreRefused) {
  // A separate system is needed because the fixture's own is already initialised.
  CAudioSystem fresh(std::make_unique<CRecordingOutput>(&m_clock));
  SAudioChannel channel;
  CAudioSound* sound = nullptr;
  unsigned char byte = 0;
  EXPECT_EQ(fresh.CreateSound(&byte, 1, AUDIO_DEFAULT, &sound), AUDIO_ERR_UNINITIALIZED);
  EXPECT_EQ(fresh.Update(), AUDIO_ERR_UNINITIALIZED);
  // The handle is not live either, but the missing Init is reported first.
  EXPECT_EQ(fresh.SetChannelVolume(channel, 1.0f), AUDIO_ERR_UNINITIALIZED);
  // A refused count leaves the system uninitialised, so the valid Init below still works.
  EXPECT_EQ(fresh.Init(0), AUDIO_ERR_INVALID_PARAM);
  EXPECT_EQ(fresh.Init(kAudioMaxChannels + 1), AUDIO_ERR_INVALID_PARAM);
  EXPECT_EQ(fresh.Init(2), AUDIO_OK);
  EXPECT_EQ(fresh.Init(2), AUDIO_ERR_INITIALIZED);
  EXPECT_EQ(fresh.SetOutput(AUDIO_OUTPUT_NOSOUND), AUDIO_ERR_INITIALIZED);
}

TEST_F(AudioSystemTest, OutputThatCannotOpenFailsInit) {
  auto output = std::make_unique<CRecordingOutput>(&m_clock);
  // Without voices the output cannot serve the 8 channels asked for, and that surfaces as an Init
  // error.
  output->SetMaxVoices(0);
  CAudioSystem system(std::move(output));
  EXPECT_EQ(system.Init(8), AUDIO_ERR_OUTPUT_INIT);
}

TEST_F(AudioSystemTest, SoundLengthIsInMilliseconds) {
  CAudioSound* sound = MakeSound(2.5);
  uint32_t milliseconds = 0;
  ASSERT_EQ(sound->GetLength(&milliseconds), AUDIO_OK);
  EXPECT_EQ(milliseconds, 2500u);
  float frequency = 0.0f;
  ASSERT_EQ(sound->GetDefaults(&frequency), AUDIO_OK);
  // The tone's own sample rate; other tests set frequencies relative to it.
  EXPECT_EQ(frequency, 8000.0f);
}

// A sound of one second lasts 1 / factor seconds: at factor 2 it ends after 0.5 s, at 0.5 after 2
// s.
struct SEndCase {
  float frequencyFactor;
  double endsAfter;  // seconds
};

// Found by GoogleTest through the argument type, so a failure shows the factor and not raw bytes.
void PrintTo(const SEndCase& c, std::ostream* os) { *os << "x" << c.frequencyFactor; }

class OneShotEndTest : public AudioSystemTest, public ::testing::WithParamInterface<SEndCase> {};

TEST_P(OneShotEndTest, EndsAfterItsLengthAtItsFrequency) {
  CAudioSound* sound = MakeSound(1.0);
  SAudioChannel channel = Play(sound);
  ASSERT_EQ(m_system->SetChannelFrequency(channel, 8000.0f * GetParam().frequencyFactor), AUDIO_OK);
  // The output receives a ratio, not a frequency: 16000 against the sound's 8000 gives pitch 2.
  EXPECT_FLOAT_EQ(VoiceOf(channel).pitch, GetParam().frequencyFactor);

  // Looks 0.01 s before the expected end and, after 0.02 s more, 0.01 s past it, which pins the
  // end to a window of 20 ms.
  m_clock.AdvanceSeconds(GetParam().endsAfter - 0.01);
  ASSERT_EQ(m_system->Update(), AUDIO_OK);
  EXPECT_TRUE(Playing(channel));
  m_clock.AdvanceSeconds(0.02);
  ASSERT_EQ(m_system->Update(), AUDIO_OK);
  EXPECT_FALSE(Playing(channel));
  // The ended channel is gone: calls on it are refused, a stop has nothing to do.
  EXPECT_EQ(m_system->SetChannelVolume(channel, 0.5f), AUDIO_ERR_INVALID_HANDLE);
  EXPECT_EQ(m_system->StopChannel(channel), AUDIO_OK);
  // The dead handle still tells its slot, whose voice must have let go of the buffer.
  EXPECT_EQ(m_output->GetVoice(channel.Slot()).buffer, 0u);
}

INSTANTIATE_TEST_SUITE_P(Frequencies, OneShotEndTest,
                         ::testing::Values(SEndCase{1.0f, 1.0}, SEndCase{2.0f, 0.5}, SEndCase{0.5f, 2.0}));

TEST_F(AudioSystemTest, PausedChannelKeepsItsPlaceAndLoopingOneNeverEnds) {
  SAudioChannel paused = Play(MakeSound(1.0), true);
  SAudioChannel looping = Play(MakeSound(1.0, AUDIO_LOOP_NORMAL));
  // Five times the sound's length: the paused channel must not use any of it up, and the loop must
  // outlast it.
  m_clock.AdvanceSeconds(5.0);
  m_system->Update();
  EXPECT_TRUE(Playing(paused));  // a paused channel counts as playing
  EXPECT_TRUE(Playing(looping));

  ASSERT_EQ(m_system->SetChannelPaused(paused, false), AUDIO_OK);
  // Played time adds up to 0.6, then 0.9 after the second stretch, still under the 1 s length. The
  // 3 s in between are paused and do not count; the final 0.2 makes 1.1 and ends it.
  m_clock.AdvanceSeconds(0.6);
  ASSERT_EQ(m_system->SetChannelPaused(paused, true), AUDIO_OK);
  m_clock.AdvanceSeconds(3.0);
  ASSERT_EQ(m_system->SetChannelPaused(paused, false), AUDIO_OK);
  m_clock.AdvanceSeconds(0.3);
  m_system->Update();
  EXPECT_TRUE(Playing(paused));
  m_clock.AdvanceSeconds(0.2);
  m_system->Update();
  EXPECT_FALSE(Playing(paused));
  EXPECT_TRUE(Playing(looping));
}

TEST_F(AudioSystemTest, EndedHandleNeverReachesTheNextPlayOnItsSlot) {
  // With a single channel the second play has to land on the slot of the first.
  MakeSystem(1);
  CAudioSound* sound = MakeSound(1.0);
  SAudioChannel first = Play(sound);
  ASSERT_EQ(m_system->StopChannel(first), AUDIO_OK);
  SAudioChannel second = Play(sound);
  ASSERT_EQ(second.Slot(), first.Slot());
  // Same slot but unequal handles: this difference is what lets the system refuse the old one.
  ASSERT_NE(second, first);

  EXPECT_EQ(m_system->SetChannelVolume(first, 0.1f), AUDIO_ERR_INVALID_HANDLE);
  // Stopping a stale handle succeeds without doing anything, so the new play goes on.
  EXPECT_EQ(m_system->StopChannel(first), AUDIO_OK);
  EXPECT_TRUE(Playing(second));
  EXPECT_FLOAT_EQ(VoiceOf(second).gain, 1.0f);
}

TEST_F(AudioSystemTest, BusyChannelsGiveWayOldestFirstAndReuseTakesTheGivenOne) {
  // Two channels and three plays force the third to take one over; a started first, so it loses
  // its slot.
  MakeSystem(2);
  CAudioSound* sound = MakeSound(1.0);
  SAudioChannel a = Play(sound);
  SAudioChannel b = Play(sound);
  SAudioChannel c = Play(sound);
  EXPECT_EQ(c.Slot(), a.Slot());
  EXPECT_FALSE(Playing(a));
  EXPECT_TRUE(Playing(b));

  // The handle is read as the channel to take over and then overwritten with the new one. Working
  // on a copy keeps b for the check that it is dead.
  SAudioChannel reused = b;
  ASSERT_EQ(m_system->PlaySound(AUDIO_CHANNEL_REUSE, sound, false, &reused), AUDIO_OK);
  EXPECT_EQ(reused.Slot(), b.Slot());
  EXPECT_FALSE(Playing(b));
  EXPECT_TRUE(Playing(c));

  // Without a live channel to take over, reuse picks like a free play.
  ASSERT_EQ(m_system->StopChannel(c), AUDIO_OK);
  // A default handle names no channel. The slot of c was just freed, so it is chosen and the
  // running channel is spared.
  SAudioChannel empty;
  ASSERT_EQ(m_system->PlaySound(AUDIO_CHANNEL_REUSE, sound, false, &empty), AUDIO_OK);
  EXPECT_EQ(empty.Slot(), c.Slot());
  EXPECT_TRUE(Playing(reused));
}

struct SDistanceCase {
  float distance;
  float rolloff;
  float expectedGain;  // at channel volume 0.5
};

void PrintTo(const SDistanceCase& c, std::ostream* os) {
  *os << c.distance << " units, rolloff " << c.rolloff;
}

class AttenuationTest : public AudioSystemTest, public ::testing::WithParamInterface<SDistanceCase> {};

// Full volume up to the minimum distance, min / (min + rolloff * (d - min))
// beyond it, silence past the maximum distance.
TEST_P(AttenuationTest, GainFollowsTheDistanceToTheListener) {
  const SDistanceCase& c = GetParam();
  ASSERT_EQ(m_system->Set3DSettings(1.0f, 1.0f, c.rolloff), AUDIO_OK);
  // A listener away from the origin shows that the distance is measured between the two points,
  // not from zero.
  SAudioVector listener{10.0f, -20.0f, 30.0f};
  ASSERT_EQ(m_system->Set3DListenerAttributes(0, &listener, nullptr, nullptr, nullptr), AUDIO_OK);
  SAudioChannel channel = Play(MakeSound(1.0, AUDIO_3D), true);
  ASSERT_EQ(m_system->SetChannelVolume(channel, 0.5f), AUDIO_OK);
  ASSERT_EQ(m_system->SetChannel3DMinMaxDistance(channel, 64.0f, 1920.0f), AUDIO_OK);
  // Along a diagonal, so all three axes count.
  float step = c.distance / std::sqrt(3.0f);
  // Each axis moves by d / sqrt(3), so the three together give exactly d apart from rounding.
  SAudioVector position{listener.x + step, listener.y - step, listener.z + step};
  ASSERT_EQ(m_system->SetChannel3DAttributes(channel, &position, nullptr), AUDIO_OK);
  EXPECT_NEAR(VoiceOf(channel).gain, c.expectedGain, 1e-4f);
  EXPECT_TRUE(VoiceOf(channel).spatial);
}

// With minimum 64 and rolloff 1, distance 128 gives 64 / (64 + 64) = 0.5, times volume 0.5 = 0.25.
// Rolloff 0.5 gives 64 / (64 + 32) = 64 / 96 before the volume. 1919 is still heard and 1930 is
// silent, on either side of the 1920 limit. Rolloff 0 removes the fading, so 1000 keeps the full
// 0.5.
INSTANTIATE_TEST_SUITE_P(Distances, AttenuationTest,
                         ::testing::Values(SDistanceCase{0.0f, 1.0f, 0.5f}, SDistanceCase{64.0f, 1.0f, 0.5f},
                                           SDistanceCase{128.0f, 1.0f, 0.25f}, SDistanceCase{640.0f, 1.0f, 0.05f},
                                           SDistanceCase{1919.0f, 1.0f, 0.5f * 64.0f / 1919.0f},
                                           SDistanceCase{1930.0f, 1.0f, 0.0f},
                                           SDistanceCase{128.0f, 0.5f, 0.5f * 64.0f / 96.0f},
                                           SDistanceCase{1000.0f, 0.0f, 0.5f}));

TEST_F(AudioSystemTest, MovingTheListenerChangesOnly3DChannels) {
  SAudioChannel spatial = Play(MakeSound(1.0, AUDIO_3D));
  SAudioChannel flat = Play(MakeSound(1.0, AUDIO_2D));
  ASSERT_EQ(m_system->SetChannel3DMinMaxDistance(spatial, 10.0f, 100.0f), AUDIO_OK);
  ASSERT_EQ(m_system->SetChannelVolume(flat, 0.7f), AUDIO_OK);

  SAudioVector forward{0.0f, 0.0f, 1.0f}, up{0.0f, 1.0f, 0.0f};
  struct {
    float x;
    float gain;
  } steps[] = {{20.0f, 0.5f}, {5.0f, 1.0f}, {101.0f, 0.0f}};
  for (const auto& step : steps) {
    SAudioVector listener{step.x, 0.0f, 0.0f};
    ASSERT_EQ(m_system->Set3DListenerAttributes(0, &listener, nullptr, &forward, &up), AUDIO_OK);
    EXPECT_FLOAT_EQ(VoiceOf(spatial).gain, step.gain) << step.x;
    EXPECT_FLOAT_EQ(VoiceOf(flat).gain, 0.7f) << step.x;
  }
  EXPECT_FLOAT_EQ(m_output->GetListenerPosition().x, 101.0f);
  EXPECT_FLOAT_EQ(m_output->GetListenerForward().z, 1.0f);
  SAudioVector where{1.0f, 2.0f, 3.0f};
  // Positions and ranges are refused on a flat channel instead of being ignored.
  EXPECT_EQ(m_system->SetChannel3DAttributes(flat, &where, nullptr), AUDIO_ERR_NEEDS_3D);
  EXPECT_EQ(m_system->SetChannel3DMinMaxDistance(flat, 1.0f, 2.0f), AUDIO_ERR_NEEDS_3D);
  // Listener 0 is accepted above; index 1 is out of range.
  EXPECT_EQ(m_system->Set3DListenerAttributes(1, &where, nullptr, nullptr, nullptr), AUDIO_ERR_INVALID_PARAM);
}

TEST_F(AudioSystemTest, VolumeAndArgumentsAreChecked) {
  SAudioChannel channel = Play(MakeSound(1.0, AUDIO_3D));
  struct {
    float volume;
    // Volumes outside 0 to 1 are clamped and still succeed, so 1.5 is stored as 1.
    float stored;
  } volumes[] = {{1.5f, 1.0f}, {-1.0f, 0.0f}, {0.3f, 0.3f}};
  for (const auto& v : volumes) {
    ASSERT_EQ(m_system->SetChannelVolume(channel, v.volume), AUDIO_OK);
    float stored = -1.0f;
    ASSERT_EQ(m_system->GetChannelVolume(channel, &stored), AUDIO_OK);
    EXPECT_FLOAT_EQ(stored, v.stored) << v.volume;
  }
  // NaN compares false with everything, so it is refused outright and not clamped like other
  // volumes.
  float nan = std::nanf("");
  SAudioVector bad{nan, 0.0f, 0.0f};
  EXPECT_EQ(m_system->SetChannelVolume(channel, nan), AUDIO_ERR_INVALID_PARAM);
  EXPECT_EQ(m_system->SetChannelFrequency(channel, 0.0f), AUDIO_ERR_INVALID_PARAM);
  EXPECT_EQ(m_system->SetChannelFrequency(channel, -8000.0f), AUDIO_ERR_INVALID_PARAM);
  EXPECT_EQ(m_system->SetChannel3DAttributes(channel, &bad, nullptr), AUDIO_ERR_INVALID_PARAM);
  EXPECT_EQ(m_system->SetChannel3DMinMaxDistance(channel, 10.0f, 5.0f), AUDIO_ERR_INVALID_PARAM);
  EXPECT_EQ(m_system->Set3DSettings(1.0f, 0.0f, 1.0f), AUDIO_ERR_INVALID_PARAM);
  // The refused calls must leave the last good volume in the output.
  EXPECT_FLOAT_EQ(VoiceOf(channel).gain, 0.3f);
}

TEST_F(AudioSystemTest, ReleasingASoundStopsItsChannelsAndFreesIt) {
  CAudioSound* kept = MakeSound(1.0);
  CAudioSound* dropped = MakeSound(0.5);
  int64_t current = 0, peak = 0;
  ASSERT_EQ(m_system->GetMemoryInfo(&current, &peak), AUDIO_OK);
  // Samples take 2 bytes: 8000 for one second plus 4000 for half a second make 24000 bytes.
  EXPECT_EQ(current, (8000 + 4000) * 2);
  SAudioChannel keptChannel = Play(kept);
  SAudioChannel droppedChannel = Play(dropped);

  ASSERT_EQ(m_system->ReleaseSound(dropped), AUDIO_OK);
  EXPECT_FALSE(Playing(droppedChannel));
  EXPECT_TRUE(Playing(keptChannel));
  EXPECT_EQ(m_output->GetBufferCount(), 1);
  ASSERT_EQ(m_system->GetMemoryInfo(&current, &peak), AUDIO_OK);
  EXPECT_EQ(current, 8000 * 2);
  // The peak remembers the time when both sounds existed and does not fall with the release.
  EXPECT_EQ(peak, (8000 + 4000) * 2);
  // The pointer no longer leads to a sound, so it must be turned down without reading through it.
  EXPECT_EQ(m_system->ReleaseSound(dropped), AUDIO_ERR_INVALID_HANDLE);
  EXPECT_EQ(m_system->PlaySound(AUDIO_CHANNEL_FREE, dropped, false, nullptr), AUDIO_ERR_INVALID_HANDLE);
}

TEST_F(AudioSystemTest, BadBytesMakeNoSound) {
  unsigned char noise[256];
  for (size_t i = 0; i < sizeof(noise); ++i) noise[i] = static_cast<unsigned char>(i * 13);
  // Starts as a non-null value so that the check below proves a failed call clears it.
  CAudioSound* sound = reinterpret_cast<CAudioSound*>(&noise);
  EXPECT_EQ(m_system->CreateSound(noise, sizeof(noise), AUDIO_DEFAULT, &sound), AUDIO_ERR_FORMAT);
  EXPECT_EQ(sound, nullptr);
  std::vector<unsigned char> wav = MakeSineFile(SSineTone());
  // The bytes are good this time; the two modes exclude each other, so the flags alone cause the
  // refusal.
  EXPECT_EQ(m_system->CreateSound(wav.data(), wav.size(), AUDIO_2D | AUDIO_3D, &sound), AUDIO_ERR_INVALID_PARAM);
  EXPECT_EQ(m_output->GetBufferCount(), 0);
}

TEST_F(AudioSystemTest, CloseReleasesEverythingAndOldHandlesStayDead) {
  SAudioChannel channel = Play(MakeSound(1.0));
  ASSERT_EQ(m_system->Close(), AUDIO_OK);
  // Close shuts the output but keeps the object, so m_output can still be read and Init can open
  // it again.
  EXPECT_FALSE(m_output->IsOpen());
  EXPECT_EQ(m_output->GetBufferCount(), 0);
  ASSERT_EQ(m_system->Init(4), AUDIO_OK);
  // The new Init must not bring the old handle back to life, even though its slot exists again.
  EXPECT_FALSE(Playing(channel));
  EXPECT_EQ(m_system->SetChannelVolume(channel, 1.0f), AUDIO_ERR_INVALID_HANDLE);
  int64_t current = -1;
  // The peak is not wanted here, and a null pointer for it is accepted.
  m_system->GetMemoryInfo(&current, nullptr);
  EXPECT_EQ(current, 0);
}

// Installs a clock for one test and always puts the system clock back.
struct SClockInstaller {
  explicit SClockInstaller(IClock* clock) { SetClock(clock); }
  // Runs also when a failed ASSERT leaves the test early, so the clock never stays installed past
  // its lifetime.
  ~SClockInstaller() { SetClock(nullptr); }
};

TEST_F(AudioSystemTest, SilentOutputStillEndsChannelsInTime) {
  // The silent output takes its time from the process clock, not from the recording output's, so
  // the manual clock has to be installed there.
  SClockInstaller installed(&m_clock);
  CAudioSystem system(std::make_unique<CRecordingOutput>(&m_clock));
  // Has to come before Init; afterwards the choice is refused.
  ASSERT_EQ(system.SetOutput(AUDIO_OUTPUT_NOSOUND), AUDIO_OK);
  ASSERT_EQ(system.Init(2), AUDIO_OK);
  std::vector<unsigned char> wav = MakeSineFile(SSineTone());  // 0.25 s
  CAudioSound* sound = nullptr;
  ASSERT_EQ(system.CreateSound(wav.data(), wav.size(), AUDIO_DEFAULT, &sound), AUDIO_OK);
  SAudioChannel channel;
  ASSERT_EQ(system.PlaySound(AUDIO_CHANNEL_FREE, sound, false, &channel), AUDIO_OK);
  // Both start as the opposite of the expected answer, so a call that writes nothing fails the
  // test.
  bool before = false, after = true;
  system.IsChannelPlaying(channel, &before);
  // 0.3 s is past the tone's 0.25 s, yet the channel ends only once Update runs.
  m_clock.AdvanceSeconds(0.3);
  system.Update();
  system.IsChannelPlaying(channel, &after);
  EXPECT_TRUE(before);
  EXPECT_FALSE(after);
}

TEST_F(AudioSystemTest, DriverQueriesAndSettingsReachTheOutput) {
  int drivers = 0;
  ASSERT_EQ(m_system->GetNumDrivers(&drivers), AUDIO_OK);
  EXPECT_EQ(drivers, 1);
  char name[4];
  // Filled with x so that a missing terminator would show. Four bytes hold three characters of the
  // name and the closing zero.
  std::memset(name, 'x', sizeof(name));
  ASSERT_EQ(m_system->GetDriverInfo(0, name, sizeof(name)), AUDIO_OK);
  EXPECT_STREQ(name, "No ");
  EXPECT_EQ(m_system->GetDriverInfo(1, name, sizeof(name)), AUDIO_ERR_INVALID_PARAM);
  uint32_t version = 0;
  ASSERT_EQ(m_system->GetVersion(&version), AUDIO_OK);
  EXPECT_EQ(version, kAudioVersion);

  ASSERT_EQ(m_system->Set3DSettings(2.0f, 64.0f, 1.0f), AUDIO_OK);
  EXPECT_FLOAT_EQ(m_output->GetDopplerFactor(), 2.0f);
  // The second setting is units per metre: 343.3 m/s * 64 = 21971.2 units per second.
  EXPECT_FLOAT_EQ(m_output->GetSpeedOfSound(), 343.3f * 64.0f);
  int updates = m_output->GetUpdateCount();
  m_system->Update();
  // One system update passes exactly one update on to the output.
  EXPECT_EQ(m_output->GetUpdateCount(), updates + 1);
}

TEST(AudioResultTest, EveryCodeHasItsOwnTextAndOthersAreUnknown) {
  EXPECT_STREQ(AudioResultString(AUDIO_ERR_UNINITIALIZED), "The sound system has not been initialised.");
  // Codes outside the known set, negative ones included, share one text.
  EXPECT_STREQ(AudioResultString(96), "Unknown error.");
  EXPECT_STREQ(AudioResultString(-1), "Unknown error.");
  EXPECT_STRNE(AudioResultString(AUDIO_ERR_FORMAT), AudioResultString(AUDIO_ERR_INVALID_HANDLE));
}

}  // namespace
