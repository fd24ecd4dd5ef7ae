// The blood splashes in a depot battle: the battle HUD's registry makes the
// screen effect element from the built layout, monsters of the content's
// demo melee row die through their own death path, and the element draws
// from a random source of the test's with a small range of its own.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Actor/src/damage/SDamagePara.h"
#include "GameSystem/src/config/CUICfgSystem.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/functions/SBloodSoakRequest.h"
#include "GameSystem_gl/system/DepotBattleTest.h"
#include "UI/src/effects/CScreenEffectUI.h"
#include "UI/src/hud/CBattleHud.h"
#include "UI/src/hud/CUIManagerSystem.h"
#include "VoEngine/src/core/VoRandomSource.h"
#include "VoEngine/src/ui/VoUIEntityTexRect.h"
#include "ai/manager/CAIManager.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/support/CTestUIKit.h"
#include "support/TempFolder.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 320;
// World units in a metre: the fixture's blood distance of 3 metres is 192 units.
constexpr float kMetre = 64.0f;
constexpr int32_t kMeleeCompound = 3010;
// The step given to UpdateEffects, so 30 updates make one second.
[[maybe_unused]] constexpr float kFrame = 1.0f / 30.0f;

// Draws from a list, then the last one again; 0 to kMax.
class CListRandom : public Engine::IRandomSource {
 public:
  // With 100 possible draws a draw d stands for d/100 of a range: 50 is the middle, 99 falls just
  // short of the end.
  static constexpr int32_t kMax = 99;
  // The list needs at least one entry, because Next falls back on the last one and an empty list
  // has none.
  explicit CListRandom(std::vector<int32_t> draws) : m_Draws(std::move(draws)) {}
  int32_t Next() override {
    // The position keeps counting past the end, and from there the last entry is used: {50} gives
    // 50 for as long as it is asked.
    const int32_t draw = m_Draws[m_nNext < m_Draws.size() ? m_nNext : m_Draws.size() - 1];
    ++m_nNext;
    return draw;
  }
  int32_t GetMax() const override { return kMax; }

 private:
  std::vector<int32_t> m_Draws;
  size_t m_nNext = 0;
};

class ScreenEffectOnDepotTest : public DepotMonsterBattleTest {
 protected:
  ScreenEffectOnDepotTest() : DepotMonsterBattleTest(kWidth, kHeight) {}
  void BeforeLoad() override {
    DepotMonsterBattleTest::BeforeLoad();
    // The kit and the HUD go in before the load, since the battle builds its HUD elements while it
    // loads.
    SetUIKit(&m_kit);
    g_GameNeighbours.hud = &m_hud;
  }
  void SetUp() override {
    // Taken before the load, which overwrites the option record, so that TearDown can bring back
    // the state before the test.
    m_savedOption = g_GameOption;
    DepotMonsterBattleTest::SetUp();
    if (HasFatalFailure()) return;
    // After the load, which reads the option record.
    g_GameOption.SetGore(1);
    m_pFighter = CActorPlayer::GetLocalPlayer();
    ASSERT_NE(m_pFighter, nullptr);
    ASSERT_NE(m_hud.GetRegistry(), nullptr);
    for (const auto& element : m_hud.GetRegistry()->GetElements()) {
      // The registry holds its elements by a base type, so the screen effect is found by a cast;
      // the assert below catches a layout without one.
      if (auto* effect = dynamic_cast<CScreenEffectUI*>(element.get())) m_pEffects = effect;
    }
    ASSERT_NE(m_pEffects, nullptr) << "the battle makes the element";
    // The default source draws 50 each time, which makes every random choice the middle of its
    // range and the tests repeatable.
    m_pEffects->SetRandomSource(&m_random);
    CUICfgSystem* config = CUICfgSystem::GetSingleton();
    ASSERT_NE(config, nullptr);
    // The copy is taken before the pointer is set, so a pointer that is not null tells TearDown
    // that there is something to restore.
    m_savedBlood = config->m_BloodSoak;
    m_pBlood = &config->m_BloodSoak;
    m_pBlood->m_fDistance = 3.0f;
    m_pBlood->m_fDuration = 1.5f;
    // The shortest lifetime of a splat. A draw adds up to half of it again: 50 gives 2.0 x (1 +
    // 0.5 x 0.5) = 2.5 s, 99 gives 2.99 s.
    m_pBlood->m_fTotalTime = 2.0f;
    // This limits the effects alive at once; the next value limits the splats within one effect.
    // Both are 4 here.
    m_pBlood->m_nEffectMaxNum = 4;
    m_pBlood->m_nMaxNum = 4;
    // The longest side of a splat; the shortest is a fifth of it, 20.
    m_pBlood->m_uTexSize = 100;
    m_pBlood->m_fTexWidth = 256.0f;
    m_pBlood->m_fTexHeight = 128.0f;
    m_pBlood->m_Textures[4] = SBloodTexRect{128.0f, 0.0f, 256.0f, 128.0f};
  }
  void TearDown() override {
    // Written back before the battle is taken down, while the pointer still leads into the
    // configuration.
    if (m_pBlood != nullptr) *m_pBlood = m_savedBlood;
    DepotMonsterBattleTest::TearDown();
    SetUIKit(nullptr);
    g_GameOption = m_savedOption;
  }

