/*
 * Loads effect texts into a CEffect and checks the entries, the answer of the load and the log
 * lines that result. Particle systems, sounds and shakes sit in maps keyed by the HashName of
 * their name, which is why lookups hash the name first. Some bad input fails the whole load, some
 * only drops or changes one entry, and the tests pin which is which. The round-trip test saves a
 * loaded effect, loads that text into a second one and compares the two saves.
 */
#include <gtest/gtest.h>

#include <string>

#include "VoEngine/effect/EffectTestEngine.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/effect/VoAffectorBase.h"
#include "VoEngine/src/effect/VoEffect.h"
#include "VoEngine/src/effect/VoEmitterBase.h"
#include "VoEngine/src/effect/VoGfxBillboard.h"
#include "VoEngine/src/effect/VoParticleSystem.h"

namespace {

using Engine::CEffect;
using Engine::HashName;

// Holds one effect for tests that load once. Tests that need an untouched or a second one make a
// local CEffect.
class EffectFileTest : public EffectTestEngine {
 protected:
  CEffect m_effect{nullptr};
};

TEST_F(EffectFileTest, TheBoundBoxIsAtLeastOneWideAndItsCentreAsRead) {
  const std::string attributes =
      "default_bound_box_width=\"0.5\" default_bound_box_height=\"3\" default_bound_box_center_x=\"-2\" "
      "default_bound_box_center_z=\"1.5\"";
  ASSERT_EQ(Load(&m_effect, EffectText("<Shakes><Shake name=\"s\" /></Shakes>", attributes)), 1);
  // Sizes below one are raised to one, so 0.5 becomes 1 while 3 stays. The centre has no such
  // floor: -2 is kept, and a missing y is 0.
  EXPECT_FLOAT_EQ(m_effect.GetBoundBoxWidth(), 1.0f);
  EXPECT_FLOAT_EQ(m_effect.GetBoundBoxHeight(), 3.0f);
  EXPECT_FLOAT_EQ(m_effect.GetBoundBoxLength(), 1.0f);  // missing: 0, then 1
  EXPECT_FLOAT_EQ(m_effect.GetBoundBoxCenterX(), -2.0f);
  EXPECT_FLOAT_EQ(m_effect.GetBoundBoxCenterY(), 0.0f);
  EXPECT_FLOAT_EQ(m_effect.GetBoundBoxCenterZ(), 1.5f);
}

TEST_F(EffectFileTest, TwoParticleSystemsOfOneNameMakeOneEntryWithTheSecondsContent) {
  const std::string body =
      "<ParticleSystems>"
      "<ParticleSystem name=\"fire\" begin_time=\"0.1\"><Particle quota=\"5\" gfx=\"1\" /></ParticleSystem>"
      "<!-- a comment between entries is skipped -->"
      "<ParticleSystem name=\"fire\" begin_time=\"0.2\" duration_time=\"3\"><Particle quota=\"7\" gfx=\"0\" />"
      "</ParticleSystem>"
      "<ParticleSystem begin_time=\"9\"><Particle quota=\"9\" /></ParticleSystem>"
      "</ParticleSystems>";
  ASSERT_EQ(Load(&m_effect, EffectText(body)), 1);
  ASSERT_EQ(m_effect.GetParticleSystems().size(), 1u);  // the one without a name is skipped
  // Both elements hash to the same key, so there is room for one entry only, and the later one
  // wins.
  const Engine::SEffectParticleSystem& entry = m_effect.GetParticleSystems().at(HashName("fire"));
  EXPECT_EQ(entry.m_strName, "fire");
  EXPECT_FLOAT_EQ(entry.m_fBeginTime, 0.2f);
  EXPECT_FLOAT_EQ(entry.m_fDurationTime, 3.0f);
  // The quota and the gfx type come from the second element too, so the system's content is
  // replaced along with the times.
  EXPECT_EQ(entry.m_pSystem->GetQuota(), 7);
  ASSERT_NE(entry.m_pSystem->GetGfx(), nullptr);
  EXPECT_EQ(entry.m_pSystem->GetGfx()->GetType(), 0);
}

TEST_F(EffectFileTest, ASoundNamingAMissingSoundLeavesNoEntryAndTheEffectStillLoads) {
  const std::string body =
      "<Sounds><Sound name=\"absent.wav\" volume=\"1\" /><Sound name=\"pop.wav\" space=\"1\" loop=\"1\" "
      "begin_time=\"0.5\" /></Sounds>";
  std::string log;
  ASSERT_EQ(Load(&m_effect, EffectText(body), &log), 1);
  // A sound that cannot be found is no error for the effect, unlike a missing material in a
  // particle system, which makes the load answer 0.
  EXPECT_EQ(log.find("Error"), std::string::npos) << log;
  ASSERT_EQ(m_effect.GetSounds().size(), 1u);
  const Engine::SEffectSound& pop = m_effect.GetSounds().at(HashName("pop.wav"));
  EXPECT_EQ(pop.m_nSpace, 1);
  EXPECT_EQ(pop.m_bLoop, 1);
  EXPECT_FLOAT_EQ(pop.m_fBeginTime, 0.5f);
  EXPECT_FLOAT_EQ(pop.m_fVolume, 0.0f);  // no "volume": silent
  // The entry holds a resolved sound, not just its name.
  EXPECT_FALSE(pop.m_pSound.IsNull());
}

TEST_F(EffectFileTest, AnEffectWithoutChildrenLoadsButIsNotValid) {
  ASSERT_EQ(Load(&m_effect, "<Effect default_bound_box_width=\"2\"><Unknown /></Effect>"), 1);
  // An Effect root is enough for the load to answer 1. Whether the effect has anything in it is a
  // separate question that IsValid answers.
  EXPECT_EQ(m_effect.IsValid(), 0);
  EXPECT_FLOAT_EQ(m_effect.GetBoundBoxWidth(), 2.0f);
}

TEST_F(EffectFileTest, RaisedErrorsAreLoggedWithTheirPlaceAndTheLoadAnswersZero) {
  // Far deeper than the parser's stack would survive, yet a small file.
  std::string deep = "<Effect>";
  for (int i = 0; i < 200000; ++i) deep += "<a>";
  // The material does not exist, so this system fails to load and takes the effect's answer down
  // to 0 with it.
  const std::string badSystem =
      SystemText("bad", "<Particle quota=\"3\"><Material name=\"absent.material\" clone=\"1\" /></Particle>");
  // Three outcomes are told apart. Text that does not parse, or nests too deep, is a format error;
  // a root other than Effect is refused, and unlike the Gfx child names its case matters; a
  // failing particle system gets its own message.
  const struct {
    const char* name;
    std::string text;
    const char* message;
  } cases[] = {
      {"truncated", "<Effect><ParticleSystems><ParticleSys", "Effect file format."},
      {"not xml", std::string("\x01\x02\xff\xfe<<&;", 8), "Effect file format."},
      {"unclosed attribute", "<Effect default_bound_box_width=\"1><Shakes/></Effect>", "Effect file format."},
      {"another root", "<Material><Effect /></Material>", "It is not effect."},
      {"a lower-case root", "<effect><Shakes><Shake name=\"s\"/></Shakes></effect>", "It is not effect."},
      {"nested too deep", deep, "Effect file format."},
      {"a missing material", EffectText("<Shakes><Shake name=\"kept\" /></Shakes>" + badSystem),
       "ParticleSystem error."},
  };
  for (const auto& item : cases) {
    CEffect effect(nullptr);
    std::string log;
    EXPECT_EQ(Load(&effect, item.text, &log), 0) << item.name;
    // The match ends after the source file's name, so the test does not depend on what the log
    // line says after it.
    const std::string expected = std::string("CEffect::LoadFromStream Error: ") + item.message + " VoEffect.cpp ";
    EXPECT_NE(log.find(expected), std::string::npos) << item.name << ": " << log;
  }

  // The entries read before the failure stay; the failing system says why.
  std::string log;
  // A failed load is not rolled back. The shake stands before the failing system in the text and
  // is still in the map afterwards, so an answer of 0 does not mean an empty effect.
  ASSERT_EQ(Load(&m_effect, EffectText("<Shakes><Shake name=\"kept\" /></Shakes>" + badSystem), &log), 0);
  EXPECT_EQ(m_effect.GetShakes().count(HashName("kept")), 1u);
  // One failure leaves two log lines: the system's own, which names the material as the cause, and
  // the effect's.
  EXPECT_NE(log.find("CParticleSystem::LoadFromStream Error: Material error. VoParticleSystem.cpp "), std::string::npos)
      << log;
}

TEST_F(EffectFileTest, AnEmptyFileIsRefusedWithoutAMessage) {
  CEffect effect(nullptr);
  EXPECT_EQ(effect.LoadFromStream(), 0);  // nothing in the stream
  // The file does not exist, so the load answers 0. Other parts may log about that, but the
  // effect's own loader adds no line.
  std::string log = Quietly([&] { EXPECT_EQ(effect.LoadFromFile((m_folder / "absent.effect").c_str()), 0); });
  EXPECT_EQ(log.find("CEffect::LoadFromStream"), std::string::npos) << log;
}

TEST_F(EffectFileTest, NamesLongerThan259CharactersAreCutWithALogLine) {
  const std::string longName(300, 'n');
  std::string log;
  ASSERT_EQ(Load(&m_effect, EffectText("<Shakes><Shake name=\"" + longName + "\" /></Shakes>"), &log), 1);
  ASSERT_EQ(m_effect.GetShakes().size(), 1u);
  const std::string kept(259, 'n');
  EXPECT_EQ(m_effect.GetShakes().begin()->second.m_strName, kept);
  // The key is the hash of the cut name, so a lookup with the full 300 characters does not lead
  // here. Two names that agree in their first 259 characters share one key.
  EXPECT_EQ(m_effect.GetShakes().begin()->first, HashName(kept.c_str()));
  EXPECT_NE(log.find("name cut to 259 characters"), std::string::npos) << log;
}

TEST_F(EffectFileTest, AQuotaAboveTenThousandIsRefusedWithALogLineAsZeroIs) {
  std::string log;
  const std::string body =
      "<ParticleSystems>"
      "<ParticleSystem name=\"huge\"><Particle quota=\"10001\" gfx=\"1\" /></ParticleSystem>"
      "<ParticleSystem name=\"none\"><Particle quota=\"0\" gfx=\"1\" /></ParticleSystem>"
      "<ParticleSystem name=\"most\"><Particle quota=\"10000\" gfx=\"1\" /></ParticleSystem>"
      "</ParticleSystems>";
  // A refused quota does not fail the load. The system stays in the map, only without particles.
  ASSERT_EQ(Load(&m_effect, EffectText(body), &log), 1);
  auto& systems = m_effect.GetParticleSystems();
  EXPECT_EQ(systems.at(HashName("huge")).m_pSystem->GetQuota(), 0);
  // No pool is made for a refused quota, so the free list is null and code that takes particles
  // from it has to expect that.
  EXPECT_EQ(systems.at(HashName("huge")).m_pSystem->GetFreeParticles(), nullptr);
  EXPECT_EQ(systems.at(HashName("none")).m_pSystem->GetQuota(), 0);
  // The limit itself is still allowed; 10001 is the first value refused.
  EXPECT_EQ(systems.at(HashName("most")).m_pSystem->GetQuota(), 10000);
  EXPECT_NE(log.find("particle quota 10001 refused"), std::string::npos) << log;
  // A quota of 0 also ends with an empty system, but no line names it.
  EXPECT_EQ(log.find("quota 0"), std::string::npos) << log;
}

TEST_F(EffectFileTest, SavingAndLoadingAgainGivesTheSameEntries) {
  // Among plain values this holds a range written backwards, BeginTime 0.5 to 0.25, and one
  // emitter and one affector of kinds that do not exist, 9 and 0. Four emitters and six affectors
  // are written; three and five should remain.
  const std::string particle =
      "<Particle type=\"2\" gfx=\"1\" quota=\"40\">"
      "<Gfx><DirectionType value=\"1\" /><Offset value=\"0.25\" /></Gfx>"
      "<Material name=\"spark.material\" clone=\"1\"><RenderID id=\"7\" />"
      "<BlendFunc sfactor=\"GL_ONE\" dfactor=\"GL_ONE_MINUS_SRC_ALPHA\" />"
      "<TextureUnit name=\"glow.bmp\" wraps=\"GL_CLAMP_TO_EDGE\" wrapt=\"GL_REPEAT\" uscroll=\"0.5\" "
      "vscroll=\"0.25\" cols=\"4\" rows=\"2\" duration=\"3\" /></Material>"
      "<Emitter type=\"2\" position=\"1 2 3\" orientation=\"0 0.6 0 0.8\"><Width value=\"2\" /><EmitRate value=\"45\" "
      "/>"
      "<BeginTime min_value=\"0.5\" max_value=\"0.25\" /><DurationTime min_value=\"1\" max_value=\"2\" />"
      "<Radian min_value=\"0.1\" max_value=\"0.2\" /><KeepLocal value=\"1\" /><LiveTime min_value=\"2\" "
      "max_value=\"3\" /><Velocity min_value=\"0.5\" max_value=\"0.75\" />"
      "<Scale min_value=\"1 2 3\" max_value=\"4 5 6\" /><Color min_value=\"0.5 0.5 0.5 1\" max_value=\"1 0 0 1\" />"
      "<UVOffset min_value=\"0.5 0\" max_value=\"0.5 0.5\" /></Emitter>"
      "<Emitter type=\"3\"><Radius value=\"-4\" /></Emitter>"
      "<Emitter type=\"1\" />"
      "<Emitter type=\"9\" />"
      "<Affector type=\"1\"><ForceVector value=\"0 -0.01 0\" /><Step value=\"0.1\" /></Affector>"
      "<Affector type=\"2\"><Color value=\"1 0 0 0\" /><BeginTime min_value=\"0.5\" max_value=\"0.2\" /></Affector>"
      "<Affector type=\"3\"><Scale min_scale=\"2 2 2\" max_scale=\"3 3 3\" /><EndTime min_value=\"0.9\" "
      "max_value=\"0.9\" /></Affector>"
      "<Affector type=\"4\"><RotateSpeed value=\"0.1\" /></Affector>"
      "<Affector type=\"5\"><Direction min_direction=\"-2 0 0\" max_direction=\"2 0 0\" /></Affector>"
      "<Affector type=\"0\" />"
      "</Particle>";
  // The name is written with XML entities and is looked up by its decoded form, a & "b". Saving
  // has to escape it again, or the quotes would end the attribute early on the second load.
  const std::string body =
      "<ParticleSystems><ParticleSystem name=\"a &amp; &quot;b&quot;\" begin_time=\"0.5\" duration_time=\"2\">" +
      particle +
      "</ParticleSystem><ParticleSystem name=\"bare\" /></ParticleSystems>"
      "<Sounds><Sound name=\"pop.wav\" begin_time=\"1\" duration_time=\"0.5\" loop=\"1\" space=\"2\" "
      "volume=\"0.75\" /></Sounds>"
      "<Shakes><Shake name=\"quake\" begin_time=\"0.1\" duration_time=\"0.3\" min_shake=\"-1 -2 -3\" "
      "max_shake=\"1 2 3\" constant_attenuation=\"1\" linear_attenuation=\"0.5\" quadratic_attenuation=\"0.25\" />"
      "</Shakes>";
  ASSERT_EQ(Load(&m_effect, EffectText(body, "default_bound_box_width=\"0.5\" default_bound_box_center_y=\"-1\"")), 1);
  const Engine::CParticleSystem* system = m_effect.GetParticleSystems().at(HashName("a & \"b\"")).m_pSystem.get();
  ASSERT_EQ(system->GetEmitters().size(), 3u);  // kind 9 adds nothing
  ASSERT_EQ(system->GetAffectors().size(), 5u);
  const std::string first = Saved(&m_effect);
  // The raised width is what gets saved, not the 0.5 that was read.
  EXPECT_NE(first.find("default_bound_box_width=\"1.000000\""), std::string::npos);
  // The closing tag has 9 characters, so nothing may follow it, not even a newline.
  EXPECT_EQ(first.substr(first.size() - 9), "</Effect>");

  CEffect again(nullptr);
  ASSERT_EQ(Load(&again, first, nullptr, "again.effect"), 1);
  // The second save is compared with the first and not with the input, because loading already
  // changes the input: sizes are raised, ranges put in order, unknown kinds dropped. A value that
  // Save left out both times would go unnoticed here, so the lines below read some values from the
  // copy itself.
  EXPECT_EQ(Saved(&again), first);
  // The system "bare" has no Particle child and still survives both loads as an entry.
  EXPECT_EQ(again.GetParticleSystems().size(), 2u);
  EXPECT_EQ(again.GetSounds().size(), 1u);
  EXPECT_EQ(again.GetShakes().size(), 1u);
  const Engine::CParticleSystem* copy = again.GetParticleSystems().at(HashName("a & \"b\"")).m_pSystem.get();
  EXPECT_EQ(copy->GetParticleType(), 2);
  EXPECT_EQ(copy->IsClone(), 1);
  EXPECT_STREQ(copy->GetMaterialName(), "spark.material");
  EXPECT_EQ(copy->GetRenderID(), 7);
  EXPECT_EQ(copy->GetColumns(), 4);
  EXPECT_EQ(copy->GetEmitters()[0]->GetType(), 2);
  // The range was written as 0.5 to 0.25 and comes back with the smaller value first.
  EXPECT_FLOAT_EQ(copy->GetEmitters()[0]->GetBeginTimeRange()[0], 0.25f);
  // The cast holds only because gfx="1" in the text makes a billboard.
  EXPECT_EQ(static_cast<const Engine::CGfxBillboard*>(copy->GetGfx())->GetDirectionType(), 1);
}

TEST_F(EffectFileTest, SaveWithoutAFileWritesNothing) { EXPECT_EQ(m_effect.Save(nullptr), 0); }

}  // namespace
