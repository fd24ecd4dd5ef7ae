/*
 * Exercises the animation mixer at two levels. The weight formula is called directly on a
 * hand-built record, while the fixtures build an actor on a test mesh and let its mixer drive the
 * mesh's animation states. In the mixer tests a table of records goes in through ApplySequence,
 * MarkActive follows, and Update then advances the clock, works out the bone weights and writes
 * them to the states. The tests read both ends, the mixer's records and the mesh's states, so a
 * weight that is computed but not passed on shows up too.
 */
#include <gtest/gtest.h>

#include "Actor/src/actor/CAnimationMixer.h"
#include "Actor/support/ActorTestEngine.h"
#include "VoEngine/src/mesh/VoAnimationState.h"
#include "VoEngine/src/scene/VoSceneEntityMesh.h"

namespace {

struct SWeightCase {
  const char* name;
  float clock;
  float transition;
  int fadingOut;
  float weight;
};

TEST(AnimationMixerWeight, FadesDurationAndSpeedShapeTheWeight) {
  SMixerAnimation record;
  record.m_fFadeIn = 0.2f;
  record.m_fDuration = 1.0f;
  record.m_fFadeOut = 0.5f;
  record.m_fSpeed = 2.0f;
  const SWeightCase cases[] = {
      {"fading in", 0.1f, 0.0f, 0, 0.5f},
      {"full", 0.5f, 0.0f, 0, 1.0f},
      {"fading out: (0.85 - 0.7) / 0.25", 0.7f, 0.0f, 0, 0.6f},
      {"past its end", 1.0f, 0.0f, 0, 0.0f},
      {"a transition over: the factor passes 1", 0.1f, -1.0f / 150.0f, 0, 1.0f},
      {"half way through a transition", 0.5f, 0.5f / 150.0f, 0, 0.5f},
      {"the old one half way out", 0.5f, 0.5f / 150.0f, 1, 0.5f},
  };
  // Only the fading flag, clock and transition vary here. A remaining transition of 0.5 / 150
  // gives the incoming and the outgoing animation 0.5 each, so the two sides of a blend add up to
  // 1.
  for (const SWeightCase& c : cases) {
    record.m_nFadingOut = c.fadingOut;
    EXPECT_NEAR(CAnimationMixer::ComputeWeight(record, c.clock, c.transition), c.weight, 1e-5f) << c.name;
  }
  // A speed of -1 times like 1.
  record.m_nFadingOut = 0;
  record.m_fSpeed = -2.0f;
  EXPECT_NEAR(CAnimationMixer::ComputeWeight(record, 0.7f, 0.0f), 0.6f, 1e-5f);
  // A loop has no end to fade towards, so clock 100 on a one second animation still gives the full
  // weight.
  record.m_nLoop = 1;
  EXPECT_FLOAT_EQ(CAnimationMixer::ComputeWeight(record, 100.0f, 0.0f), 1.0f);
}

class AnimationMixerTest : public ActorTestEngine {
 protected:
  // The base set-up has to come first because NewActor and CreateMesh need the engine and its
  // resources. The mixer is fetched only after the mesh exists, and the ASSERT stops a test from
  // running on an actor without one.
  void SetUp() override {
    ActorTestEngine::SetUp();
    m_actor = NewActor();
    ASSERT_EQ(m_actor->CreateMesh(HashName("body.mesh")), 1);
    m_mixer = m_actor->GetAnimationMixer();
  }

  // Builds enabled records of one second, keyed by the hash of their name. The three bone weights
  // match the three bones of the body mesh's skeleton; a rig of another size needs its own table,
  // as the wide rig test below shows.
  static CAnimationTable Sequence(std::initializer_list<const char*> names, int loop = 0) {
    CAnimationTable table;
    for (const char* name : names) {
      SMixerAnimation animation;
      animation.m_nEnabled = 1;
      animation.m_nLoop = loop;
      animation.m_fDuration = 1.0f;
      animation.m_fFinishTime = 1.0f;
      animation.m_BoneWeights.assign(3, 1.0f);
      table.emplace(HashName(name), animation);
    }
    return table;
  }

  Engine::CAnimationState* State(const char* name) {
    return m_actor->GetMasterMeshEntity()->GetAnimationState(HashName(name));
  }

