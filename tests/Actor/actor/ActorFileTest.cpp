/*
 * Loads actor definitions from scrambled files and from zip packages and compares the result with
 * what the fixtures hold. Tests go through Load, which leaves the engine's output in m_log, so
 * both the return value and the logged text can be checked. ExpectFullDefinition describes the
 * actor built from full.actor and is used again for copies and for package loads; ExpectEmpty
 * describes what remains after a failed or contentless load. Several tests fill an actor first, so
 * that leftovers of the earlier definition would show.
 */
#include <gtest/gtest.h>

#include <zzip/zzip.h>

#include <string>

#include "Actor/support/ActorTestEngine.h"
#include "tools/lib/CPackageWriter.h"
#include "tools/lib/CResourceScrambler.h"

namespace {

std::string Fixture(const std::string& name) { return std::string(ZORVO_FIXTURES_DIR) + "/actor/" + name; }

class ActorFileTest : public ActorTestEngine {
 protected:
  // The fixture scrambled into the folder, as the engine's files are stored.
  std::string Scrambled(const std::string& name) {
    std::string error;
    const std::string path = m_folder / ("scrambled_" + name);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a string.
    EXPECT_TRUE(tools::CResourceScrambler::ScrambleFile(Fixture(name), path, &error)) << error;
    return path;
  }

  static void ExpectEmpty(CActor* actor) {
    EXPECT_EQ(actor->GetMasterMeshEntity(), nullptr);
    EXPECT_TRUE(actor->GetSequences().empty());
    EXPECT_TRUE(actor->GetDummyPoints().empty());
    EXPECT_TRUE(actor->GetSounds().empty());
    EXPECT_TRUE(actor->GetEffects().empty());
    EXPECT_TRUE(actor->GetMeshes().empty());
    EXPECT_TRUE(actor->GetSkills().empty());
    EXPECT_TRUE(actor->GetPhyBoxes().empty());
  }

