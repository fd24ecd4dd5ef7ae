/*
 * Plays effects through a CSceneEntityEffect on a scene node and checks when its particle systems,
 * sounds and camera shakes start, follow the node and end. Play sets the begin and the length of
 * the entity's window, m_entity.Update moves the effect's time on, and Frame then collects and
 * draws the scene. Sounds run out by the test clock instead, so a test that needs one to end
 * advances m_clock and updates the sound system. Results are read from the effect's entries, the
 * recorded quads and voices, and the camera's offset.
 */
#include <gtest/gtest.h>

#include <string>

#include "VoEngine/effect/EffectTestEngine.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/effect/VoParticleSystem.h"
#include "VoEngine/src/scene/VoSceneEntityEffect.h"
#include "VoEngine/src/scene/VoSceneManager.h"
#include "VoEngine/src/scene/VoSceneNode.h"
#include "VoEngine/src/sound/VoSoundSystem.h"

namespace {

using Engine::CSceneEntityEffect;
using Engine::HashName;


// Sets up a manager, a node under its root and an entity on that node. The members are destroyed
// only after TearDown has run, so links between them and the engine must be undone there.
class EffectPlaybackTest : public EffectTestEngine {
 protected:
  void SetUp() override {
    EffectTestEngine::SetUp();
    m_manager.GetRootNode()->AttachChild(&m_node);
    m_node.AttachEntity(&m_entity);
  }
  void TearDown() override {
    m_node.DetachAllEntities();
    m_manager.GetRootNode()->DetachAllChildren();
    // Drops the entity's effect before the base class's TearDown. Left to the entity's destructor,
    // the reference would be released only after that.
    m_entity.SetEffect(Engine::CResourcePtr());
    EffectTestEngine::TearDown();
  }

  // Registers the effect file and gives it to the entity.
  void Give(CSceneEntityEffect* entity, const std::string& body, const char* name = "fx.effect") {
    WriteFile(name, EffectText(body));
    // The file has to be written and registered before SetEffect, which gets no path, only the
    // hash of the name.
    Register();
    int given = 0;
    Quietly([&] { given = entity->SetEffect(HashName(name)); });
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_EQ(given, 1);
    ASSERT_EQ(entity->IsReady(), 1);
  }

  // The pointer stays owned by the effect's entry, so it must not be used after the entity is
  // given another effect.
  Engine::CParticleSystem* System(CSceneEntityEffect* entity, const char* name = "sparks") {
    return entity->GetEffect()->GetParticleSystems().at(HashName(name)).m_pSystem.get();
  }
  Engine::SEffectSound& Sound(const char* name = "pop.wav") {
    return m_entity.GetEffect()->GetSounds().at(HashName(name));
  }
  const platform::SRecordedVoice& Voice(platform::SAudioChannel channel) {
    int index = -1;
    EXPECT_EQ(Engine::GetEngine()->GetSoundSystem()->GetAudioSystem()->GetChannelIndex(channel, &index),
              platform::AUDIO_OK);
    return m_pOutput->GetVoice(index);
  }

  // One engine frame of the scene: the collection and the drawing.
  void Frame() {
    // Zero seconds are passed here and to the manager, which leaves the tests' own m_entity.Update
    // calls to move the effect's time.
    Engine::GetEngine()->Update(-1, -1, 0.0f);
    m_manager.Update(0.0f);
    m_manager.Render(HashName("S"), HashName("G"), 0, 255);
  }

  static std::string Sparks(const std::string& window = "begin_time=\"0\" duration_time=\"0\"",
                            const std::string& name = "sparks") {
    // At 600 particles a second, a step of 0.1 seconds asks for 60, so the quota of 20 fills at
    // the first step. The ten-second life outlasts the time the tests play.
    return "<ParticleSystem name=\"" + name + "\" " + window +
           "><Particle gfx=\"1\" quota=\"20\"><Material name=\"spark.material\" />"
           "<Emitter type=\"1\"><EmitRate value=\"600\" /><LiveTime min_value=\"10\" max_value=\"10\" /></Emitter>"
           "</Particle></ParticleSystem>";
  }

