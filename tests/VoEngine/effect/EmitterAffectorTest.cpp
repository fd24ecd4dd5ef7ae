/*
 * Builds single emitters and affectors from short XML texts and checks what they do to one
 * particle, without a particle system being run. Text goes through a factory object's LoadFromXml,
 * then Start and an Update, and then Emit or Affect writes into a particle whose fields are
 * compared. The fixture's system is only the owner handed to the factories; its position and scale
 * enter the expected numbers. Random fractions come from the fixed sequence, where a test queues
 * the draws it wants in order, or from a spreading source that a test installs for itself and
 * replaces with the fixed one at its end.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "VoEngine/effect/EffectTestEngine.h"
#include "VoEngine/src/core/VoKeywordValue.h"
#include "VoEngine/src/effect/VoAffectorBaseProperty.h"
#include "VoEngine/src/effect/VoAffectorColor.h"
#include "VoEngine/src/effect/VoAffectorFactory.h"
#include "VoEngine/src/effect/VoAffectorForce.h"
#include "VoEngine/src/effect/VoAffectorRandom.h"
#include "VoEngine/src/effect/VoAffectorRotate.h"
#include "VoEngine/src/effect/VoAffectorScale.h"
#include "VoEngine/src/effect/VoEmitterBaseProperty.h"
#include "VoEngine/src/effect/VoEmitterBox.h"
#include "VoEngine/src/effect/VoEmitterFactory.h"
#include "VoEngine/src/effect/VoEmitterPoint.h"
#include "VoEngine/src/effect/VoEmitterSphere.h"
#include "VoEngine/src/effect/VoParticleSystem.h"

namespace {

using Engine::CAffectorBase;
using Engine::CEmitterBase;
using Engine::CParticle;

constexpr float kPi = 3.14159265f;

// Draws spread over the whole range, for shapes that must hold for any draw.
class CSpreadRandom : public Engine::IRandomSource {
 public:
  // A linear congruential step: the unsigned state wraps modulo 2 to the 32nd, which is well
  // defined. The shift drops the lowest bit and the mask leaves 31 bits, so the result is never
  // negative. From the seed 17 the state becomes 1579902326 and the first draw is 789951163.
  int32_t Next() override {
    m_nState = m_nState * 1103515245u + 12345u;
    return static_cast<int32_t>((m_nState >> 1) & 0x7FFFFFFF);
  }

 private:
  // A fixed seed makes each run see the same sequence, so the bounds that the shape tests put on
  // the farthest particles cannot pass on one run and fail on the next.
  uint32_t m_nState = 17;
};

// The emitters and affectors are locals of the test bodies and are given a pointer to m_system, so
// they are gone before the fixture destroys it. Keep that order when adding one as a member.
class EmitterAffectorTest : public EffectTestEngine {
 protected:
  // An emitter of the kind, read from the children given, started and
  // emitting after one update.
  std::unique_ptr<CEmitterBase, void (*)(CEmitterBase*)> Emitter(int kind, const std::string& children) {
    // The factory's Destroy is the deleter, so what Create made goes back to the factory and not
    // to a plain delete. The kind must be one the factory knows, 1 to 3 here, because the result
    // is used at once and an unknown kind gives null.
    std::unique_ptr<CEmitterBase, void (*)(CEmitterBase*)> emitter(Engine::CEmitterFactory::Create(kind, &m_system),
                                                                   &Engine::CEmitterFactory::Destroy);
    TiXmlDocument document;
    document.Parse(("<Emitter>" + children + "</Emitter>").c_str());
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in
    // a function that returns the emitter.
    EXPECT_EQ(emitter->LoadFromXml(document.RootElement()), 1);
    return emitter;
  }
  // Start alone is not enough: the emitting state is looked at after an Update. The ASSERT here
  // leaves only this helper, so a test goes on after it fails.
  static void StartEmitting(CEmitterBase* emitter) {
    emitter->Start();
    emitter->Update(kSixtieth);
    ASSERT_EQ(emitter->IsEmitting(), 1);
  }
  std::unique_ptr<CAffectorBase, void (*)(CAffectorBase*)> Affector(int kind, const std::string& children) {
    // The same pattern as for emitters; the kinds used with it are 1 to 5.
    std::unique_ptr<CAffectorBase, void (*)(CAffectorBase*)> affector(Engine::CAffectorFactory::Create(kind, &m_system),
                                                                      &Engine::CAffectorFactory::Destroy);
    TiXmlDocument document;
    document.Parse(("<Affector>" + children + "</Affector>").c_str());
    EXPECT_EQ(affector->LoadFromXml(document.RootElement()), 1);
    return affector;
  }
  static float Length(const float* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }
  // A particle of the life and age, offered to the started affector on
  // each of `updates` updates of a sixtieth.
  static CParticle Acted(CAffectorBase* affector, float life, float age, int updates) {
    // The age is set once and not advanced between updates, so the particle stays at one place in
    // the affector's window. How often it is acted on then depends only on the affector's own
    // clock.
    CParticle particle;
    particle.m_fLife = life;
    particle.m_fAge = age;
    affector->Start();
    for (int i = 0; i < updates; ++i) {
      affector->Update(kSixtieth);
      affector->Affect(&particle);
    }
    return particle;
  }

  Engine::CParticleSystem m_system;
};

// The rows show two ways of treating bad input. A range in the wrong order is swapped, but a
// negative or unreadable time leaves the default: BeginTime -1 to 2 keeps a maximum of 0, and
// EmitRate -5 keeps 30. Velocity is not a time, so -2 and -3 are accepted and only ordered.
// Element names ignore case, and of two elements for one value the later one wins.
TEST_F(EmitterAffectorTest, TheEmitterReaderOrdersRangesAndRefusesNegativeTimes) {
  const struct {
    const char* children;
    std::function<void(const CEmitterBase&)> check;
  } cases[] = {
      {"<Radian min_value=\"1\" max_value=\"0.5\" />",
       [](const CEmitterBase& e) {
         EXPECT_FLOAT_EQ(e.GetEmitRadianRange()[0], 0.5f);
         EXPECT_FLOAT_EQ(e.GetEmitRadianRange()[1], 1.0f);
       }},
      {"<BeginTime min_value=\"-1\" max_value=\"2\" />",
       [](const CEmitterBase& e) { EXPECT_FLOAT_EQ(e.GetBeginTimeRange()[1], 0.0f); }},
      {"<DurationTime min_value=\"3\" max_value=\"1\" />",
       [](const CEmitterBase& e) {
         EXPECT_FLOAT_EQ(e.GetDurationTimeRange()[0], 1.0f);
         EXPECT_FLOAT_EQ(e.GetDurationTimeRange()[1], 3.0f);
       }},
      {"<LiveTime min_value=\"nan\" max_value=\"2\" />",
       [](const CEmitterBase& e) { EXPECT_FLOAT_EQ(e.GetLiveTimeRange()[0], 1.0f); }},
      {"<Velocity min_value=\"-2\" max_value=\"-3\" />",
       [](const CEmitterBase& e) { EXPECT_FLOAT_EQ(e.GetVelocityRange()[0], -3.0f); }},
      {"<EmitRate value=\"-5\" />", [](const CEmitterBase& e) { EXPECT_EQ(e.GetEmitRate(), 30); }},
      {"<EmitRate value=\"10\" /><emitrate value=\"20\" />",
       [](const CEmitterBase& e) { EXPECT_EQ(e.GetEmitRate(), 20); }},
      {"<Scale min_value=\"3 2\" max_value=\"1 1 1\" />",
       [](const CEmitterBase& e) {
         EXPECT_FLOAT_EQ(e.GetMinScale()[0], 3.0f);  // as read, not ordered
         EXPECT_FLOAT_EQ(e.GetMinScale()[2], 0.0f);  // a missing component is 0
       }},
      {"<Width value=\"-2\" /><Length value=\"0.5\" />",
       [](const CEmitterBase& e) {
         // The cast holds only because the loop below builds kind 2, the box, for each row. A
         // negative side is read as its size, -2 as 2.
         EXPECT_FLOAT_EQ(static_cast<const Engine::CEmitterBox&>(e).GetWidth(), 2.0f);
         EXPECT_FLOAT_EQ(static_cast<const Engine::CEmitterBox&>(e).GetLength(), 0.5f);
       }},
  };
  for (const auto& item : cases) {
    SCOPED_TRACE(item.children);
    // The emitter is a temporary that lives until the end of this statement, long enough for the
    // check to use the reference; a check must not keep it.
    item.check(*Emitter(2, item.children));
  }
}

TEST_F(EmitterAffectorTest, AnEmissionDrawsItsFractionsInOrder) {
  auto emitter = Emitter(1,
                         "<LiveTime min_value=\"1\" max_value=\"3\" /><Scale min_value=\"1 1 1\" max_value=\"3 5 7\" />"
                         "<Radian min_value=\"0\" max_value=\"1\" /><Velocity min_value=\"1\" max_value=\"2\" />"
                         "<Color min_value=\"0 0 0 0\" max_value=\"1 1 1 1\" />"
                         "<UVOffset min_value=\"0 0\" max_value=\"1 2\" />");
  // The identity rotation makes +Z the axis of emission, which keeps the expected velocity simple.
  // Without it the default orientation would send the particle up along +Y.
  emitter->SetOrientation(0.0f, 0.0f, 0.0f, 1.0f);
  StartEmitting(emitter.get());
  // Counted after starting, so that draws made by Start or Update are not taken for draws of the
  // emission.
  const int before = m_random.GetDraws();
  // In order: life 1 + 0.1 × 2 = 1.2; scale, one draw for the three axes, with y 1 + 0.2 × 4 =
  // 1.8; tilt 0.3; spin 0.25 of a turn; speed 1 + 0.5 × 1 = 1.5; colour 0.6; then u 0.7 × 1 and v
  // 0.8 × 2 = 1.6. A change in the order of the draws moves these values to other fields.
  m_random.Queue({0.1f, 0.2f, 0.3f, 0.25f, 0.5f, 0.6f, 0.7f, 0.8f});
  CParticle particle;
  ASSERT_EQ(emitter->Emit(&particle), 1);
  EXPECT_EQ(m_random.GetDraws() - before, 8);
  EXPECT_FLOAT_EQ(particle.m_fLife, 1.2f);
  EXPECT_FLOAT_EQ(particle.m_Scale[1], 1.8f);
  // The angle drawn for the tilt is also stored as the particle's rotation, so the third draw
  // shows up twice.
  EXPECT_FLOAT_EQ(particle.m_fRotation, 0.3f);
  // Tilted 0.3 rad off +Z toward -Y and spun a quarter turn (2 pi × 0.25)
  // about +Z: toward +X, and 1.5 × 64 per update.
  const float step = 1.5f * 64.0f;
  // The step is 96, which gives about 28.4 along X and 91.7 along Z.
  EXPECT_NEAR(particle.m_Velocity[0], std::sin(0.3f) * step, 1e-3f);
  EXPECT_NEAR(particle.m_Velocity[1], 0.0f, 1e-3f);
  EXPECT_NEAR(particle.m_Velocity[2], std::cos(0.3f) * step, 1e-3f);
  EXPECT_FLOAT_EQ(particle.m_Colour[3], 0.6f);
  EXPECT_FLOAT_EQ(particle.m_UVOffset[0], 0.7f);
  EXPECT_FLOAT_EQ(particle.m_UVOffset[1], 1.6f);
  EXPECT_EQ(particle.m_pEmitter, emitter.get());

  // An equal range draws nothing for the tilt and nothing for the spin.
  emitter->SetEmitRadian(0.3f, 0.3f);
  const int draws = m_random.GetDraws();
  ASSERT_EQ(emitter->Emit(&particle), 1);
  // Eight draws less the tilt and the spin: life, scale, speed, colour, u and v remain.
  EXPECT_EQ(m_random.GetDraws() - draws, 6);
  EXPECT_NEAR(particle.m_Velocity[0], 0.0f, 1e-3f);
  // The speed comes from a draw that was not queued, so the expected Y is derived from the Z
  // found: dividing by cos(0.3) gives the speed back, and -sin(0.3) times it is the tilt toward
  // -Y. With no spin, X stays 0.
  EXPECT_NEAR(particle.m_Velocity[1], -std::sin(0.3f) * particle.m_Velocity[2] / std::cos(0.3f), 1e-2f);

  // The update after Stop belongs to the sequence: only then is the emitter asked again, and Emit
  // answers 0 for a real particle as for a null one.
  emitter->Stop();
  emitter->Update(kSixtieth);
  EXPECT_EQ(emitter->Emit(&particle), 0);
  EXPECT_EQ(emitter->Emit(nullptr), 0);
}

TEST_F(EmitterAffectorTest, SphereParticlesStartWithinTheRadiusTimesTheLargestScale) {
  CSpreadRandom spread;
  // The source is a local of this test, and the engine gets only its address. It has to be
  // replaced before the test returns, or later draws would go through a dangling pointer.
  Engine::SetRandomSource(&spread);
  const float scale[3] = {0.5f, 2.0f, 1.0f};
  const float position[3] = {10.0f, 0.0f, 0.0f};
  m_system.SetScale(scale);
  m_system.SetPosition(position);
  // The negative radius counts as 3. With the largest of the three scales, 2, the sphere reaches 6
  // around the system's position at x = 10.
  auto sphere = Emitter(3, "<Radius value=\"-3\" />");
  StartEmitting(sphere.get());
  float farthest = 0.0f;
  for (int i = 0; i < 500; ++i) {
    CParticle particle;
    ASSERT_EQ(sphere->Emit(&particle), 1);
    const float offset[3] = {particle.m_Position[0] - 10.0f, particle.m_Position[1], particle.m_Position[2]};
    farthest = std::max(farthest, Length(offset));
    // No factor 64 on a sphere: speed 1 × largest scale 2.
    EXPECT_NEAR(Length(particle.m_Velocity), 2.0f, 1e-4f);
  }
  // The upper bound proves that nothing leaves the sphere, the lower one that the scale is applied
  // at all: with a radius of 3, or one scaled by 0.5 or 1, the farthest particle could not pass 5.
  EXPECT_LE(farthest, 6.0f + 1e-4f);
  EXPECT_GT(farthest, 5.0f);
  Engine::SetRandomSource(&m_random);
}

TEST_F(EmitterAffectorTest, AFlatBoxSpreadsAlongWorldXOnly) {
  CSpreadRandom spread;
  Engine::SetRandomSource(&spread);
  auto box = Emitter(2, "<Width value=\"2\" /><Height value=\"0\" /><Length value=\"0\" />");
  StartEmitting(box.get());
  // Each starts at the opposite end of the expected span from -1 to 1, so the first particle
  // already replaces them and the final values come from particles.
  float lowest = 1.0f, highest = -1.0f;
  for (int i = 0; i < 200; ++i) {
    CParticle particle;
    ASSERT_EQ(box->Emit(&particle), 1);
    EXPECT_NEAR(particle.m_Position[1], 0.0f, 1e-6f);
    EXPECT_NEAR(particle.m_Position[2], 0.0f, 1e-6f);
    lowest = std::min(lowest, particle.m_Position[0]);
    highest = std::max(highest, particle.m_Position[0]);
    // The default orientation sends particles up, 64 units per update.
    EXPECT_NEAR(particle.m_Velocity[1], 64.0f, 1e-3f);
  }
  EXPECT_GE(lowest, -1.0f);
  EXPECT_LE(highest, 1.0f);
  // The width of 2 is centred on the emitter. Asking for a particle in the outer tenth on each
  // side shows that the spread uses the full width and both signs.
  EXPECT_LT(lowest, -0.8f);
  EXPECT_GT(highest, 0.8f);
  Engine::SetRandomSource(&m_random);
}

TEST_F(EmitterAffectorTest, AKeepLocalParticleStartsAtTheEmitterAndTheOthersInTheWorld) {
  const float position[3] = {5.0f, 6.0f, 7.0f};
  m_system.SetPosition(position);
  auto local = Emitter(1, "<KeepLocal value=\"1\" />");
  auto world = Emitter(1, "");
  // Both emitters get the same offset of 1 on X, so the only difference between them is KeepLocal.
  local->SetPosition(1.0f, 0.0f, 0.0f);
  world->SetPosition(1.0f, 0.0f, 0.0f);
  StartEmitting(local.get());
  StartEmitting(world.get());
  CParticle inside, outside;
  ASSERT_EQ(local->Emit(&inside), 1);
  ASSERT_EQ(world->Emit(&outside), 1);
  EXPECT_EQ(inside.m_bKeepLocal, 1);
  // A local particle starts at 0, with neither the system's 5 nor the emitter's 1 added. The other
  // one has both, 5 + 1 = 6 on X, and the system's 7 on Z.
  EXPECT_FLOAT_EQ(inside.m_Position[0], 0.0f);
  EXPECT_FLOAT_EQ(outside.m_Position[0], 6.0f);
  EXPECT_FLOAT_EQ(outside.m_Position[2], 7.0f);
}

TEST_F(EmitterAffectorTest, TheEmitterKeywordsFollowTheReaderRules) {
  auto box = Emitter(2, "");
  Engine::CEmitterBaseProperty* keywords = box->GetProperty();
  // A point emitter has 20 keywords, as checked at the end of this test; the box adds three for
  // its sides and the sphere one for its radius.
  EXPECT_EQ(keywords->GetKeywordCount(), 23);
  char text[Engine::kMaxValueText];
  EXPECT_EQ(keywords->SetValue(box.get(), "Direction", "0 0 -2"), 1);  // cleaned to a unit vector
  // The direction is stored as a rotation that takes +Z to it. For -Z that is half a turn, so the
  // quaternion is (0, sin(pi/2), 0, cos(pi/2)) = (0, 1, 0, 0).
  const float* turn = box->GetOrientation();
  EXPECT_NEAR(turn[0], 0.0f, 1e-6f);
  EXPECT_NEAR(turn[1], 1.0f, 1e-6f);  // pi about +Y
  EXPECT_NEAR(turn[2], 0.0f, 1e-6f);
  EXPECT_NEAR(turn[3], 0.0f, 1e-6f);
  float direction[3];
  // Reading the direction back turns the stored rotation into a vector again, so it is parsed and
  // compared with a tolerance and not as text.
  Engine::StringToFloat3(keywords->GetValue(box.get(), "Direction", text, sizeof text), direction);
  EXPECT_NEAR(direction[2], -1.0f, 1e-5f);

  // The rows run in order on the same box and build on each other. A begin maximum of 0.5 followed
  // by a minimum of 0.75 leaves the range 0.5 to 0.75, which is why the refused -1 then reads back
  // 0.75. Moving a row changes what the later ones expect.
  const struct {
    const char* keyword;
    const char* value;
    int stored;
    const char* read;
  } cases[] = {
      {"EmitRate", "-1", 0, "30"},
      {"EmitRate", "45", 1, "45"},
      {"MaxBeginTime", "0.5", 1, "0.500000"},
      {"MinBeginTime", "0.75", 1, "0.500000"},  // ordered against the maximum
      {"MaxBeginTime", "-1", 0, "0.750000"},
      {"MinEmitRadian", "-1", 1, "-1.000000"},  // radians take any sign
      {"Width", "-4", 1, "4.000000"},
      {"MinColor", "0.5 0.25 0 1", 1, "0.500000 0.250000 0.000000 1.000000"},
      {"MaxOffsetUV", "1 2", 1, "1.000000 2.000000"},
      {"Radius", "1", 0, nullptr},
  };
  for (const auto& item : cases) {
    SCOPED_TRACE(item.keyword);
    EXPECT_EQ(keywords->SetValue(box.get(), item.keyword, item.value), item.stored);
    const char* read = keywords->GetValue(box.get(), item.keyword, text, sizeof text);
    // A null expectation marks a keyword the box does not have: it is neither stored nor read.
    if (item.read == nullptr) {
      EXPECT_EQ(read, nullptr);
    } else {
      ASSERT_NE(read, nullptr);
      EXPECT_STREQ(read, item.read);
    }
  }
  auto sphere = Emitter(3, "");
  EXPECT_EQ(sphere->GetProperty()->GetKeywordCount(), 21);
  EXPECT_EQ(sphere->GetProperty()->SetValue(sphere.get(), "Radius", "-2"), 1);
  EXPECT_EQ(sphere->GetProperty()->SetValue(sphere.get(), "Width", "2"), 0);
  EXPECT_EQ(Emitter(1, "")->GetProperty()->GetKeywordCount(), 20);
  // The box's own keywords refuse another kind of emitter.
  EXPECT_EQ(keywords->SetValue(sphere.get(), "Width", "2"), 0);
}

TEST_F(EmitterAffectorTest, AnAffectorActsOnlyStrictlyInsideItsWindowOfTheLife) {
  // The equal minimum and maximum make the window independent of the draws. For a life of 2 it
  // runs from 0.2 × 2 = 0.4 to 0.8 × 2 = 1.6, and both ends are outside.
  auto force = Affector(1,
                        "<ForceVector value=\"0 -0.01 0\" /><BeginTime min_value=\"0.2\" max_value=\"0.2\" />"
                        "<EndTime min_value=\"0.8\" max_value=\"0.8\" />");
  force->Start();
  force->Update(kSixtieth);
  const struct {
    float age;
    bool inside;
  } cases[] = {{0.0f, false}, {0.4f, false}, {0.41f, true}, {1.0f, true}, {1.59f, true}, {1.6f, false}, {2.0f, false}};
  for (const auto& item : cases) {
    // A fresh particle for each age, so the velocity shows one act at most and never a sum over
    // the rows.
    CParticle particle;
    particle.m_fLife = 2.0f;
    particle.m_fAge = item.age;
    EXPECT_EQ(force->InRange(&particle), item.inside) << item.age;
    force->Affect(&particle);
    EXPECT_FLOAT_EQ(particle.m_Velocity[1], item.inside ? -0.01f : 0.0f) << item.age;
  }
  CParticle lifeless;  // life 0 is never inside
  lifeless.m_fAge = 0.5f;
  EXPECT_FALSE(force->InRange(&lifeless));
  // Age 1 of 2 lies in the middle of the window, so the refusal below can come only from the
  // stopped affector.
  force->Stop();
  force->Update(kSixtieth);
  CParticle middle;
  middle.m_fLife = 2.0f;
  middle.m_fAge = 1.0f;
  EXPECT_FALSE(force->InRange(&middle));
}

TEST_F(EmitterAffectorTest, AForceAtSixtyUpdatesASecondAddsSixtyTimesItsVectorPerSecond) {
  auto force = Affector(1, "<ForceVector value=\"0 -0.01 0\" />");
  // Sixty acts of -0.01 add up to -0.6. Age 1 of a life of 100 is inside the default window, and
  // the tolerance covers the rounding of the sum.
  EXPECT_NEAR(Acted(force.get(), 100.0f, 1.0f, 60).m_Velocity[1], -0.6f, 1e-5f);
}

TEST_F(EmitterAffectorTest, AColourAffectorApproachesItsTargetWithoutReachingIt) {
  auto colour = Affector(2, "<Color value=\"1 0 0 1\" />");
  colour->Start();
  CParticle particle;
  particle.m_fLife = 1.0f;
  float green = 1.0f;
  // Runs from 1 to 59, because at 0 and at 60 the age would lie on an end of the window, where the
  // affector does not act and green would not fall.
  for (int i = 1; i < 60; ++i) {
    particle.m_fAge = i / 60.0f;
    colour->Update(kSixtieth);
    colour->Affect(&particle);
    // Each act must bring green nearer to the target 0, and the check after the loop requires that
    // some of it is still left at age 59/60.
    EXPECT_LT(particle.m_Colour[1], green);
    green = particle.m_Colour[1];
  }
  EXPECT_GT(green, 0.0f);
  EXPECT_FLOAT_EQ(particle.m_Colour[0], 1.0f);
}

TEST_F(EmitterAffectorTest, AStepMakesTheAffectorActOncePerStep) {
  auto rotate = Affector(4, "<RotateSpeed value=\"0.1\" /><Step value=\"0.5\" />");
  // Sixty updates make one second, which holds two steps of 0.5, so the rotation is 2 × 0.1.
  // Acting on each update would give 6.
  EXPECT_NEAR(Acted(rotate.get(), 10.0f, 5.0f, 60).m_fRotation, 0.2f, 1e-6f);
}

TEST_F(EmitterAffectorTest, TheWindowIsOrderedWhenReadAndWhenDrawn) {
  auto colour = Affector(2, "<BeginTime min_value=\"0.9\" max_value=\"0.1\" />");
  EXPECT_FLOAT_EQ(colour->GetBeginTimeRange()[0], 0.1f);
  EXPECT_FLOAT_EQ(colour->GetBeginTimeRange()[1], 0.9f);
  // Each of these ranges is in order by itself, so reading changes nothing; the begin of 0.7 only
  // turns out to lie after the end of 0.2 once both are drawn in Start, which then swaps them.
  auto crossed = Affector(2,
                          "<BeginTime min_value=\"0.7\" max_value=\"0.7\" /><EndTime min_value=\"0.2\" "
                          "max_value=\"0.2\" />");
  crossed->Start();
  EXPECT_FLOAT_EQ(crossed->GetBeginFraction(), 0.2f);
  EXPECT_FLOAT_EQ(crossed->GetEndFraction(), 0.7f);
}

TEST_F(EmitterAffectorTest, ScaleAndRandomAffectorsDrawTheirTargets) {
  const float scale[3] = {2.0f, 2.0f, 2.0f};
  m_system.SetScale(scale);
  auto grow = Affector(3, "<Scale min_scale=\"1 1 1\" max_scale=\"3 3 3\" />");
  grow->Start();
  grow->Update(kSixtieth);
  CParticle particle;
  particle.m_fLife = 1.0f;
  // The end itself is outside the window, so the age stays just below it; 1e-6 is large enough not
  // to be lost in a float near 1.
  particle.m_fAge = 1.0f - 1e-6f;  // at the window's end: a quarter of the way
  // The draw of 0.5 between 1 and 3 gives 2, and the system's scale of 2 makes the target 4. A
  // quarter of the way from 1 is 0.75 + 1 = 1.75.
  m_random.Queue({0.5f});
  grow->Affect(&particle);
  EXPECT_NEAR(particle.m_Scale[0], 0.75f * 1.0f + 0.25f * 4.0f, 1e-4f);

  auto shake = Affector(5, "<Direction min_direction=\"-1 0 2\" max_direction=\"1 0 2\" />");
  shake->Start();
  shake->Update(kSixtieth);
  // One draw per axis: X gives -1 + 0.75 × 2 = 0.5. Y and Z have equal ends, so 0 and 2 come out
  // whatever the fraction is.
  m_random.Queue({0.75f, 0.1f, 0.9f});
  CParticle moving;
  moving.m_fLife = 1.0f;
  moving.m_fAge = 0.5f;
  shake->Affect(&moving);
  // The system still has the scale 2 set above, yet the velocity is the drawn vector itself: this
  // affector does not scale it.
  EXPECT_FLOAT_EQ(moving.m_Velocity[0], 0.5f);
  EXPECT_FLOAT_EQ(moving.m_Velocity[1], 0.0f);
  EXPECT_FLOAT_EQ(moving.m_Velocity[2], 2.0f);
}

TEST_F(EmitterAffectorTest, TheAffectorKeywordsBelongToTheirKinds) {
  // The counts include the keywords the kinds share: kind 4 answers to Speed as well as to Step
  // and MaxEndTime.
  const struct {
    int kind;
    int count;
    const char* keyword;
    const char* value;
    const char* read;
  } cases[] = {
      {1, 6, "ForceVector", "0 -1 0", "0.000000 -1.000000 0.000000"},
      {2, 6, "Color", "1 0 0 0.5", "1.000000 0.000000 0.000000 0.500000"},
      {3, 7, "MaxScale", "2 2 2", "2.000000 2.000000 2.000000"},
      {4, 6, "Speed", "0.25", "0.250000"},
      {5, 7, "MinDirection", "-2 -2 -2", "-2.000000 -2.000000 -2.000000"},
      {4, 6, "Step", "0.5", "0.500000"},
      {4, 6, "MaxEndTime", "0.5", "1.000000"},  // ordered: the minimum of 1 is the larger
  };
  char text[Engine::kMaxValueText];
  for (const auto& item : cases) {
    SCOPED_TRACE(item.keyword);
    // A new affector for each row, so unlike the emitter's table these rows do not depend on their
    // order.
    auto affector = Affector(item.kind, "");
    Engine::CAffectorBaseProperty* keywords = affector->GetProperty();
    EXPECT_EQ(keywords->GetKeywordCount(), item.count);
    EXPECT_EQ(keywords->SetValue(affector.get(), item.keyword, item.value), 1);
    EXPECT_STREQ(keywords->GetValue(affector.get(), item.keyword, text, sizeof text), item.read);
  }
  auto rotate = Affector(4, "");
  EXPECT_EQ(rotate->GetProperty()->SetValue(rotate.get(), "Color", "1 1 1 1"), 0);
  // The first number past the known kinds, 1 to 5 for affectors and 1 to 3 for emitters, gives
  // null and not a default object.
  EXPECT_EQ(Engine::CAffectorFactory::Create(6, &m_system), nullptr);
  EXPECT_EQ(Engine::CEmitterFactory::Create(4, &m_system), nullptr);
}

}  // namespace