  static void ExpectFullDefinition(CActor* actor) {
    // A failing ASSERT leaves just this helper; the calling test carries on.
    ASSERT_NE(actor->GetMasterMeshEntity(), nullptr);
    EXPECT_EQ(actor->GetSkeletons().size(), 1u);
    EXPECT_EQ(actor->GetSequences().size(), 2u);
    EXPECT_EQ(actor->GetSequence(HashName("empty")), nullptr);
    EXPECT_EQ(actor->GetDummyPoints().size(), 2u);
    EXPECT_EQ(actor->GetSounds().size(), 2u);
    EXPECT_EQ(actor->GetEffects().size(), 1u);  // "nowhere" names no dummy point
    EXPECT_EQ(actor->GetMeshes().size(), 2u);
    EXPECT_EQ(actor->GetSkills().size(), 2u);
    EXPECT_EQ(actor->GetPhyBoxes().size(), 2u);
    EXPECT_NE(actor->GetMeshSound(HashName("hat"), HashName("engine")), nullptr);
    EXPECT_NE(actor->GetMeshEffect(HashName("hat"), HashName("sparks")), nullptr);
    EXPECT_EQ(actor->GetSkillSound(HashName("attack"), HashName("unknown")), nullptr);
    EXPECT_EQ(actor->GetSkill(HashName("attack"))->m_Sounds.size(), 1u);
    // Compares pointers, not contents: the skill must refer to this actor's own sequence table.
    // For a copied actor this fails if the skill still points into the source.
    EXPECT_EQ(actor->GetSkill(HashName("attack"))->m_pAnimations, actor->GetSequence(HashName("attack")));
  }
};

TEST_F(ActorFileTest, AFileBuildsEverySectionAsWrittenWhateverTheCaseOfItsElements) {
  CActor* actor = NewActor();
  ASSERT_EQ(Load(actor, Scrambled("full.actor")), 1) << m_log;
  ExpectFullDefinition(actor);
  EXPECT_NE(m_log.find("Load from file: "), std::string::npos);
  EXPECT_NE(m_log.find("\tLoad Skeleton = extra.skeleton\n"), std::string::npos) << m_log;
  EXPECT_NE(m_log.find("\tLoad Sequence = attack\n\t\tAnimation = run\n"), std::string::npos) << m_log;

  // The extra skeleton's animation reached the mixer and the sequence.
  EXPECT_NE(actor->GetAnimationMixer()->FindAnimation(HashName("jump")), nullptr);
  const CAnimationTable* attack = actor->GetSequence(HashName("attack"));
  // Two entries: "run" from the log line checked above, and "jump", which comes with the extra
  // skeleton.
  EXPECT_EQ(attack->size(), 2u);
  EXPECT_FLOAT_EQ(attack->at(HashName("run")).m_fBeginTime, 0.5f);
  EXPECT_FLOAT_EQ(attack->at(HashName("run")).m_fDuration, 0.75f);

  // "duration_time" 0 is the full length; bone 3 of three changes nothing.
  const SMixerAnimation& walk = actor->GetSequence(HashName("idle"))->at(HashName("walk"));
  EXPECT_FLOAT_EQ(walk.m_fDuration, 2.0f);
  EXPECT_EQ(walk.m_nLoop, 1);
  // One weight per bone of the three-bone skeleton, so valid indexes are 0 to 2 and an entry for
  // bone 3 has nowhere to go.
  ASSERT_EQ(walk.m_BoneWeights.size(), 3u);
  EXPECT_FLOAT_EQ(walk.m_BoneWeights[0], 1.0f);
  EXPECT_FLOAT_EQ(walk.m_BoneWeights[1], 0.5f);
  EXPECT_FLOAT_EQ(walk.m_BoneWeights[2], 1.0f);

  // The flags checked here cover the extremes: every bit set for "body", a single bit for "helmet"
  // and none for "ghost".
  EXPECT_EQ(actor->GetPhyBox(HashName("body"))->m_uFlags, 0xFFFFFFFFu);
  EXPECT_EQ(actor->GetPhyBox(HashName("body"))->m_nData, 7);
  EXPECT_EQ(actor->GetPhyBox(HashName("helmet"))->m_uFlags, 2u);
  EXPECT_EQ(actor->GetMesh(HashName("ghost"))->m_uFlags, 0u);
  EXPECT_EQ(actor->GetDummyPoint(HashName("head"))->m_nBoneIndex, 2);
  EXPECT_FLOAT_EQ(actor->GetSound(HashName("footstep"))->m_fBeginTime, 0.5f);
  EXPECT_FLOAT_EQ(actor->GetMeshHeight(), 2.0f);
}

TEST_F(ActorFileTest, ACommentBeforeTheActorElementGivesAnEmptyActor) {
  CActor* actor = NewActor();
  // The load still reports success, so a result of 1 does not prove that the actor has any
  // content.
  EXPECT_EQ(Load(actor, Scrambled("comment_first.actor")), 1);
  ExpectEmpty(actor);
}

TEST_F(ActorFileTest, TheMasterMeshAttributeInCapitalsIsNotReadAndNothingNeedingItIsAdded) {
  CActor* actor = NewActor();
  // Attribute names are matched by case, unlike element names. The load succeeds all the same, and
  // the skeleton is left out because it depends on the master mesh.
  EXPECT_EQ(Load(actor, Scrambled("capital_attribute.actor")), 1);
  EXPECT_EQ(actor->GetMasterMeshEntity(), nullptr);
  EXPECT_TRUE(actor->GetSkeletons().empty());
  EXPECT_EQ(actor->GetDummyPoints().size(), 1u);  // needs no master mesh
}

TEST_F(ActorFileTest, ASecondFileRemovesEverythingOfTheFirst) {
  CActor* actor = NewActor();
  ASSERT_EQ(Load(actor, Scrambled("full.actor")), 1);
  // Counted while the first definition is loaded, to be compared after the second has replaced it.
  const size_t entities = m_scene->GetEntities().size();
  const size_t nodes = m_scene->GetNodes().size();
  ASSERT_EQ(Load(actor, Scrambled("small.actor")), 1);
  EXPECT_EQ(actor->GetSounds().size(), 1u);
  EXPECT_NE(actor->GetSound(HashName("hum")), nullptr);
  EXPECT_EQ(actor->GetDummyPoints().size(), 1u);
  EXPECT_TRUE(actor->GetSequences().empty());
  EXPECT_TRUE(actor->GetMeshes().empty());
  EXPECT_TRUE(actor->GetSkills().empty());
  EXPECT_TRUE(actor->GetPhyBoxes().empty());
  EXPECT_TRUE(actor->GetEffects().empty());
  EXPECT_TRUE(actor->GetSkeletons().empty());
  // The first file's effect entity and dummy nodes left the scene.
  EXPECT_EQ(m_scene->GetEntities().size(), entities - 1);
  EXPECT_EQ(m_scene->GetNodes().size(), nodes - 1);
}

TEST_F(ActorFileTest, CopiesOfOneTemplateAreIndependent) {
  CActor* source = NewActor();
  ASSERT_EQ(Load(source, Scrambled("full.actor")), 1);
  CActor* first = NewActor();
  CActor* second = NewActor();
  // The two ways of copying, CopyDefinition and Assign, must both give the full definition.
  EXPECT_EQ(first->CopyDefinition(*source), 1);
  second->Assign(*source);
  for (CActor* copy : {first, second}) ExpectFullDefinition(copy);
  EXPECT_NE(first->GetMasterMeshEntity(), second->GetMasterMeshEntity());
  EXPECT_NE(first->GetSequence(HashName("idle")), source->GetSequence(HashName("idle")));
  // Each copy also needs its own mixer state; with a shared one, playing an animation on one actor
  // would change it on the other.
  EXPECT_NE(first->GetSequence(HashName("idle"))->at(HashName("walk")).m_pState,
            source->GetSequence(HashName("idle"))->at(HashName("walk")).m_pState);

  // Removing the sound also takes it out of the skill's list, but just in this actor: the second
  // copy still has its entry.
  first->RemoveSound(HashName("footstep"));
  first->PlaySkill(HashName("attack"), 1.0f, false, false, false);
  EXPECT_EQ(first->GetSkill(HashName("attack"))->m_Sounds.size(), 0u);
  EXPECT_EQ(second->GetSkill(HashName("attack"))->m_Sounds.size(), 1u);
  EXPECT_EQ(source->IsSkillPlaying(HashName("attack")), 0);
  // The second copy has to survive this, which it could not do if it still pointed into the
  // source's tables or entities.
  source->Unload();
  ExpectFullDefinition(second);
}

TEST_F(ActorFileTest, BadInputGivesZeroAndAnEmptyActor) {
  CActor* actor = NewActor();
  // Starts from a full actor, so ExpectEmpty below proves that a failed load also clears what was
  // there before.
  ASSERT_EQ(Load(actor, Scrambled("full.actor")), 1);
  EXPECT_EQ(Load(actor, Scrambled("malformed.actor")), 0);
  ExpectEmpty(actor);
  EXPECT_NE(m_log.find("CActor::LoadFromFile Error: Load stream fail. CActorLoad.cpp "), std::string::npos) << m_log;

  EXPECT_EQ(Load(actor, m_folder / "absent.actor"), 0);
  EXPECT_NE(m_log.find("CActor::LoadFromFile Error: Load file fail."), std::string::npos) << m_log;
  EXPECT_EQ(actor->LoadFromFile(nullptr), 0);

  // Nesting far past any actor file is refused before parsing.
  std::string deep;
  // Builds 100000 unclosed elements, 300000 characters in all; a parser that recurses into each
  // level could run out of stack.
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  WriteFile("deep.actor", deep);
  EXPECT_EQ(Load(actor, m_folder / "deep.actor"), 0);
  ExpectEmpty(actor);
}

TEST_F(ActorFileTest, ActorsLoadFromBothPackageForms) {
  const std::string package = m_folder / "actors.zip";
  tools::CPackageWriter writer;
  ASSERT_TRUE(writer.Open(package));
  ASSERT_TRUE(writer.AddFile("actors/full.actor", Fixture("full.actor")));
  // The package must be closed before it is read, since a zip file's directory is written at its
  // end.
  ASSERT_TRUE(writer.Close()) << writer.GetError();

  CActor* byPath = NewActor();
  int result = 0;
  // Quietly returns the output of the call as a string, so the result of the load is passed out
  // through the captured variable.
  m_log = Quietly([&] { result = byPath->LoadFromZip(package.c_str(), "actors/full.actor"); });
  ASSERT_EQ(result, 1) << m_log;
  EXPECT_NE(m_log.find("Load from zip: " + package + "<actors/full.actor>"), std::string::npos) << m_log;
  ExpectFullDefinition(byPath);

  // The second form takes a package that the caller has already opened. The same handle serves a
  // good load and a failed one and is closed here, so LoadFromZip must leave it open.
  ZZIP_DIR* open = zzip_dir_open(package.c_str(), nullptr);
  ASSERT_NE(open, nullptr);
  CActor* byPackage = NewActor();
  m_log = Quietly([&] { result = byPackage->LoadFromZip(open, "actors/full.actor"); });
  EXPECT_EQ(result, 1) << m_log;
  // With a handle the log names just the entry; the path form above also names the package.
  EXPECT_NE(m_log.find("Load from zip: <actors/full.actor>"), std::string::npos) << m_log;
  ExpectFullDefinition(byPackage);
  // The actor is still full from the load before, so this also checks that a missing entry empties
  // it.
  m_log = Quietly([&] { result = byPackage->LoadFromZip(open, "actors/absent.actor"); });
  EXPECT_EQ(result, 0);
  EXPECT_NE(m_log.find("CActor::LoadFromZip Error: Load zip fail."), std::string::npos) << m_log;
  ExpectEmpty(byPackage);
  zzip_dir_close(open);
  // The cast picks the overload, as a bare nullptr would fit both the path and the handle.
  EXPECT_EQ(byPath->LoadFromZip(static_cast<const char*>(nullptr), "x"), 0);
}

}  // namespace
