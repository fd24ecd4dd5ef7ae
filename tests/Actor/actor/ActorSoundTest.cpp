/*
 * Plays actor sounds through the engine and checks the voices that the audio output recorded. The
 * fixture gives the actor a master mesh, and AddSkill ties a sequence, a sound and a skill
 * together under fixed names. Update both advances time and starts or stops sounds, so tests step
 * it in fixed amounts and look at the sound's channel in between. The actor sound speed is shared
 * by all actors, not held by one, which is why TearDown sets it back.
 */
#include <gtest/gtest.h>

#include "Actor/support/ActorTestEngine.h"
#include "VoEngine/src/sound/VoSoundSystem.h"
#include "platform/sound/CAudioSystem.h"

namespace {

class ActorSoundTest : public ActorTestEngine {
 protected:
  void SetUp() override {
    ActorTestEngine::SetUp();
    m_actor = NewActor();
    ASSERT_EQ(m_actor->CreateMesh(HashName("body.mesh")), 1);
  }
  void TearDown() override {
    // Done here and not in the tests, so that the speed is also restored when an ASSERT ends a
    // test early.
    SetActorSoundSpeed(1.0f);
    ActorTestEngine::TearDown();
  }

  // The recorded voice of a sound's channel; null while it has none.
  const platform::SRecordedVoice* Voice(const SActorSound* sound) {
    int index = -1;
    // A channel can be set and yet no longer known to the audio system; both cases count as having
    // no voice.
    if (sound->m_Channel.IsNull() ||
        Sound()->GetAudioSystem()->GetChannelIndex(sound->m_Channel, &index) != platform::AUDIO_OK) {
      return nullptr;
    }
    return &Output()->GetVoice(index);
  }

  // A skill of the "walk" sequence (run "loops" of them) with one sound.
  void AddSkill(const char* sound, float begin, float duration, int animations = 1, bool oneLoops = false) {
    CAnimationTable table;
    const char* names[2] = {"walk", "run"};
    for (int i = 0; i < animations; ++i) {
      SMixerAnimation animation;
      animation.m_nEnabled = 1;
      // Just the second animation can loop, which gives the mix of one finite and one endless
      // animation that the timed test needs.
      animation.m_nLoop = oneLoops && i == 1 ? 1 : 0;
      animation.m_fDuration = animation.m_fFinishTime = 1.0f;
      table.emplace(HashName(names[i]), animation);
    }
    ASSERT_EQ(m_actor->AddSequence(HashName("seq"), table), 1);
    ASSERT_EQ(m_actor->AddSound(HashName("sound"), HashName(sound), begin, duration), 1);
    ASSERT_EQ(m_actor->AddSkill(HashName("skill"), HashName("seq")), 1);
    ASSERT_EQ(m_actor->AddSkillSound(HashName("skill"), HashName("sound")), 1);
  }