  CActor* m_actor = nullptr;
  CAnimationMixer* m_mixer = nullptr;
};

// Creating the mesh in SetUp is enough to fill the mixer, no sequence is applied here. The walk
// record takes its length of 2 seconds from the mesh, and an unknown name gives null instead of a
// new record.
TEST_F(AnimationMixerTest, BindingMakesARecordPerAnimationOfTheMesh) {
  EXPECT_EQ(m_mixer->GetAnimations().size(), 4u);
  const SMixerAnimation* walk = m_mixer->FindAnimation(HashName("walk"));
  ASSERT_NE(walk, nullptr);
  EXPECT_FLOAT_EQ(walk->m_fDuration, 2.0f);
  EXPECT_FLOAT_EQ(walk->m_fFinishTime, 2.0f);
  EXPECT_EQ(walk->m_BoneWeights.size(), 3u);
  EXPECT_EQ(m_mixer->FindAnimation(HashName("fly")), nullptr);
}

TEST_F(AnimationMixerTest, TwoFullAnimationsOnTheSameBonesShareEachBone) {
  m_mixer->ApplySequence(Sequence({"walk", "run"}), 0, 1.0f, 1.0f);
  m_mixer->MarkActive();
  m_mixer->Update(0.1f, 0);
  for (const char* name : {"walk", "run"}) {
    EXPECT_EQ(State(name)->IsEnabled(), 1) << name;
    for (int bone = 0; bone < 3; ++bone) {
      // Both ask for weight 1 on each of the three bones, a sum of 2, so each is scaled to 1 / 2 =
      // 0.5. The state is checked as well, since that is where the mesh reads its weight.
      EXPECT_FLOAT_EQ(m_mixer->FindAnimation(HashName(name))->m_FinalWeights[bone], 0.5f) << name;
      EXPECT_FLOAT_EQ(State(name)->GetBoneWeight(bone), 0.5f) << name;
    }
  }
  EXPECT_FLOAT_EQ(m_mixer->GetClock(), 0.1f);
  EXPECT_EQ(State("wave")->IsEnabled(), 0);
}

TEST_F(AnimationMixerTest, ALoopingAnimationNeverFinishesAndStoppingMakesTheMixerIdle) {
  CAnimationTable looping = Sequence({"walk"}, 1);
  m_mixer->ApplySequence(looping, 0, 1.0f, 1.0f);
  m_mixer->MarkActive();
  // A hundred steps of 0.1 bring the clock to about 10 seconds, ten times the record's duration,
  // so a missing loop check would have ended it long before.
  for (int i = 0; i < 100; ++i) m_mixer->Update(0.1f, 0);
  EXPECT_FALSE(m_mixer->IsAllFinished());
  EXPECT_FALSE(m_mixer->IsSequenceFinished(looping));
  // Stopping is the only way this sequence ends. It takes effect without a further Update: the
  // mixer is idle and the state disabled right away.
  m_mixer->StopSequence(looping);
  EXPECT_TRUE(m_mixer->IsAllFinished());
  EXPECT_EQ(m_mixer->IsActive(), 0);
  EXPECT_EQ(State("walk")->IsEnabled(), 0);

  // Without looping it finishes once its fades and duration have run.
  CAnimationTable once = Sequence({"run"});
  // Speed 2 halves the one second duration to 0.5, so the sequence is still running at 0.4 and
  // done at 0.6.
  m_mixer->ApplySequence(once, 0, 2.0f, 1.0f);
  m_mixer->MarkActive();
  m_mixer->Update(0.4f, 0);
  EXPECT_FALSE(m_mixer->IsSequenceFinished(once));
  m_mixer->Update(0.2f, 0);
  EXPECT_TRUE(m_mixer->IsSequenceFinished(once));
}

TEST_F(AnimationMixerTest, ATransitionFadesTheOldSequenceOutAndTheNewIn) {
  m_mixer->ApplySequence(Sequence({"walk"}, 1), 0, 1.0f, 1.0f);
  m_mixer->MarkActive();
  m_mixer->Update(0.1f, 0);
  // The old record is only marked as fading out here. It stays enabled and keeps its share until
  // the transition time has run down in later updates.
  m_mixer->ApplySequenceAfter(Sequence({"run"}, 1), 1, 0, 1.0f, 1.0f);
  EXPECT_FLOAT_EQ(m_mixer->GetTransitionTime(), CAnimationMixer::kTransitionTime);
  EXPECT_EQ(m_mixer->FindAnimation(HashName("walk"))->m_nFadingOut, 1);
  m_mixer->Update(0.5f / 150.0f, 0);  // the weights of the first half
  EXPECT_EQ(State("walk")->IsEnabled(), 1);
  EXPECT_EQ(State("run")->IsEnabled(), 1);
  // Together with the step before this makes 1.5 / 150, past the 1 / 150 that the weight cases
  // treat as a whole transition. One more update is needed, because the old animation is switched
  // off by an update that finds the time already below 0.
  m_mixer->Update(1.0f / 150.0f, 0);
  m_mixer->Update(0.01f, 0);  // transition below 0: the old one is switched off
  EXPECT_EQ(State("walk")->IsEnabled(), 0);
  EXPECT_EQ(m_mixer->FindAnimation(HashName("walk"))->m_nEnabled, 0);
  EXPECT_EQ(State("run")->IsEnabled(), 1);
}

TEST_F(AnimationMixerTest, ARandomStartOnAnAnimationShorterThanHalfAFrameStartsAtItsBeginning) {
  // The table gives blink a duration of 1 second, so its shortness comes from the mesh's own
  // animation. No whole frame fits into it, and the start must fall back to 0.
  m_mixer->ApplySequence(Sequence({"blink"}, 1), 1, 1.0f, 1.0f);
  m_mixer->MarkActive();
  m_mixer->Update(0.0f, 0);
  EXPECT_EQ(State("blink")->IsEnabled(), 1);
  EXPECT_FLOAT_EQ(State("blink")->GetTime(), 0.0f);
  // A longer one starts at a whole frame within its length.
  m_mixer->ApplySequence(Sequence({"wave"}, 1), 1, 1.0f, 1.0f);
  // A step of 0 leaves the chosen start time as it was. The start is random, so the test can only
  // check its bound and that it is a multiple of 1/30 second; 1e-3 allows for float rounding.
  m_mixer->Update(0.0f, 0);
  const float time = State("wave")->GetTime();
  EXPECT_LE(time, 2.0f);
  EXPECT_NEAR(time * 30.0f, std::round(time * 30.0f), 1e-3f);
}

class WideRigMixerTest : public ActorTestEngine {
 protected:
  // Adds to the base resources instead of replacing them, because the base fixture still needs its
  // own. The mesh refers to the skeleton by the hash of its file name, so the two names must stay
  // in step.
  void WriteResources() override {
    ActorTestEngine::WriteResources();
    Write(ActorRig(600, {{"a", 1.0f}, {"b", 1.0f}}), "wide.skeleton");
    Write(ActorMesh("skin", HashName("wide.skeleton")), "wide.mesh");
  }
};

TEST_F(WideRigMixerTest, SkeletonsOfMoreThan512BonesAreWeightedToTheLastBone) {
  CActor* actor = NewActor();
  ASSERT_EQ(actor->CreateMesh(HashName("wide.mesh")), 1);
  CAnimationMixer* mixer = actor->GetAnimationMixer();
  CAnimationTable both;
  for (const char* name : {"a", "b"}) {
    SMixerAnimation animation;
    animation.m_nEnabled = 1;
    animation.m_nLoop = 1;
    animation.m_fDuration = animation.m_fFinishTime = 1.0f;
    animation.m_BoneWeights.assign(600, 1.0f);
    both.emplace(HashName(name), animation);
  }
  mixer->ApplySequence(both, 0, 1.0f, 1.0f);
  mixer->MarkActive();
  mixer->Update(0.1f, 0);
  const SMixerAnimation* a = mixer->FindAnimation(HashName("a"));
  ASSERT_EQ(a->m_FinalWeights.size(), 600u);
  // Bone 599 is the last of the rig and 511 the last below the 512 mark. Each must show the halved
  // weight, which proves that sharing runs over the whole skeleton and not over a block of fixed
  // size.
  EXPECT_FLOAT_EQ(a->m_FinalWeights[599], 0.5f);
  EXPECT_FLOAT_EQ(a->m_FinalWeights[511], 0.5f);
}

}  // namespace
