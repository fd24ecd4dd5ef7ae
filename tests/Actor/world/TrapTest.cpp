/*
 * Plants traps through their manager, steps time by hand and reads the damage records that the
 * ticks leave in the queue. A trap adds up frame time and fires a blast around itself once the sum
 * passes the global attack interval. At the end of its lifetime it dies and waits in the
 * dead-object list until Flush lets it go. The queue is not applied here, so the records stay
 * pending and can be counted.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Actor/src/world/CEffectEntitySystem.h"
#include "Actor/src/world/CTrapObjManager.h"
#include "Actor/src/world/SBlastPara.h"
#include "Actor/src/world/STrapObjInit.h"
#include "Actor/support/WorldTestBed.h"
#include "GameSystem/src/config/SFormulaConstants.h"

namespace {

class TrapTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    InstallBattle();
    g_FormulaConstants.f_TrapAttackInterval = 0.25f;
    // 2 damage a second; a radius of 2 m; lifetime 1 s.
    LoadTrapRows({{21, 2.0f, 1.0f, 2.0f, 0.5f}, {22, 2.0f, 5.0f, 40.0f, 0.5f}});
    m_traps = std::make_unique<CTrapObjManager>();
    m_traps->Init();
  }
  void ReleaseWorld() override {
    WorldTest::ReleaseWorld();
    Quietly([&] { m_traps.reset(); });
  }
  CTrapObj* Plant(int32_t row, const float* at) {
    STrapObjInit init;
    init.m_nTrapID = row;
    for (int i = 0; i < 3; ++i) init.m_vPos[i] = at[i];
    init.m_nCamp = kCampEvil;
    CTrapObj* trap = nullptr;
    Quietly([&] { trap = m_traps->CreateTrap(&init, -1); });
    return trap;
  }
  // One record stands for one tick as long as a single target is in reach.
  size_t Ticks() const { return m_queue->GetPending().size(); }

  std::unique_ptr<CTrapObjManager> m_traps;
};

TEST_F(TrapTest, ATwoPerSecondTrapDealsOneEveryTickFirstInTheThirdFrame) {
  const float at[3] = {0.0f, 0.0f, 0.0f};
  const float centre[3] = {0.0f, 6.4f, 0.0f};
  CTestLiving* victim = Target(GAMEOBJ_TYPE_MONSTER, centre);
  CTrapObj* trap = Plant(21, at);
  ASSERT_NE(trap, nullptr);
  EXPECT_EQ(trap->GetType(), GAMEOBJ_TYPE_TRAP);
  EXPECT_GE(trap->GetCRID(), kCRIDHostBase);
  EXPECT_LT(trap->GetCRID(), kCRIDHostBase + kCRIDHostSize);
  EXPECT_EQ(trap->GetLifeLeft(), 1.0f);
  // The timer goes 0.1, 0.2, 0.3 and must exceed 0.25, so the third frame is the first to tick.
  Quietly([&] { m_traps->Step(0.1f); });
  Quietly([&] { m_traps->Step(0.1f); });
  EXPECT_EQ(Ticks(), 0u);
  Quietly([&] { m_traps->Step(0.1f); });
  ASSERT_EQ(Ticks(), 1u);
  const SDamagePara& tick = m_queue->GetPending()[0].record;
  EXPECT_EQ(m_queue->GetPending()[0].m_VictimCRID, int32_t(victim->GetCRID()));
  // 2 x 0.25 truncates to 0, raised to 1; at the trap's own place.
  EXPECT_NEAR(tick.m_fDamage, 1.0f, 1e-3f);
  // The timer restarts at 0 and does not carry over the 0.05 beyond the interval.
  EXPECT_EQ(trap->GetTickTimer(), 0.0f);
  // A frame of exactly the interval does not tick.
  Quietly([&] { m_traps->Step(0.25f); });
  EXPECT_EQ(Ticks(), 1u);
  SBlastPara blast;
  trap->MakeTickBlast(&blast);
  EXPECT_EQ(blast.m_nExcludeID, int32_t(trap->GetCRID()));
  EXPECT_EQ(blast.m_bPlaySound, 0);
  EXPECT_EQ(blast.m_nEffectType, -1);
  // A radius of 2 m x 64 map units = 128.
  EXPECT_FLOAT_EQ(blast.m_fRadius, 128.0f);
}

TEST_F(TrapTest, ATrapDiesOnceAtTheEndOfItsLifetimeAndNeverHurtsItself) {
  const float at[3] = {0.0f, 0.0f, 0.0f};
  CTrapObj* trap = Plant(22, at);
  ASSERT_NE(trap, nullptr);
  // Even were it among the targets.
  m_battle.m_Monsters.push_back(trap);
  // Hits never lower its hit points.
  EXPECT_FALSE(trap->IsDamageable());
  // 60 frames of 0.1 s make 6 s, past the 5 s lifetime of row 22.
  for (int frame = 0; frame < 60; ++frame) Quietly([&] { m_traps->Step(0.1f); });
  EXPECT_TRUE(trap->IsDead());
  EXPECT_EQ(trap->GetDeathKind(), 2);
  EXPECT_EQ(trap->IsSkillPlaying(kKeyword_play_effect), 0);
  for (const auto& pending : m_queue->GetPending()) EXPECT_NE(pending.m_VictimCRID, int32_t(trap->GetCRID()));
  // A buried trap keeps ticking until the dead-object list lets it go.
  EXPECT_TRUE(m_dead->Contains(trap));
  // Flush lets go of the trap, so the bare pointer has to leave the target list first.
  m_battle.m_Monsters.clear();
  Quietly([&] { m_dead->Flush(); });
  EXPECT_EQ(m_traps->GetCount(), 0);
}

TEST_F(TrapTest, ATrapWhoseBuildFailsIsNotKept) {
  const float at[3] = {0.0f, 0.0f, 0.0f};
  // A failed build and a null init both give null and leave the count at 0, and a good row can
  // still be planted after them.
  EXPECT_EQ(Plant(-1, at), nullptr);
  EXPECT_EQ(m_traps->CreateTrap(nullptr, -1), nullptr);
  EXPECT_EQ(m_traps->GetCount(), 0);
  ASSERT_NE(Plant(21, at), nullptr);
  EXPECT_EQ(m_traps->GetCount(), 1);
}

}  // namespace
