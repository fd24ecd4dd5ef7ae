// The depot battle's visible effects through the battle driver and the
// built content: a scripted fighter standing at the entrance shoots at the
// monsters through the touch controls (the look control's automatic fire)
// until one dies. Watched every frame: his weapon model's muzzle flash and
// the tracers of his shots, the impacts where they strike (walls or
// flesh), and the dying monster's death animation, whose rig lays the body
// down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "Actor/src/actor/CActor.h"
#include "Actor/src/living/CLivingObj.h"
#include "Actor/src/world/CActorEffectEntity.h"
#include "Actor/src/world/CEffectEntitySystem.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/fighter/CActorWeapon.h"
#include "GameSystem/src/weapons/CBaseWeapon.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/core/VoStream.h"
#include "VoEngine/src/mesh/VoAnimSkeleton.h"
#include "VoEngine/src/mesh/VoSkeleton.h"
#include "ai/rules/CCompetitionRulesBase.h"
#include "ios/headless/CHeadlessBattle.h"
#include "ios/headless/CScriptedFighter.h"
#include "support/TempFolder.h"

namespace {

// Two minutes of battle time at most.
constexpr int kEffectsFrames = 3600;
// Effect types: the tracer, and what bullets leave where they strike.
constexpr int kTracer = 15;
constexpr int kImpacts[] = {4, 5, 7, 8, 9, 13, 14};

bool AnyPlaying(int type) {
  const CEffectEntitySystem* effects = CEffectEntitySystem::GetSingleton();
  if (effects == nullptr) return false;
  for (CActorEffectEntity* entity : effects->GetPool(type)) {
    if (entity != nullptr && entity->IsAnySkillPlaying() != 0) return true;
  }
  return false;
}

struct SSeen {
  int firstShot = -1;
  int muzzleFlash = -1;
  int tracer = -1;
  int impact = -1;
  int death = -1;
  bool deathAnimation = false;
  // Still playing a second later.
  bool deathLasts = false;
};

SSeen Watch() {
  SSeen seen;
  TempFolder save{"save"};
  CHeadlessBattle::SOptions options;
  options.resourceRoot = ZORVO_CONTENT_DIR;
  options.saveFolder = save.path();
  options.onePixel = true;  // no frame is read back
  options.seed = 3;
  CHeadlessBattle battle(options);
  std::string error;
  EXPECT_TRUE(battle.Start(&error)) << error;
  CScriptedFighter script(0.0f);
  battle.SetScript([&script](CHeadlessBattle& running) { script(running); });
  const uint32_t fire = Engine::HashName("l_fire");
  const uint32_t deaths[] = {Engine::HashName("die_a"), Engine::HashName("die_b"), Engine::HashName("die_head")};
  CLivingObj* dying = nullptr;
  int diedAt = -1;
  battle.RunUntil(
      [&] {
        CActorPlayer* fighter = battle.Fighter();
        if (fighter == nullptr) return false;
        const int frame = battle.GetFrame();
        const CBaseWeapon* gun = fighter->GetCurrentWeapon();
        if (seen.firstShot < 0 && gun != nullptr && gun->GetShots() > 0) seen.firstShot = frame;
        CActorWeapon* model = fighter->GetActorWeapon();
        if (seen.muzzleFlash < 0 && model != nullptr && model->IsSkillPlaying(fire) != 0) seen.muzzleFlash = frame;
        if (seen.tracer < 0 && AnyPlaying(kTracer)) seen.tracer = frame;
        if (seen.impact < 0 && std::any_of(std::begin(kImpacts), std::end(kImpacts), AnyPlaying)) seen.impact = frame;
        if (dying == nullptr) {
          std::vector<CLivingObj*> monsters;
          battle.Battle().Neighbours().GetMonsters(&monsters);
          for (CLivingObj* monster : monsters) {
            if (monster == nullptr || !monster->IsDead()) continue;
            dying = monster;
            diedAt = frame;
            seen.death = frame;
            for (uint32_t name : deaths) seen.deathAnimation = seen.deathAnimation || monster->IsSkillPlaying(name) != 0;
            break;
          }
          return false;
        }
        // The death animation runs on.
        if (frame - diedAt < 30) return false;
        for (uint32_t name : deaths) seen.deathLasts = seen.deathLasts || dying->IsSkillPlaying(name) != 0;
        return true;
      },
      kEffectsFrames);
  return seen;
}

class BattleEffectsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { s_Seen = Watch(); }
  static SSeen s_Seen;
};

SSeen BattleEffectsTest::s_Seen;

TEST_F(BattleEffectsTest, FiringShowsTheMuzzleFlashAndTracers) {
  ASSERT_GE(s_Seen.firstShot, 0) << "he never fired";
  // Seen in the frame of the first shot or the next.
  EXPECT_GE(s_Seen.muzzleFlash, s_Seen.firstShot - 1);
  EXPECT_LE(s_Seen.muzzleFlash, s_Seen.firstShot + 1);
  EXPECT_GE(s_Seen.tracer, s_Seen.firstShot - 1);
  EXPECT_LE(s_Seen.tracer, s_Seen.firstShot + 1);
}

TEST_F(BattleEffectsTest, AHitShowsItsImpact) {
  ASSERT_GE(s_Seen.firstShot, 0) << "he never fired";
  EXPECT_GE(s_Seen.impact, s_Seen.firstShot);
}

TEST_F(BattleEffectsTest, ADyingMonsterFallsInItsDeathAnimation) {
  ASSERT_GE(s_Seen.death, 0) << "no monster died";
  EXPECT_TRUE(s_Seen.deathAnimation);
  EXPECT_TRUE(s_Seen.deathLasts);
}

// The death animations of the monsters' rig, as the content tool wrote
// them: each ends with the body turned most of the way over.
TEST(MonsterDeathAnimationTest, EachDeathLaysTheBodyDown) {
  Engine::CSkeleton rig{nullptr};
  ASSERT_EQ(rig.GetStream()->LoadFromFile(ZORVO_CONTENT_DIR "/m_demo_monster.skeleton"), 1);
  testing::internal::CaptureStdout();
  ASSERT_EQ(rig.LoadFromStream(), 1);
  testing::internal::GetCapturedStdout();
  int deaths = 0;
  for (int i = 0; i < rig.GetAnimationCount(); ++i) {
    const Engine::CAnimSkeleton* animation = rig.GetAnimation(i);
    if (std::string(animation->GetName()).rfind("die_", 0) != 0) continue;
    ++deaths;
    ASSERT_GE(animation->GetKeyCount(), 2) << animation->GetName();
    const Engine::SBoneTransform& root = animation->GetKeyFrame(animation->GetKeyCount() - 1)[0];
    const float degrees = 2.0f * std::acos(std::min(1.0f, std::fabs(root.m_Rotation[3]))) * 57.29578f;
    EXPECT_GT(degrees, 60.0f) << animation->GetName();
    EXPECT_LE(animation->GetKeyTime(animation->GetKeyCount() - 1), animation->GetLength()) << animation->GetName();
  }
  EXPECT_EQ(deaths, 3);
}

}  // namespace
