/*
 * Checks the free functions that play, stop and measure sounds and choose background music, by
 * looking at the voices they leave in a recorded audio output. The fixture makes the test's game
 * system the process-wide one and writes tone files under the expected names, so lookups by hashed
 * name find something to play. A test then follows the returned channel through the engine's audio
 * system to its voice and reads gain, pitch and looping there. Options and bullet time are plain
 * shared state, set before the call under test. Random track choices are pinned by an object that
 * replaces the engine's random source while it lives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSystem/src/system/functions/SoundFunctions.h"
#include "GameSystem/system/GameSystemFixture.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoRandomSource.h"
#include "VoEngine/src/sound/VoSoundSystem.h"
#include "platform_sound/SineFile.h"
#include "tools/lib/CResourceScrambler.h"

namespace {

// Draws given as fractions of 2^31.
class CFractionRandom : public Engine::IRandomSource {
 public:
  // Construction installs the object and destruction clears the source to null instead of
  // restoring an earlier one, so two lifetimes must not overlap.
  explicit CFractionRandom(double fraction) : m_fFraction(fraction) { Engine::SetRandomSource(this); }
  ~CFractionRandom() override { Engine::SetRandomSource(nullptr); }
  // A fraction of 0.75 gives 1610612736. The fraction must stay below 1, because 2^31 itself does
  // not fit an int32_t.
  int32_t Next() override { return static_cast<int32_t>(m_fFraction * 2147483648.0); }

 private:
  double m_fFraction;
};

// The sound functions play through the process's game system.
class SoundFunctionsTest : public GameSystemTest {
 protected:
  void SetUp() override {
    GameSystemTest::SetUp();
    g_GameNeighbours.battle = &m_battle;
    UseProcessGameSystem();
    WriteTones(m_sounds, {"pop.wav", "boom.wav", "zorq_bgm_mainmenu.ogg", "zorq_bgm_finalbattle_01.ogg",
                          "zorq_bgm_gooddaytokill_01.ogg", "zorq_bgm_gooddaytokill_02.ogg"});
  }

  // Undoes SetUp in reverse: the process-wide system is left before the base fixture takes its own
  // parts down.
  void TearDown() override {
    LeaveProcessGameSystem();
    GameSystemTest::TearDown();
  }

  const platform::SRecordedVoice& VoiceOf(platform::SAudioChannel channel) {
    // The index starts at -1, so a failed lookup is reported by the expectation and then falls
    // back to voice 0 rather than indexing with a negative number.
    int index = -1;
    EXPECT_EQ(Engine::GetEngine()->GetSoundSystem()->GetAudioSystem()->GetChannelIndex(channel, &index),
              platform::AUDIO_OK);
    return m_pOutput->GetVoice(index < 0 ? 0 : index);
  }


  static float MasterVolume() { return Engine::GetEngine()->GetSoundSystem()->GetMasterVolume(); }

  const uint32_t kPop = Engine::HashName("pop.wav");
  TempFolder m_sounds{"sounds"};
};

// An option of 50 becomes gain 0.5, while an explicit 0.25 is used as given and not scaled by the
// option. Playing the same name twice still leaves one registered sound.
TEST_F(SoundFunctionsTest, AVolumeBelowZeroPlaysAtTheEffectsVolume) {
  g_GameOption.m_nSoundVolume = 50;
  const platform::SAudioChannel channel = PlaySound(kPop, 0, 0, -1.0f, 1, 0);
  ASSERT_FALSE(channel.IsNull());
  EXPECT_FLOAT_EQ(VoiceOf(channel).gain, 0.5f);
  EXPECT_FLOAT_EQ(VoiceOf(PlaySound(kPop, 0, 0, 0.25f, 1, 0)).gain, 0.25f);
  EXPECT_EQ(GameSystem()->GetRegisteredSoundCount(), 1);
  EXPECT_NEAR(GetSoundLength(kPop), 0.25f, 1e-3);
}

TEST_F(SoundFunctionsTest, AMissingSoundPlaysNothing) {
  EXPECT_TRUE(PlaySound(Engine::HashName("absent.wav"), 0, 0, -1.0f, 0, 0).IsNull());
  const float position[3] = {0.0f, 0.0f, 0.0f};
  EXPECT_TRUE(PlaySound3D(Engine::HashName("absent.wav"), position, 0, 0, -1.0f, 0).IsNull());
  EXPECT_FLOAT_EQ(GetSoundLength(Engine::HashName("absent.wav")), 0.0f);
  // Stopping a null channel has to be harmless, since that is what a missing sound returns.
  StopSound(platform::SAudioChannel());
}

// Muting acts on the master volume and not on the call, so callers still get a channel they can
// keep and stop.
TEST_F(SoundFunctionsTest, MutedStillGivesAChannelWithTheMasterVolumeAtZero) {
  g_GameOption.m_bSoundMuted = 1;
  EXPECT_FALSE(PlaySound(kPop, 0, 0, -1.0f, 1, 0).IsNull());
  EXPECT_FLOAT_EQ(MasterVolume(), 0.0f);
}

TEST_F(SoundFunctionsTest, SoundsStartingInBulletTimeRunSlow) {
  const float position[3] = {1.0f, 0.0f, 2.0f};
  struct SCase {
    bool bulletTime;
    bool threeD;
    int noSlowMotion;
    float pitch;
  };
  // The no-slow-motion flag reaches only the 2D call; PlaySound3D is not given it, so its value in
  // the 3D rows has no effect.
  const SCase cases[] = {{true, true, 0, 0.5f}, {true, false, 1, 1.0f}, {true, false, 0, 0.5f},
                         {false, true, 0, 1.0f}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bulletTime << c.threeD << c.noSlowMotion);
    m_battle.m_bBulletTime = c.bulletTime;
    const platform::SAudioChannel channel = c.threeD ? PlaySound3D(Engine::HashName("boom.wav"), position, 0, 0, -1.0f, 0)
                                                     : PlaySound(kPop, 0, 0, -1.0f, c.noSlowMotion, 0);
    ASSERT_FALSE(channel.IsNull());
    EXPECT_FLOAT_EQ(VoiceOf(channel).pitch, c.pitch);
    EXPECT_EQ(VoiceOf(channel).spatial, c.threeD);
  }
}

TEST_F(SoundFunctionsTest, TheMainMenuMusicStartsOnce) {
  PlayMainMenuMusic();
  const platform::SAudioChannel first = GetMusicChannel();
  ASSERT_FALSE(first.IsNull());
  // The second request must keep the running channel; a restart would show as a different channel
  // or a second voice.
  PlayMainMenuMusic();
  EXPECT_EQ(GetMusicChannel(), first);
  EXPECT_EQ(PlayingVoices(), 1);
  EXPECT_TRUE(VoiceOf(first).looping);

  PlayBackgroundMusic(0);
  EXPECT_TRUE(GetMusicChannel().IsNull());
  EXPECT_EQ(GetMusicKind(), 0);
  EXPECT_EQ(PlayingVoices(), 0);
}

TEST_F(SoundFunctionsTest, MusicNamesByKind) {
  EXPECT_STREQ(GetMusicName(1), "zorq_bgm_mainmenu.ogg");
  EXPECT_STREQ(GetMusicName(3), "zorq_bgm_finalbattle_01.ogg");
  EXPECT_STREQ(GetMusicName(7), " ");
  {
    // The draw decides the track for kind 2: 0.75 gives the first name and 0.25 the second. Each
    // source sits in its own block so that it is gone before the next one is installed.
    CFractionRandom high(0.75);
    EXPECT_STREQ(GetMusicName(2), "zorq_bgm_gooddaytokill_01.ogg");
  }
  {
    CFractionRandom low(0.25);
    EXPECT_STREQ(GetMusicName(2), "zorq_bgm_gooddaytokill_02.ogg");
  }
  CFractionRandom low(0.25);
  PlayBackgroundMusic(2);
  EXPECT_FALSE(VoiceOf(GetMusicChannel()).looping);
}

TEST_F(SoundFunctionsTest, EachRunningFrameAppliesTheVolumes) {
  PlayFinalBattleMusic();
  // Starting loads the options afresh.
  Quietly([&] { GameSystem()->Start(); });
  // The two options scale differently: a sound volume of 40 gives a master volume of 0.8, twice
  // its hundredth, while a music volume of 30 gives a gain of 0.3.
  g_GameOption.m_nSoundVolume = 40;
  g_GameOption.m_nMusicVolume = 30;
  GameSystem()->Resume();
  GameSystem()->Update(0.016f);
  EXPECT_FLOAT_EQ(MasterVolume(), 0.8f);
  EXPECT_FLOAT_EQ(VoiceOf(GetMusicChannel()).gain, 0.3f);

  g_GameOption.m_bSoundMuted = 1;
  GameSystem()->Update(0.016f);
  EXPECT_FLOAT_EQ(MasterVolume(), 0.0f);
  EXPECT_FLOAT_EQ(VoiceOf(GetMusicChannel()).gain, 0.0f);

  // A battle track plays once; when it has ended it is forgotten.
  CFractionRandom low(0.25);
  PlayBackgroundMusic(2);
  // The sound system has to update first so that it notices the ended voice; only then can the
  // game system's update find the track finished and drop the channel, without logging an error.
  m_clock.AdvanceSeconds(1.0);
  Engine::GetEngine()->GetSoundSystem()->Update();
  std::string log = Quietly([&] { GameSystem()->Update(0.016f); });
  EXPECT_TRUE(GetMusicChannel().IsNull());
  EXPECT_EQ(log.find("error"), std::string::npos) << log;
}

}  // namespace
