/*
 * Loads whole particle systems from XML text, starts and updates them with chosen frame times, and
 * checks the particle pool, the emission counts and the material. The pool has a fixed size, the
 * quota, and its particles move between a living and a free list. An emitter adds rate times frame
 * time to a due count, emits the whole part and keeps the fraction, which explains most of the
 * expected counts. Material settings are read by the load but reach the pass of a cloned material
 * only in the first update after Start; a shared material is left as it is.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <limits>
#include <string>
#include <vector>

#include "VoEngine/effect/EffectTestEngine.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/effect/VoEmitterBase.h"
#include "VoEngine/src/effect/VoGfxBase.h"
#include "VoEngine/src/effect/VoParticleSystem.h"
#include "VoEngine/src/effect/VoParticleSystemProperty.h"
#include "VoEngine/src/material/VoMatPassGroup.h"
#include "VoEngine/src/material/VoMatSolution.h"
#include "VoEngine/src/material/VoMaterial.h"
#include "VoEngine/src/resource/VoResourceInfo.h"
#include "VoEngine/src/scene/VoCamera3D.h"

namespace {

using Engine::CParticle;
using Engine::CParticleSystem;
using Engine::HashName;


class ParticleSystemTest : public EffectTestEngine {
 protected:
  // Loads a "ParticleSystem" element with the content into the system.
  int LoadSystem(CParticleSystem* system, const std::string& content, std::string* log = nullptr) {
    TiXmlDocument document;
    document.Parse(("<ParticleSystem name=\"s\">" + content + "</ParticleSystem>").c_str());
    // Checked before the load, so that a mistake in a test's own XML shows up as such and not as a
    // wrong answer of the system.
    EXPECT_FALSE(document.Error()) << content;
    // Stays -1 if the load never gives an answer, which no test takes for its 1 or 0.
    int result = -1;
    std::string written = Quietly([&] { result = system->LoadFromStream(document.RootElement()); });
    if (log != nullptr) *log = written;
    return result;
  }

  // Walks the links itself and so checks the lists independently of the system's own living count.
  // A null list counts as 0.
  static int Count(const CParticle* list) {
    int count = 0;
    for (; list != nullptr; list = list->m_pNext) ++count;
    return count;
  }

  // The first pass of a material's only solution and group.
  static Engine::CMatPass* FirstPass(const Engine::CMaterialPtr& material) {
    // Works only for materials whose solution is named S and whose group is named G, as in the
    // fixture's spark.material; no step of the chain is checked for null.
    return material->GetSolution(HashName("S"))->GetPassGroup(HashName("G"))->GetPass(0);
  }

  // Runs Start and then the updates, giving the living count after each.
  static std::vector<int> Living(CParticleSystem* system, int updates, float frameTime) {
    std::vector<int> counts;
    // Start belongs to the helper, so a test that calls it must not expect an earlier run to go
    // on.
    system->Start();
    for (int i = 0; i < updates; ++i) {
      system->Update(frameTime);
      counts.push_back(system->GetLivingCount());
    }
    return counts;
  }

  // A test's TearDown runs before the fixture's members are destroyed, so this system, with the
  // material it holds, is still there while the engine is taken down.
  CParticleSystem m_system;
};

TEST_F(ParticleSystemTest, ANewSystemHasABillboardAndAHundredFreeParticles) {
  // This is the state before any load: a full pool that is entirely free. Loading an element
  // without a "Particle" takes it away again, as a later test shows.
  EXPECT_EQ(m_system.GetQuota(), 100);
  EXPECT_EQ(Count(m_system.GetFreeParticles()), 100);
  ASSERT_NE(m_system.GetGfx(), nullptr);
  EXPECT_EQ(m_system.GetGfx()->GetType(), 1);
  EXPECT_EQ(m_system.GetBlendDst(), GLenum(GL_DST_ALPHA));
  EXPECT_EQ(m_system.GetRenderID(), 128);
}

TEST_F(ParticleSystemTest, AQuotaOfTenWithFifteenDueKeepsTenAndDropsTheRest) {
  // 930 a second is 15.5 particles in a sixtieth.
  ASSERT_EQ(LoadSystem(&m_system, PointParticle(10,
                                                "<EmitRate value=\"930\" /><LiveTime min_value=\"10\" "
                                                "max_value=\"10\" />")),
            1);
  m_system.Start();
  m_system.Update(kSixtieth);
  EXPECT_EQ(m_system.GetLivingCount(), 10);
  EXPECT_EQ(m_system.GetFreeParticles(), nullptr);
  // The update had 15.5 due. The whole 15 are taken off although only 10 found a free particle, so
  // 0.5 is left and the five dropped ones do not come back later.
  EXPECT_NEAR(m_system.GetEmitters()[0]->GetDueCount(), 0.5f, 1e-4f);

  // With short lives the pool empties every update: what the next update
  // emits comes from the kept fraction and its own share only.
  CParticleSystem brief;
  // A life of 0.01 s is shorter than one update of about 0.0167 s, so particles are emitted and
  // freed within the same update.
  ASSERT_EQ(LoadSystem(&brief, PointParticle(10,
                                             "<EmitRate value=\"930\" /><LiveTime min_value=\"0.01\" "
                                             "max_value=\"0.01\" />")),
            1);
  brief.Start();
  brief.Update(kSixtieth);
  EXPECT_EQ(brief.GetLivingCount(), 0);                              // emitted, aged past their life, freed
  // At 930 a second this frame time of about 0.00065 s adds 0.6 to the 0.5 kept. Of the 1.1 due
  // one is emitted and 0.1 stays, and the frame is short enough for the particle to outlive it.
  // Had the five dropped ones been kept, the count would be higher.
  brief.Update(0.6f / 31.0f * Engine::CEmitterBase::kFrameSeconds);  // adds 0.6
  EXPECT_EQ(brief.GetLivingCount(), 1);
  EXPECT_NEAR(brief.GetEmitters()[0]->GetDueCount(), 0.1f, 1e-3f);
}

TEST_F(ParticleSystemTest, ThirtyASecondAtSixtyUpdatesASecondEmitsOnEverySecondUpdate) {
  ASSERT_EQ(LoadSystem(&m_system, PointParticle(10, "<LiveTime min_value=\"10\" max_value=\"10\" />")), 1);
  // The default rate of 30 a second adds 0.5 per update: due goes 0.5, 1.0, then 0.5 again, so a
  // particle appears in the second, fourth and sixth update. The long life keeps them countable.
  EXPECT_EQ(Living(&m_system, 6, kSixtieth), (std::vector<int>{0, 1, 1, 2, 2, 3}));
}

TEST_F(ParticleSystemTest, ABeginTimeOfHalfASecondEmitsNothingBeforeIt) {
  // Steps of 0.125 are exact in binary, so the fourth update ends exactly at 0.5 s, which is not
  // yet past the begin. The fifth has 3.75 due and emits 3.
  ASSERT_EQ(LoadSystem(&m_system, PointParticle(10,
                                                "<BeginTime min_value=\"0.5\" max_value=\"0.5\" />"
                                                "<LiveTime min_value=\"10\" max_value=\"10\" />")),
            1);
  // The first update past 0.5 s already adds its whole share: 0.125 × 30.
  EXPECT_EQ(Living(&m_system, 5, 0.125f), (std::vector<int>{0, 0, 0, 0, 3}));
}

TEST_F(ParticleSystemTest, AParticleWithoutLifeIsFreedInItsUpdateAndNeverDrawn) {
  ASSERT_EQ(LoadSystem(&m_system, PointParticle(4,
                                                "<EmitRate value=\"120\" /><LiveTime min_value=\"0\" "
                                                "max_value=\"0\" />")),
            1);
  // At 120 a second two particles are due in each update, so the zeros come from the freeing and
  // not from a lack of emission.
  EXPECT_EQ(Living(&m_system, 3, kSixtieth), (std::vector<int>{0, 0, 0}));
  // The whole pool of four is free again, so freeing within the update loses no particle.
  EXPECT_EQ(Count(m_system.GetFreeParticles()), 4);
  Engine::CCamera3D camera;
  m_system.PrepareFrame(&camera);
  m_system.Render(&camera, nullptr);
  EXPECT_TRUE(m_pQuads->m_calls.empty());
}

TEST_F(ParticleSystemTest, StopThenStartEmptiesThePoolAndDrawsEveryBeginAgain) {
  ASSERT_EQ(LoadSystem(&m_system, PointParticle(5,
                                                "<EmitRate value=\"600\" /><BeginTime min_value=\"0.2\" "
                                                "max_value=\"0.8\" /><LiveTime min_value=\"10\" max_value=\"10\" />")),
            1);
  // The begin time is drawn in Start: 0.2 + 0.5 × (0.8 - 0.2) = 0.5. The value has to be queued
  // before that call.
  m_random.Queue({0.5f});
  m_system.Start();
  EXPECT_FLOAT_EQ(m_system.GetEmitters()[0]->GetBeginTime(), 0.5f);
  // Forty updates are about 0.67 s, past the begin at 0.5, and 10 due per update fill the pool of
  // 5 at once.
  for (int i = 0; i < 40; ++i) m_system.Update(kSixtieth);
  EXPECT_EQ(m_system.GetLivingCount(), 5);

  m_system.Stop();
  EXPECT_EQ(m_system.IsPlaying(), 0);
  EXPECT_EQ(m_system.GetLivingParticles(), nullptr);
  EXPECT_EQ(m_system.GetLivingCount(), 0);
  // The free list holds the pool in array order.
  std::vector<const CParticle*> order;
  for (const CParticle* particle = m_system.GetFreeParticles(); particle != nullptr; particle = particle->m_pNext) {
    order.push_back(particle);
  }
  ASSERT_EQ(order.size(), 5u);
  // Neighbours in the list are neighbours in memory, so Stop rebuilds the free list from the array
  // and does not just append the living particles in whatever order they were.
  for (size_t i = 1; i < order.size(); ++i) EXPECT_EQ(order[i], order[i - 1] + 1);

  m_system.Update(kSixtieth);  // stopped: nothing moves
  EXPECT_EQ(m_system.GetLivingCount(), 0);
  // A new draw, 0.2 + 0.25 × 0.6 = 0.35, shows that the second Start does not reuse the earlier
  // begin time.
  m_random.Queue({0.25f});
  m_system.Start();
  EXPECT_FLOAT_EQ(m_system.GetEmitters()[0]->GetBeginTime(), 0.35f);
}

TEST_F(ParticleSystemTest, ASystemWithoutParticleOrGfxShowsNothing) {
  // The load succeeds although there is nothing to show, and it takes away the billboard and the
  // hundred particles that a new system has.
  ASSERT_EQ(LoadSystem(&m_system, "<Other />"), 1);
  EXPECT_EQ(m_system.GetGfx(), nullptr);
  EXPECT_EQ(m_system.GetQuota(), 0);
  EXPECT_EQ(Count(m_system.GetFreeParticles()), 0);

  ASSERT_EQ(LoadSystem(&m_system,
                       "<Particle quota=\"4\"><Emitter type=\"1\"><EmitRate value=\"600\" /></Emitter>"
                       "</Particle>"),
            1);
  ASSERT_NE(m_system.GetGfx(), nullptr);
  EXPECT_EQ(m_system.GetGfx()->GetType(), 0);  // "gfx" missing: the debug gfx
  Engine::CCamera3D camera;
  // Ten are due in each update and four fit. The pool is full, so the missing quads below are due
  // to the gfx and not to an empty system.
  EXPECT_EQ(Living(&m_system, 2, kSixtieth).back(), 4);
  m_system.Render(&camera, nullptr);
  EXPECT_TRUE(m_pQuads->m_calls.empty());
}

TEST_F(ParticleSystemTest, EachCloneLoadMakesANewCopyAndSharedMaterialsIgnoreTheSettings) {
  // The "%d" is a mark that the lambda below replaces by the clone flag, so the loads differ in
  // nothing but cloning.
  const std::string material =
      "<Material name=\"spark.material\" clone=\"%d\"><RenderID id=\"7\" />"
      "<BlendFunc sfactor=\"GL_ONE\" dfactor=\"GL_ONE\" /><TextureUnit name=\"glow.bmp\" /></Material>";
  auto particle = [&](int clone) {
    std::string text = material;
    text.replace(text.find("%d"), 2, std::to_string(clone));
    return "<Particle quota=\"2\" gfx=\"1\">" + text + "</Particle>";
  };
  Engine::CMaterialPtr shared;
  // Held through the whole test, so the later comparisons of pointers are with the one material
  // that the name stands for.
  Quietly([&] { shared = Manager(Engine::kManagerMaterial)->GetResource("spark.material"); });
  CParticleSystem other;
  ASSERT_EQ(LoadSystem(&m_system, particle(1)), 1);
  ASSERT_EQ(LoadSystem(&other, particle(1)), 1);
  // Copied into strings, because a later load gives the systems other materials and a kept pointer
  // to the name might not outlive them.
  const std::string first = m_system.GetMaterial()->GetName();
  const std::string second = other.GetMaterial()->GetName();
  // rfind with position 0 can match only at the start, so this asks whether the name begins with
  // the source's name and the clone suffix.
  EXPECT_EQ(first.rfind("spark.material.Clone", 0), 0u) << first;
  EXPECT_EQ(second.rfind("spark.material.Clone", 0), 0u) << second;
  EXPECT_NE(first, second);
  EXPECT_NE(m_system.GetMaterial().Get(), shared.Get());
  EXPECT_STREQ(m_system.GetMaterialName(), "spark.material");
  EXPECT_EQ(m_system.GetRenderID(), 7);
  EXPECT_EQ(m_system.GetTexture()->GetName(), std::string("glow.bmp"));
  // A clone loaded from a clone's name names its first source.
  ASSERT_EQ(LoadSystem(&other, "<Particle quota=\"2\"><Material name=\"" + first + "\" clone=\"1\" /></Particle>"), 1);
  EXPECT_STREQ(other.GetMaterialName(), "spark.material");

  Engine::CResourceInfo* glow = Manager(Engine::kManagerTexture)->FindResourceInfo(HashName("glow.bmp"));
  ASSERT_NE(glow, nullptr);
  // The clones above already loaded this texture. It is released here, so that finding it loaded
  // further down can only be the work of the next load.
  glow->ReleaseResource();
  // The text still asks for render ID 7 and GL_ONE blending, but without a clone the system keeps
  // its defaults and has no texture of its own.
  ASSERT_EQ(LoadSystem(&m_system, particle(0)), 1);
  EXPECT_EQ(m_system.GetMaterial().Get(), shared.Get());
  EXPECT_EQ(m_system.IsClone(), 0);
  EXPECT_EQ(m_system.GetRenderID(), 128);
  EXPECT_EQ(m_system.GetBlendSrc(), GLenum(GL_SRC_ALPHA));
  EXPECT_TRUE(m_system.GetTexture().IsNull());
  EXPECT_FALSE(glow->PeekResource().IsNull());  // the named texture was still loaded
  // Settings are handed to a pass in the first update, so the check of the shared pass means
  // something only after one has run.
  m_system.Start();
  m_system.Update(kSixtieth);
  EXPECT_EQ(FirstPass(shared)->GetRenderID(), 128);  // a shared material is never changed
}

TEST_F(ParticleSystemTest, ACloneTakesTheSettingsAndKeepsItsUnitsFilters) {
  ASSERT_EQ(LoadSystem(&m_system,
                       "<Particle quota=\"2\" gfx=\"1\"><Material name=\"spark.material\" clone=\"1\">"
                       "<RenderID id=\"9\" /><BlendFunc sfactor=\"GL_ONE\" dfactor=\"GL_ONE\" />"
                       "<TextureUnit name=\"glow.bmp\" wraps=\"GL_CLAMP_TO_EDGE\" wrapt=\"GL_NO_SUCH_WRAP\" "
                       "uscroll=\"0.5\" cols=\"-3\" rows=\"2\" duration=\"4\" /></Material></Particle>"),
            1);
  // The pointer is kept across the updates; it stays good because the system goes on holding this
  // copy and is not loaded again.
  Engine::CMatPass* pass = FirstPass(m_system.GetMaterial());
  EXPECT_EQ(pass->GetRenderID(), 128);  // nothing reaches the pass before the first update
  m_system.Start();
  // The update carries the settings over. The filters are not named in the text above, so the unit
  // keeps GL_NEAREST from spark.material, while the wrap, scroll and grid are taken from the text.
  m_system.Update(kSixtieth);
  EXPECT_EQ(pass->GetRenderID(), 9);
  EXPECT_EQ(pass->GetBlendSrc(), GLenum(GL_ONE));
  EXPECT_EQ(pass->GetBlendDst(), GLenum(GL_ONE));
  EXPECT_STREQ(pass->GetTexture(0)->GetName(), "glow.bmp");
  EXPECT_EQ(pass->GetMinFilter(0), GL_NEAREST);
  EXPECT_EQ(pass->GetMagFilter(0), GL_NEAREST);
  EXPECT_EQ(pass->GetWrapS(0), GL_CLAMP_TO_EDGE);
  EXPECT_EQ(pass->GetWrapT(0), GL_REPEAT);  // an unknown wrap keeps the unit's
  const Engine::CTextureUnit* unit = pass->GetTextureUnit(0);
  EXPECT_EQ(unit->GetColumns(), 1u);  // a negative count is none, and a grid side of 0 is 1
  EXPECT_EQ(unit->GetRows(), 2u);
  EXPECT_EQ(unit->GetDuration(), 4u);
  EXPECT_FLOAT_EQ(unit->GetUScroll(), 0.5f);

  // Applied once: a change made to the pass afterwards stays.
  pass->SetRenderID(3);
  // A second update must not write the render ID 9 again, or the 3 set from outside would be lost.
  m_system.Update(kSixtieth);
  EXPECT_EQ(pass->GetRenderID(), 3);
}

TEST_F(ParticleSystemTest, ACopyOfAMaterialWithALongNameStillFitsTheEngineNames) {
  // 255 characters, the longest file name: the copy's suffix must not push
  // its name past 259, or the copy could not be found by it again.
  const std::string name = std::string(246, 'm') + ".material";
  WriteFile(name, "<Material><Solution name=\"S\"><PassGroup name=\"G\"><Pass /></PassGroup></Solution></Material>");
  Register();
  std::string log;
  ASSERT_EQ(LoadSystem(&m_system, "<Particle quota=\"2\"><Material name=\"" + name + "\" clone=\"1\" /></Particle>",
                       &log),
            1);
  const std::string copy = m_system.GetMaterial()->GetName();
  // The full name plus any suffix containing ".Clone" would be at least 261 characters, so the
  // front is cut to make room and the suffix, which tells copies apart, stays whole.
  EXPECT_EQ(copy.size(), 259u);
  EXPECT_NE(copy.find(".Clone"), std::string::npos);
  EXPECT_NE(log.find("material name cut for its copy"), std::string::npos) << log;
  // Looks the copy up by the hash of its own, shortened name; the system still reports the full
  // name of the source.
  Engine::CMaterialPtr found = Manager(Engine::kManagerMaterial)->GetResource(HashName(copy.c_str()));
  EXPECT_EQ(found.Get(), m_system.GetMaterial().Get());
  EXPECT_STREQ(m_system.GetMaterialName(), name.c_str());
}

TEST_F(ParticleSystemTest, HugeRatesAndFrameTimesStayWithinThePool) {
  // The rate is the largest 32-bit int, and the huge life keeps the particles alive through a
  // frame of a million seconds.
  ASSERT_EQ(LoadSystem(&m_system, PointParticle(8, "<EmitRate value=\"2147483647\" /><LiveTime min_value=\"1e30\" "
                                                   "max_value=\"1e30\" />")),
            1);
  m_system.Start();
  // About 2.1e15 are due. Converting such a float to an int is undefined in C++, so the count has
  // to be limited first; here it ends at the 8 of the quota.
  m_system.Update(1e6f);  // due: far beyond an int
  EXPECT_EQ(m_system.GetLivingCount(), 8);
  // A frame time that is not a number may leave particles living or free, but the two lists
  // together must still hold the 8, and the emitter must ask for none.
  m_system.Update(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(Count(m_system.GetLivingParticles()) + Count(m_system.GetFreeParticles()), 8);
  EXPECT_EQ(m_system.GetEmitters()[0]->GetEmitCount(), 0);
}

TEST_F(ParticleSystemTest, AMaterialThatCannotBeFoundFailsTheLoad) {
  std::string log;
  EXPECT_EQ(LoadSystem(&m_system, "<Particle quota=\"2\"><Material name=\"absent.material\" /></Particle>", &log), 0);
  EXPECT_NE(log.find("CParticleSystem::LoadFromStream Error: Material error."), std::string::npos) << log;
  // The quota is read before the material, and a failed load does not restore what the system had
  // before.
  EXPECT_EQ(m_system.GetQuota(), 2);  // what was read before stays
}

TEST_F(ParticleSystemTest, TheKeywordsSetTheTypeAndTheQuota) {
  Engine::CParticleSystemProperty* keywords = m_system.GetProperty();
  ASSERT_EQ(keywords->GetKeywordCount(), 2);
  EXPECT_STREQ(keywords->GetKeyword(1)->GetDescription(), "Particle quota");
  EXPECT_EQ(keywords->SetValue(&m_system, "Quota", "20"), 1);
  EXPECT_EQ(keywords->SetValue(&m_system, "ParticleType", "3"), 1);
  // Setting the quota by keyword rebuilds the pool at once, without a load.
  EXPECT_EQ(Count(m_system.GetFreeParticles()), 20);
  // 10001 is refused with a line in the log, and 0 is refused as well; the value read back below
  // is still the 20 set before.
  std::string log = Quietly([&] { EXPECT_EQ(keywords->SetValue(&m_system, "Quota", "10001"), 0); });
  EXPECT_NE(log.find("refused"), std::string::npos);
  EXPECT_EQ(keywords->SetValue(&m_system, "Quota", "0"), 0);
  EXPECT_EQ(keywords->SetValue(&m_system, "Unknown", "1"), 0);
  char buffer[32];
  EXPECT_STREQ(keywords->GetValue(&m_system, "Quota", buffer, sizeof buffer), "20");
  EXPECT_STREQ(keywords->GetValue(&m_system, "ParticleType", buffer, sizeof buffer), "3");
  // "20" needs three bytes with its terminator. With two the answer is null and not a shortened
  // number.
  EXPECT_EQ(keywords->GetValue(&m_system, "Quota", buffer, 2), nullptr);  // does not fit
}

}  // namespace
