// The AI manager's monster factory over real monsters of the test bed.
#include "ai/monster/CMonsterFactory.h"

#include <gtest/gtest.h>

#include "ai/manager/AIMessages.h"
#include "ai/manager/CAIManager.h"
#include "ai/monster/MonsterTestBed.h"

namespace {

class MonsterFactoryTest : public MonsterTest {
 protected:
  // A monster of the row through the factory, its brain a test brain.
  CLivingObj* Create(int32_t id, int32_t* status) {
    m_battle.m_pNextRobot = new CMonsterTestBrain(&m_calls, false);
    SMonsterInit init;
    init.m_nMonsterId = id;
    init.m_fHP = init.m_fMaxHP = 100.0f;
    CLivingObj* made = nullptr;
    m_log += Quietly([&] { made = m_factory.CreateMonster(init, kNoCRID, status); });
    return made;
  }

  CMonsterFactory m_factory;
};

TEST_F(MonsterFactoryTest, AFailedBuildIsDeletedAndAMadeMonsterReportsToTheManager) {
  CAIManager manager(&m_factory);
  int32_t status = 0;
  // No row 4242: the brain's build fails, nothing is handed out.
  EXPECT_EQ(Create(4242, &status), nullptr);
  EXPECT_LT(status, 0);

  CLivingObj* made = Create(2001, &status);
  ASSERT_NE(made, nullptr);
  m_made.emplace_back(dynamic_cast<CMonster*>(made));
  CMonster* monster = m_made.back().get();
  ASSERT_NE(monster, nullptr);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(monster->GetSpawner(), static_cast<IMonsterSpawner*>(&manager));

  // An action event reaches the body's attack; the hooks take only
  // monsters.
  m_factory.OnActionEvent(monster, SAIActionEvent::kStart, false, 12);
  m_factory.OnActionEvent(monster, SAIActionEvent::kStop, false, -1);
  m_factory.StopWeaponEffects(monster);
  m_factory.ResetBrain(monster);
  m_factory.RemoteLogicFrame(m_local, kFrame);
  m_factory.ResetBrain(m_local);
}

}  // namespace
