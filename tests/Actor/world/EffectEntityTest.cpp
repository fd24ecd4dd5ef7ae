/*
 * Checks a system that keeps a fixed pool of preloaded effect entities per type and plays effects
 * by reusing them instead of creating new ones. Spawn picks an entity from the type's pool, and
 * Step lets playing effects run out. When all are busy, the one started longest ago is taken over,
 * so the battle clock must be set before spawning.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Actor/src/world/CActorEffectEntity.h"
#include "Actor/src/world/CEffectEntitySystem.h"
#include "Actor/support/WorldTestBed.h"
#include "GameSystem/src/config/SGameSettings.h"

namespace {

class EffectEntityTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Set before the system is built because they decide pool sizes: type 4 gets 5 entities, and 0
    // leaves type 10 with an empty pool.
    g_GameSettings.i_BulletMarkMaxNum = 5;
    g_GameSettings.i_BloodGroundMaxNum = 0;
    m_effects = std::make_unique<CEffectEntitySystem>();
    Quietly([&] { m_effects->Init(); });
  }
  void ReleaseWorld() override {
    WorldTest::ReleaseWorld();
    Quietly([&] { m_effects.reset(); });
  }
  // Spawns the type with the battle clock at the second.
  void SpawnAt(float second, int type = 4, float x = 0.0f) {
    State()->Activate();
    State()->Update(second);
    EXPECT_EQ(m_effects->Spawn(type, x, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f), 1);
  }

  std::unique_ptr<CEffectEntitySystem> m_effects;
};

TEST_F(EffectEntityTest, EveryTypeGetsItsPoolOfLoadedEntities) {
  EXPECT_EQ(m_effects->GetPool(0).size(), 16u);
  EXPECT_EQ(m_effects->GetPool(4).size(), 5u);
  EXPECT_EQ(m_effects->GetPool(10).size(), 0u);
  EXPECT_STREQ(m_effects->GetActorFile(16), "pd_grenade_he_blast.actor");
  EXPECT_EQ(m_effects->GetActorFile(24), nullptr);
  CActorEffectEntity* entity = m_effects->GetPool(4).front();
  EXPECT_EQ(entity->GetType(), GAMEOBJ_TYPE_EFFECT_ENTITY);
  EXPECT_EQ(entity->IsLoaded(), 1);
  EXPECT_EQ(entity->Load(4), 0);  // once only
  EXPECT_NE(entity->GetSkill(kKeyword_play_effect), nullptr);
  EXPECT_EQ(entity->IsAnySkillPlaying(), 0);
}

TEST_F(EffectEntityTest, WithEveryEntityBusyTheOldestIsRestartedFirstInPoolOrder) {
  // Entities 1 and 2 share the start time 2 to test the tie. The sixth spawn takes entity 0, the
  // oldest; the seventh takes entity 1, the first of the tied pair. The x values show which one
  // was moved.
  const float starts[5] = {1.0f, 2.0f, 2.0f, 3.0f, 4.0f};
  for (int i = 0; i < 5; ++i) SpawnAt(starts[i], 4, float(i));
  const std::vector<CActorEffectEntity*>& pool = m_effects->GetPool(4);
  for (CActorEffectEntity* entity : pool) ASSERT_NE(entity->IsAnySkillPlaying(), 0);
  SpawnAt(5.0f, 4, 50.0f);
  EXPECT_EQ(pool[0]->GetStartTime(), 5.0f);
  EXPECT_EQ(pool[0]->GetPositionRef()[0], 50.0f);
  SpawnAt(6.0f, 4, 60.0f);
  EXPECT_EQ(pool[1]->GetStartTime(), 6.0f);
  EXPECT_EQ(pool[2]->GetStartTime(), 2.0f);
  EXPECT_EQ(pool[1]->GetPositionRef()[0], 60.0f);
}

TEST_F(EffectEntityTest, TypesOutsideTheTableOrWithoutAPoolSpawnNothing) {
  // 24 and -1 lie outside the table, while 10 is a valid type whose pool is empty.
  for (int type : {24, -1, 10}) EXPECT_EQ(m_effects->Spawn(type, 0, 0, 0, 0, 1, 0), 0) << type;
  // The kinetic strike always faces +z.
  ASSERT_EQ(m_effects->Spawn(CEffectEntitySystem::kEffectKineticStrike, 0, 0, 0, 1, 0, 0), 1);
  CActorEffectEntity* strike = m_effects->GetPool(23).front();
  EXPECT_NEAR(strike->GetDirectionRef()[2], 1.0f, 1e-4f);
  EXPECT_NEAR(strike->GetDirectionRef()[0], 0.0f, 1e-4f);
  m_effects->StopAll(23);
  EXPECT_EQ(strike->IsAnySkillPlaying(), 0);
}

TEST_F(EffectEntityTest, TestMarkersAnimateOnlyInDebugMode) {
  ASSERT_EQ(m_effects->Spawn(0, 0, 0, 0, 0, 1, 0), 1);
  ASSERT_EQ(m_effects->Spawn(4, 0, 0, 0, 0, 1, 0), 1);
  CActorEffectEntity* marker = m_effects->GetPool(0).front();
  CActorEffectEntity* mark = m_effects->GetPool(4).front();
  // Bullet marks last 2 s, markers 1 s: a skill's window is checked at the
  // start of each step.
  m_effects->Step(2.5f);
  m_effects->Step(2.5f);
  EXPECT_NE(marker->IsAnySkillPlaying(), 0);
  EXPECT_NE(marker->GetSceneNode(), nullptr);
  EXPECT_EQ(mark->IsAnySkillPlaying(), 0);
  GameSystem()->SetDebugMode(1);
  m_effects->Step(2.5f);
  m_effects->Step(2.5f);
  // Debug mode belongs to the shared game system, so it is switched off again before the check.
  GameSystem()->SetDebugMode(0);
  EXPECT_EQ(marker->IsAnySkillPlaying(), 0);
}

}  // namespace