  CActor* m_actor = nullptr;
};

TEST_F(ActorSoundTest, ASoundStartsOnTheFirstUpdatePastItsBeginAndStopsAtTheEndOfItsSound) {
  AddSkill("step.wav", 0.5f, 2.0f);  // 1.5 s of sound in a 2 s window
  const SActorSound* sound = m_actor->GetSound(HashName("sound"));
  // An update looks at the time elapsed before it adds its own step, and the begin must be
  // strictly passed. With steps of 0.25 the fourth update is therefore the first to start the
  // sound.
  ASSERT_EQ(m_actor->PlaySkill(HashName("skill"), 1.0f, false, false, false), 1);
  // Elapsed times seen: 0, 0.25, 0.5 (not past the begin), then 0.75.
  for (int i = 0; i < 3; ++i) {
    m_actor->Update(0.25f);
    EXPECT_TRUE(sound->m_Channel.IsNull()) << i;
  }
  m_actor->Update(0.25f);
  const platform::SRecordedVoice* voice = Voice(sound);
  ASSERT_NE(voice, nullptr);
  EXPECT_TRUE(voice->playing);
  EXPECT_TRUE(voice->spatial);
  EXPECT_FALSE(voice->looping);
  EXPECT_EQ(m_actor->IsSkillPlaying(HashName("skill")), 1);
  // Elapsed 1.0 .. 1.75 plays; at 2.0 = 0.5 + 1.5 it stops.
  for (int i = 0; i < 4; ++i) {
    m_actor->Update(0.25f);
    EXPECT_FALSE(sound->m_Channel.IsNull()) << i;
  }
  // The sound's own end at 2.0 comes before the end of its window at 0.5 + 2.0 = 2.5, and the
  // earlier of the two stops it.
  m_actor->Update(0.25f);
  EXPECT_TRUE(sound->m_Channel.IsNull());
  EXPECT_EQ(m_actor->GetSkill(HashName("skill"))->m_nPlaying, 0);
}

TEST_F(ActorSoundTest, AMeshSoundWithoutDurationLoopsUntilLoopingSoundsStop) {
  ASSERT_EQ(m_actor->AddSound(HashName("hum"), HashName("hum.wav"), 0.0f, 0.0f), 1);
  const uint32_t hat = HashName("hat");
  ASSERT_EQ(m_actor->AddMesh(hat, HashName("hat.mesh"), HashName("skin.material"), hat, hat, -1), 1);
  ASSERT_EQ(m_actor->AddMeshSound(hat, HashName("hum")), 1);
  ASSERT_EQ(m_actor->SetMeshVisible(hat, 1, 1), 1);
  const SActorSound* sound = m_actor->GetSound(HashName("hum"));
  for (int i = 0; i < 20; ++i) m_actor->Update(0.25f);  // five times its length
  const platform::SRecordedVoice* voice = Voice(sound);
  ASSERT_NE(voice, nullptr);
  EXPECT_TRUE(voice->looping);
  EXPECT_TRUE(voice->playing);
  m_actor->StopLoopingSounds();
  EXPECT_TRUE(sound->m_Channel.IsNull());
  // Hiding the mesh does not stop it; removing the mesh does.
  m_actor->Update(0.25f);
  m_actor->SetMeshVisible(hat, 0, 0);
  EXPECT_FALSE(sound->m_Channel.IsNull());
  m_actor->RemoveMesh(hat);
  EXPECT_TRUE(sound->m_Channel.IsNull());
  // Sounds switched off start nothing.
  m_actor->SetSoundsEnabled(false);
  // Calls UpdateSound directly, with a time past the begin, so that the switch is the reason for
  // the 0.
  EXPECT_EQ(m_actor->UpdateSound(*m_actor->GetSound(HashName("hum")), 1, 1.0f), 0);
}

TEST_F(ActorSoundTest, TheActorSoundSpeedScalesEveryPlayingSoundFromTheNextUpdate) {
  AddSkill("step.wav", 0.0f, 0.0f);
  const SActorSound* sound = m_actor->GetSound(HashName("sound"));
  m_actor->PlaySkill(HashName("skill"), 1.0f, false, false, false);
  m_actor->Update(0.1f);
  // Two updates are needed: the first sees an elapsed time of 0, which is not past the begin of 0.
  m_actor->Update(0.1f);
  ASSERT_NE(Voice(sound), nullptr);
  const float pitch = Voice(sound)->pitch;
  SetActorSoundSpeed(0.5f);
  EXPECT_FLOAT_EQ(Voice(sound)->pitch, pitch);
  m_actor->Update(0.1f);
  EXPECT_FLOAT_EQ(Voice(sound)->pitch, pitch * 0.5f);
  SetActorSoundSpeed(1.0f);
  // The speed applies to the original pitch, not to the last one; if it built up, the pitch would
  // stay at half after 0.5 and then 1.0.
  m_actor->Update(0.1f);
  EXPECT_FLOAT_EQ(Voice(sound)->pitch, pitch);
}

TEST_F(ActorSoundTest, TimedSkillsPlayAtTheirLengthOverTheTimeAskedUnlessOneOfSeveralLoops) {
  AddSkill("step.wav", 0.0f, 1.0f, 2, true);
  // The lowest finite float stands for a length that cannot be given, because one of the two
  // animations loops.
  EXPECT_EQ(m_actor->GetSkillDuration(HashName("skill")), -3.4028235e38f);
  ASSERT_EQ(m_actor->PlaySkillTimed(HashName("skill"), 0.5f, false, false, false, false), 1);
  // Without a length there is nothing to fit into the 0.5 s, so the speed stays at 1.
  EXPECT_FLOAT_EQ(m_actor->GetAnimationMixer()->FindAnimation(HashName("walk"))->m_fSpeed, 1.0f);
  EXPECT_EQ(m_actor->GetCurrentSkill(), HashName("skill"));

  CAnimationTable single;
  SMixerAnimation run;
  run.m_nEnabled = 1;
  run.m_fBeginTime = 0.25f;
  single.emplace(HashName("run"), run);
  ASSERT_EQ(m_actor->AddSequence(HashName("one"), single), 1);
  ASSERT_EQ(m_actor->AddSkill(HashName("dash"), HashName("one")), 1);
  // Begin 0.25 + length 1.0 over 0.5 s: speed 2.5; reversed -2.5.
  EXPECT_FLOAT_EQ(m_actor->GetSkillDuration(HashName("dash")), 1.25f);
  m_actor->PlaySkillTimed(HashName("dash"), 0.5f, true, false, false, false);
  EXPECT_FLOAT_EQ(m_actor->GetAnimationMixer()->FindAnimation(HashName("run"))->m_fSpeed, -2.5f);
  // An unknown skill is refused and leaves the current one as it was.
  EXPECT_EQ(m_actor->PlaySkill(HashName("absent"), 1.0f, false, false, false), 0);
  EXPECT_EQ(m_actor->GetCurrentSkill(), HashName("dash"));
  m_actor->StopAllSkills(false);
  EXPECT_EQ(m_actor->IsAnySkillPlaying(), 0);
}

}  // namespace