  // A monster on the floor the distance from the fighter, at the angle
  // (radians) from his flat look direction.
  CLivingObj* MonsterAt(float metres, float angle) {
    // Only x and z of the look direction are used, so looking up or down does not move the monster
    // off the floor. Facing along x with angle 0 and 2 metres, it stands at x + 128 and the
    // fighter's own height.
    float look[3];
    m_pFighter->GetViewDirection(look);
    const float flat = std::atan2(look[2], look[0]) + angle;
    const float* at = m_pFighter->GetPositionRef();
    const float point[3] = {at[0] + std::cos(flat) * metres * kMetre, at[1], at[2] + std::sin(flat) * metres * kMetre};
    return CAIManager::GetSingleton()->CreateMonster(point, 0.0f, kMeleeCompound, GetLocalPSID(), 0, -1);
  }
  void Kill(CLivingObj* monster) {
    // Takes over the check that MonsterAt made a monster at all, so the two calls can be nested.
    ASSERT_NE(monster, nullptr);
    SDamagePara record;
    record.m_fDamage = 100000.0f;
    record.m_AttackerCRID = static_cast<int32_t>(m_pFighter->GetCRID());
    record.m_OwnerCRID = record.m_AttackerCRID;
    monster->ApplyDamage(record);
    ASSERT_TRUE(monster->IsDead());
  }
  // A request from the fighter's place, the monster at the offset.
  SBloodSoakRequest Request(float dx, float dy, float dz, const float* view) const {
    SBloodSoakRequest request;
    // A place away from the origin, so the result is right only if the player's position is
    // subtracted from the monster's.
    const float at[3] = {1000.0f, 20.0f, -300.0f};
    const float offset[3] = {dx, dy, dz};
    for (int i = 0; i < 3; ++i) {
      request.m_vPlayerPosition[i] = at[i];
      request.m_vMonsterPosition[i] = at[i] + offset[i];
      request.m_vViewDirection[i] = view[i];
    }
    return request;
  }
  // The registry's live list, by reference: pushing into it stands in for a death, and the element
  // empties it when it reads.
  std::vector<SBloodSoakRequest>& Requests() { return m_hud.GetRegistry()->GetBloodSoakRequests(); }

  CTestUIKit m_kit{"."};
  CBattleHud m_hud;
  SGameOption m_savedOption;
  CActorPlayer* m_pFighter = nullptr;
  CScreenEffectUI* m_pEffects = nullptr;
  CUICfgSystem::SBloodSoak m_savedBlood;
  CUICfgSystem::SBloodSoak* m_pBlood = nullptr;
  CListRandom m_random{{50}};
};

TEST_F(ScreenEffectOnDepotTest, AMonsterDyingBesideTheFighterSplashesBloodOneBehindHimDoesNot) {
  // 1.2 radians is about 69 degrees, inside the 90 allowed, and 2 metres are 128 units of 192. The
  // request is checked before a frame runs, because the frame consumes it.
  Kill(MonsterAt(2.0f, 1.2f));
  ASSERT_EQ(Requests().size(), 1u) << "the death reached the registry";
  EXPECT_EQ(Requests()[0].m_nKind, 1);
  Frames(1);
  EXPECT_TRUE(Requests().empty()) << "the element read the list";
  EXPECT_EQ(m_pEffects->CountLiveEffects(), 1u);
  // 2.2 radians is about 126 degrees, past the side. The first effect lives for 2.5 s, so over
  // these few frames the count can only change by a new one.
  Kill(MonsterAt(2.0f, 2.2f));
  Frames(1);
  EXPECT_EQ(m_pEffects->CountLiveEffects(), 1u) << "behind";
  // 3.5 metres are 224 units, beyond 192, with the angle as good as it can be.
  Kill(MonsterAt(3.5f, 0.0f));
  Frames(1);
  EXPECT_EQ(m_pEffects->CountLiveEffects(), 1u) << "ahead, but too far";
  Kill(MonsterAt(0.0f, 0.0f));
  Frames(1);
  EXPECT_EQ(m_pEffects->CountLiveEffects(), 2u) << "at the fighter's own position";
}