  Engine::CSceneManager m_manager;
  Engine::CSceneNode m_node{HashName("holder")};
  CSceneEntityEffect m_entity{HashName("fx"), &m_manager};
};

TEST_F(EffectPlaybackTest, PlayingFromHalfASecondShowsNothingBeforeIt) {
  Give(&m_entity, "<ParticleSystems>" + Sparks() + "</ParticleSystems>");
  m_entity.Play(0.5f, 0.0f);
  // The two steps bring the time to exactly 0.5, and the system still does not play. Only the
  // third step, to 0.75, goes past the begin.
  for (int i = 0; i < 2; ++i) {
    m_entity.Update(0.25f);
    Frame();
  }
  EXPECT_EQ(System(&m_entity)->IsPlaying(), 0);
  EXPECT_EQ(m_pQuads->m_nDraws, 0);
  // A system that is not playing is not even collected, so no material gets an entry in the map.
  EXPECT_TRUE(m_manager.GetDrawMap().empty());

  m_entity.Update(0.25f);
  Frame();
  EXPECT_EQ(System(&m_entity)->IsPlaying(), 1);
  EXPECT_EQ(System(&m_entity)->GetLivingCount(), 20);
  EXPECT_EQ(m_pQuads->m_nDraws, 1);
  EXPECT_EQ(m_manager.GetDrawMap().size(), 1u);

  m_entity.Stop();
  EXPECT_EQ(System(&m_entity)->IsPlaying(), 0);
  // Stopping removes the living particles at once instead of letting them run out their ten
  // seconds.
  EXPECT_EQ(System(&m_entity)->GetLivingCount(), 0);
}

TEST_F(EffectPlaybackTest, SystemsStandAtTheNodeAndRunInTheirOwnWindows) {
  Give(&m_entity, "<ParticleSystems>" + Sparks("begin_time=\"0.2\" duration_time=\"0.3\"") + "</ParticleSystems>");
  const float position[3] = {2.0f, 3.0f, 4.0f};
  const float scale[3] = {2.0f, 2.0f, 2.0f};
  m_node.SetPosition(position, 0);
  m_node.SetScale(scale, 0);
  m_entity.Play(0.0f, 0.0f);
  m_entity.Update(0.1f);
  EXPECT_EQ(System(&m_entity)->IsPlaying(), 0);
  m_entity.Update(0.2f);
  // The time is 0.1 + 0.2 = 0.3, inside the window from 0.2 to 0.5.
  EXPECT_EQ(System(&m_entity)->IsPlaying(), 1);
  // The node's position and scale have reached the system through the entity's update.
  EXPECT_FLOAT_EQ(System(&m_entity)->GetPosition()[2], 4.0f);
  EXPECT_FLOAT_EQ(System(&m_entity)->GetScale()[0], 2.0f);
  m_entity.Update(0.25f);  // 0.55 is past 0.2 + 0.3
  EXPECT_EQ(System(&m_entity)->IsPlaying(), 0);
}

TEST_F(EffectPlaybackTest, TwoEntitiesOfOneEffectPlayTheirOwnCopies) {
  Give(&m_entity, "<ParticleSystems>" + Sparks() + "</ParticleSystems>");
  CSceneEntityEffect other(HashName("other"), &m_manager);
  int given = 0;
  Quietly([&] { given = other.SetEffect(HashName("fx.effect")); });
  ASSERT_EQ(given, 1);
  // Whether a system plays is kept in the system itself, so with a shared effect, playing one
  // entity would start the other as well.
  EXPECT_NE(other.GetEffect().Get(), m_entity.GetEffect().Get());
  m_entity.Play(0.0f, 0.0f);
  m_entity.Update(0.1f);
  EXPECT_EQ(System(&m_entity)->IsPlaying(), 1);
  EXPECT_EQ(System(&other)->IsPlaying(), 0);
}

TEST_F(EffectPlaybackTest, SystemsSharingAMaterialAreCollectedOnceAndEachDrawn) {
  // The systems need different names, since two of one name would make a single entry. Both use
  // the same material file.
  Give(&m_entity, "<ParticleSystems>" + Sparks("", "a") + Sparks("", "b") + "</ParticleSystems>");
  m_entity.Play(0.0f, 0.0f);
  m_entity.Update(0.1f);
  Frame();
  // The map has one entry for the shared material, while each system behind it has its own draw
  // and its own vertex allocation.
  EXPECT_EQ(m_manager.GetDrawMap().size(), 1u);
  EXPECT_EQ(m_pQuads->m_nDraws, 2);
  EXPECT_EQ(m_pQuads->m_nVertexAllocations, 2);

  // Another entity on the same material joins the chain.
  CSceneEntityEffect other(HashName("other"), &m_manager);
  Engine::CSceneNode node(HashName("second"));
  m_manager.GetRootNode()->AttachChild(&node);
  node.AttachEntity(&other);
  Quietly([&] { ASSERT_EQ(other.SetEffect(HashName("fx.effect")), 1); });
  other.Play(0.0f, 0.0f);
  other.Update(0.1f);
  Frame();
  // The count runs on from the first frame: 2 draws there and 4 in this one, two systems for each
  // of two entities.
  EXPECT_EQ(m_pQuads->m_nDraws, 6);
  // The local node and entity are destroyed before the fixture's manager, so they are unlinked and
  // the map filled by the last frame is cleared first.
  node.DetachAllEntities();
  m_manager.GetRootNode()->DetachChild(&node);
  m_manager.ClearDrawMap();
}

TEST_F(EffectPlaybackTest, ASoundStartsOnceAsATracked3DChannelAtTheNode) {
  Give(&m_entity, "<Sounds><Sound name=\"pop.wav\" volume=\"0.5\" /></Sounds>");
  Engine::CSoundSystem* sounds = Engine::GetEngine()->GetSoundSystem();
  const float position[3] = {3.0f, 4.0f, 5.0f};
  m_node.SetPosition(position, 0);
  m_entity.Play(0.0f, 0.0f);
  m_entity.Update(kSixtieth);
  const platform::SAudioChannel channel = Sound().m_Channel;
  ASSERT_FALSE(channel.IsNull());
  EXPECT_TRUE(sounds->IsChannelTracked(channel));
  EXPECT_TRUE(Voice(channel).spatial);
  EXPECT_TRUE(Voice(channel).playing);
  EXPECT_FLOAT_EQ(Voice(channel).position.z, 5.0f);

  const float moved[3] = {-6.0f, 0.0f, 0.0f};
  m_node.SetPosition(moved, 0);
  // A sound that is already playing is moved to the node on each update and keeps its channel.
  m_entity.Update(kSixtieth);
  EXPECT_EQ(Sound().m_Channel, channel);
  EXPECT_FLOAT_EQ(Voice(channel).position.x, -6.0f);

  // The one-shot ends (a quarter second) and is not started again.
  m_clock.AdvanceSeconds(0.5);
  sounds->Update();
  m_entity.Update(kSixtieth);
  // The entry keeps the ended sound's channel. A second start would have put a new one in its
  // place.
  EXPECT_EQ(Sound().m_Channel, channel);
  EXPECT_EQ(sounds->IsChannelPlaying(channel), 0);
  EXPECT_EQ(sounds->GetTrackedChannelCount(), 0);

  m_entity.Stop();
  EXPECT_TRUE(Sound().m_Channel.IsNull());
}

TEST_F(EffectPlaybackTest, ALoopingSoundStopsWithTheEntityAndOutsideItsWindow) {
  Give(&m_entity,
       "<Sounds><Sound name=\"pop.wav\" loop=\"1\" volume=\"1\" begin_time=\"0\" "
       "duration_time=\"1\" /></Sounds>");
  Engine::CSoundSystem* sounds = Engine::GetEngine()->GetSoundSystem();
  m_entity.Play(0.0f, 0.0f);
  m_entity.Update(0.5f);
  const platform::SAudioChannel first = Sound().m_Channel;
  // Only the audio clock moves on here. The effect's own time stays at 0.5, inside the window, so
  // the sound goes on only because it loops.
  m_clock.AdvanceSeconds(2.0);
  sounds->Update();
  EXPECT_EQ(sounds->IsChannelPlaying(first), 1);  // it loops
  m_entity.Update(1.0f);                          // 1.5: past the window
  EXPECT_TRUE(Sound().m_Channel.IsNull());
  EXPECT_EQ(sounds->IsChannelPlaying(first), 0);

  m_entity.Play(0.0f, 0.0f);
  m_entity.Update(0.5f);
  const platform::SAudioChannel second = Sound().m_Channel;
  // Playing again starts the sound on a new channel and does not revive the stopped one.
  EXPECT_NE(second, first);
  m_entity.Stop();
  EXPECT_EQ(sounds->IsChannelPlaying(second), 0);
  EXPECT_TRUE(Sound().m_Channel.IsNull());
}

TEST_F(EffectPlaybackTest, AShakeOffsetsTheCameraByItsAttenuatedDraw) {
  const std::string shake =
      "<Shakes><Shake name=\"quake\" begin_time=\"0\" duration_time=\"0.5\" min_shake=\"-1 -1 -1\" "
      "max_shake=\"1 1 1\" constant_attenuation=\"%c\" linear_attenuation=\"%l\" /></Shakes>";
  // Fills the two placeholders by plain replacement, not by printf formatting; each stands once in
  // the template.
  auto text = [&](const char* constant, const char* linear) {
    std::string body = shake;
    body.replace(body.find("%c"), 2, constant);
    body.replace(body.find("%l"), 2, linear);
    return body;
  };
  Engine::CCamera3D* camera = m_manager.GetCamera();
  // The node stays at the origin, so the camera is 3 units from the shake.
  camera->SetPosition(0.0f, 0.0f, 3.0f);

  // Without attenuation there is no shake at all.
  Give(&m_entity, text("0", "0"));
  m_entity.Play(0.0f, 0.0f);
  m_random.Queue({0.75f, 0.25f, 1.0f});
  m_entity.Update(0.1f);
  // With all the attenuations at 0 the sum to divide by would be 0, and the offset stays zero
  // instead of growing without limit.
  EXPECT_FLOAT_EQ(camera->GetOffset()[0], 0.0f);
  EXPECT_FLOAT_EQ(camera->GetOffset()[1], 0.0f);
  EXPECT_FLOAT_EQ(camera->GetOffset()[2], 0.0f);

  // 1 + 1 × 3 units away: a quarter of the drawn vector.
  Give(&m_entity, text("1", "1"), "quake.effect");
  m_entity.Play(0.0f, 0.0f);
  // A draw from 0 to 1 is spread over min to max: 0.75 gives -1 + 2 × 0.75 = 0.5, 0.25 gives -0.5
  // and 0.5 gives 0. Divided by 4, these are 0.125, -0.125 and 0.
  m_random.Queue({0.75f, 0.25f, 0.5f});
  m_entity.Update(0.1f);
  EXPECT_FLOAT_EQ(camera->GetOffset()[0], 0.125f);
  EXPECT_FLOAT_EQ(camera->GetOffset()[1], -0.125f);
  EXPECT_FLOAT_EQ(camera->GetOffset()[2], 0.0f);
  m_entity.Update(0.5f);  // past the shake's window: back in place
  EXPECT_FLOAT_EQ(camera->GetOffset()[0], 0.0f);

  // Stopping, or the entity's own window closing, puts the camera back too.
  m_entity.Play(0.0f, 0.0f);
  m_random.Queue({1.0f});
  m_entity.Update(0.1f);
  EXPECT_NE(camera->GetOffset()[0], 0.0f);
  m_entity.Stop();
  EXPECT_FLOAT_EQ(camera->GetOffset()[0], 0.0f);
  // The entity's window of 0.2 is shorter than the shake's 0.5, so at 0.3 it is the entity's end
  // that resets the camera.
  m_entity.Play(0.0f, 0.2f);
  m_random.Queue({1.0f});
  m_entity.Update(0.1f);
  EXPECT_NE(camera->GetOffset()[0], 0.0f);
  m_entity.Update(0.2f);
  EXPECT_FLOAT_EQ(camera->GetOffset()[0], 0.0f);
}

TEST_F(EffectPlaybackTest, TheBoxIsTheEffectsDefaultBoxAtTheNode) {
  WriteFile("box.effect",
            "<Effect default_bound_box_width=\"2\" default_bound_box_center_y=\"1\">"
            "<Shakes><Shake name=\"s\" /></Shakes></Effect>");
  Register();
  Quietly([&] { ASSERT_EQ(m_entity.SetEffect(HashName("box.effect")), 1); });
  const float position[3] = {10.0f, 0.0f, 0.0f};
  m_node.SetPosition(position, 0);
  const Engine::SBoundingBox* box = m_entity.GetWorldBounds();
  ASSERT_NE(box, nullptr);
  // The width of 2 reaches 1 to each side of x = 10. The missing height counts as 1, so around the
  // centre y of 1 the top is 1.5.
  EXPECT_FLOAT_EQ(box->m_Min[0], 9.0f);
  EXPECT_FLOAT_EQ(box->m_Max[1], 1.5f);
  // A name that is not found answers 0 and also takes the old effect away, which leaves no box.
  EXPECT_EQ(m_entity.SetEffect(HashName("absent.effect")), 0);
  EXPECT_EQ(m_entity.GetWorldBounds(), nullptr);
}

}  // namespace