TEST_F(ScreenEffectOnDepotTest, TheAngleAndTheDistanceDecideWhetherARequestStartsAnEffect) {
  const float view[3] = {1.0f, 0.0f, 0.0f};
  // Each refused row fails on one condition only. (-2, 100) is about 100 units away but just past
  // 90 degrees; (190, 50) lies ahead at about 196.5, over 192, while (150, 100) is at about 180.3
  // and passes.
  const struct {
    float dx, dy, dz;
    bool starts;
    const char* what;
  } cases[] = {
      {0.0f, 0.0f, 100.0f, true, "exactly to the side (90 degrees)"},
      {-2.0f, 0.0f, 100.0f, false, "slightly behind"},
      {0.0f, 0.0f, 0.0f, true, "at the player's position: no direction, 90 degrees"},
      {0.000001f, 0.0f, 0.0f, true, "a tiny offset counts as none"},
      {150.0f, 0.0f, 100.0f, true, "ahead within 3 x 64"},
      {190.0f, 0.0f, 50.0f, false, "ahead beyond 3 x 64"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(m_pEffects->Accepts(Request(c.dx, c.dy, c.dz, view)), c.starts) << c.what;
  }
  // This offset is near and straight ahead, so the option alone refuses it.
  g_GameOption.SetGore(0);
  EXPECT_FALSE(m_pEffects->Accepts(Request(10.0f, 0.0f, 0.0f, view))) << "gore off";
}

TEST_F(ScreenEffectOnDepotTest, AtTheMostEffectsNoNewOneStartsUntilOneEnds) {
  const float view[3] = {1.0f, 0.0f, 0.0f};
  // Six requests against room for four: the two left over are dropped and not kept for later, as
  // the empty list shows.
  for (int i = 0; i < 6; ++i) Requests().push_back(Request(10.0f, 0.0f, 0.0f, view));
  m_pEffects->SpawnEffects();
  EXPECT_EQ(m_pEffects->CountLiveEffects(), 4u) << "\"BloodSoakEffectMaxNum\"";
  EXPECT_TRUE(Requests().empty());
  Requests().push_back(Request(10.0f, 0.0f, 0.0f, view));
  Frames(1);
  EXPECT_EQ(m_pEffects->CountLiveEffects(), 4u);
}

TEST_F(ScreenEffectOnDepotTest, WithoutSplatsAnEffectEndsAtItsNextUpdate) {
  m_pBlood->m_nMaxNum = 0;
  // With a most of 0 the count is drawn from 0 to 1, so the draw matters: 0 gives no splat, while
  // the usual 50 would give int(0.5 x 2) = 1.
  CListRandom none({0});
  m_pEffects->SetRandomSource(&none);
  const float view[3] = {1.0f, 0.0f, 0.0f};
  Requests().push_back(Request(10.0f, 0.0f, 0.0f, view));
  m_pEffects->SpawnEffects();
  ASSERT_EQ(m_pEffects->GetEffects().size(), 1u);
  EXPECT_TRUE(m_pEffects->GetEffects().begin()->second.m_Splats.empty()) << "a count from 0 to 1 drew 0";
  // Ending and removal are separate steps: after this update the effect no longer counts as live,
  // and after the next it is out of the container.
  m_pEffects->UpdateEffects(kFrame);
  EXPECT_EQ(m_pEffects->CountLiveEffects(), 0u);
  m_pEffects->UpdateEffects(kFrame);
  EXPECT_TRUE(m_pEffects->GetEffects().empty());
}

TEST_F(ScreenEffectOnDepotTest, RandomRangesFollowTheSourcesOwnRange) {
  const float view[3] = {1.0f, 0.0f, 0.0f};
  // Every draw the source's largest: the largest count, variant, place,
  // side and lifetime.
  CListRandom top({CListRandom::kMax});
  m_pEffects->SetRandomSource(&top);
  Requests().push_back(Request(10.0f, 0.0f, 0.0f, view));
  m_pEffects->SpawnEffects();
  ASSERT_EQ(m_pEffects->GetEffects().size(), 1u);
  const SBloodSoakEffect& effect = m_pEffects->GetEffects().begin()->second;
  // The count runs from 1 to 4: 1 + int(0.99 x 4) = 4.
  ASSERT_EQ(effect.m_Splats.size(), 4u);
  const SBloodSoakSplat& splat = effect.m_Splats.begin()->second;
  // The draw 99 of 0..99 lands in the last hundredth of each range.
  auto last = [](int low, int high) { return static_cast<float>(low + static_cast<int>(0.99 * (high - low + 1))); };
  // int(0.99 x 480) is 475, and the draw then gives int(0.99 x 476) = 471. The top follows in the
  // same way: 316, then 313.
  EXPECT_FLOAT_EQ(splat.m_fLeft, last(0, static_cast<int>(0.99f * kWidth)));
  EXPECT_FLOAT_EQ(splat.m_fTop, last(0, static_cast<int>(0.99f * kHeight)));
  // Sides run from 20 to 100, and 20 + int(0.99 x 81) is exactly 100.
  EXPECT_FLOAT_EQ(splat.m_fRight - splat.m_fLeft, 100.0f) << "\"BloodSoakTexSize\"";
  EXPECT_NEAR(splat.m_fLifetime, 2.0f * (1.0f + 0.5f * 0.99f), 1e-4f);
  EXPECT_FLOAT_EQ(splat.m_fTexRight, 256.0f) << "variant 4";

  // The corners and texture coordinates the sprite gets.
  m_pEffects->PlaceSplats();
  ASSERT_NE(splat.m_pSprite, nullptr);
  // Corner 2 is the right bottom one and corner 0 lies on the left edge. Variant 4 covers x from
  // 128 to 256 of a sheet 256 wide, which gives the coordinates 0.5 and 1.0.
  const auto& corner = splat.m_pSprite->GetCorner(2);
  EXPECT_FLOAT_EQ(corner.m_Position[0], splat.m_fRight);
  EXPECT_FLOAT_EQ(corner.m_Position[1], splat.m_fBottom);
  EXPECT_FLOAT_EQ(corner.m_Position[2], CScreenEffectUI::kSpriteDepth);
  EXPECT_FLOAT_EQ(corner.m_TexCoord[0], 1.0f);
  EXPECT_FLOAT_EQ(corner.m_TexCoord[1], 1.0f);
  EXPECT_FLOAT_EQ(splat.m_pSprite->GetCorner(0).m_TexCoord[0], 0.5f);

  CListRandom bottom({0});
  m_pEffects->SetRandomSource(&bottom);
  Requests().push_back(Request(10.0f, 0.0f, 0.0f, view));
  m_pEffects->SpawnEffects();
  // The first effect is still in the container. The last key belongs to the one just started.
  const SBloodSoakEffect& least = m_pEffects->GetEffects().rbegin()->second;
  ASSERT_EQ(least.m_Splats.size(), 1u);
  const SBloodSoakSplat& small = least.m_Splats.begin()->second;
  EXPECT_FLOAT_EQ(small.m_fRight - small.m_fLeft, 20.0f) << "int(0.2 x 100)";
  EXPECT_FLOAT_EQ(small.m_fLifetime, 2.0f);
}

TEST_F(ScreenEffectOnDepotTest, TheAlphaWrittenToTheSpritesStaysWithinZeroAndOne) {
  const float view[3] = {1.0f, 0.0f, 0.0f};
  Requests().push_back(Request(10.0f, 0.0f, 0.0f, view));
  m_pEffects->SpawnEffects();
  ASSERT_EQ(m_pEffects->GetEffects().size(), 1u);
  std::vector<Engine::CUIEntityTexRect*> sprites;
  for (const auto& splat : m_pEffects->GetEffects().begin()->second.m_Splats) {
    ASSERT_NE(splat.second.m_pSprite, nullptr);
    sprites.push_back(splat.second.m_pSprite);
  }
  // The lifetimes are 2.5 s (draws of 50 of 0..99): opaque until 1.5 s,
  // then fading.
  float before = -1.0f;
  float fading = -1.0f;
  // 70 steps are about 2.33 s, short of the 2.5 s lifetime, so the effect and the sprite pointers
  // gathered above last through the loop.
  for (int frame = 1; frame <= 70; ++frame) {
    m_pEffects->UpdateEffects(kFrame);
    for (Engine::CUIEntityTexRect* sprite : sprites) {
      const float alpha = sprite->GetColor()[3];
      ASSERT_GE(alpha, 0.0f) << frame;
      ASSERT_LE(alpha, 1.0f) << frame;
    }
    // Frame 30 is at 1.0 s, before the fade, and frame 60 at 2.0 s, where 1 - (2.0 - 1.5) / (2.5 -
    // 1.5) is 0.5.
    if (frame == 30) before = sprites[0]->GetColor()[3];
    if (frame == 60) fading = sprites[0]->GetColor()[3];
  }
  EXPECT_FLOAT_EQ(before, 1.0f) << "before the fade start";
  EXPECT_NEAR(fading, 1.0f - (60 * kFrame - 1.5f) / (2.5f - 1.5f), 1e-3f);

  // With both times at 3.0 the fade has no length, and dividing by it would give no usable alpha.
  // The splat must answer 0 instead.
  SBloodSoakSplat late;
  late.m_fFadeStart = 3.0f;
  late.m_fLifetime = 3.0f;
  EXPECT_FLOAT_EQ(late.Alpha(), 0.0f) << "a lifetime not above the fade start fades at once";
}

}  // namespace
