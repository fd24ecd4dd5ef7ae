// A monster's death credits the fighter who killed it: his kill counter
// counts the kill, pays the monster's kill score and runs his combo.
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "ai/monster/CMonsterBattle.h"
#include "ai/monster/MonsterTestBed.h"
#include "ai/room/CPlayerLifeServices.h"

namespace {

constexpr int32_t kScoredMonster = 3001;
constexpr int32_t kKillScore = 7;

class MonsterKillCreditTest : public MonsterTest {
 protected:
  void SetUp() override {
    MonsterTest::SetUp();
    LoadMonsterRows({{kScoredMonster, {{2, "m_demo_melee.actor"}, {5, "100"}, {55, std::to_string(kKillScore)}}}});
    // A campaign fight pays; offline play would not.
    GameSystem()->SetGameMode(CGameSystem::kModeCampaign);
    g_PlayerNeighbours.life = &m_life;
    m_saved = g_FormulaConstants;
    g_FormulaConstants.f_ComboKillShowTime = 3.0f;
    g_FormulaConstants.f_ComboKillK0 = 10.0f;
    g_FormulaConstants.f_ComboKillK1 = 5.0f;
    m_fighter.GetKillCounter().SetOwner(&m_fighter);
    m_victim = Make(GAMEOBJ_TYPE_OTHER);
  }
  void TearDown() override {
    g_FormulaConstants = m_saved;
    MonsterTest::TearDown();
  }

  void Record(CLivingObj* killer, bool headShot = false) {
    const float centre[3] = {1.0f, 2.0f, 3.0f};
    SDamagePara record = Hit(1000.0f, killer);
    Quietly([&] { m_credit.RecordKill(killer, kScoredMonster * 10, centre, headShot, record, m_victim->GetCRID()); });
  }

  CPlayerLifeServices m_life{nullptr};
  CMonsterBattle m_credit{nullptr};
  CActorPlayer m_fighter;
  CLivingObj* m_victim = nullptr;
  SFormulaConstants m_saved;
};

TEST_F(MonsterKillCreditTest, AFightersKillsPayTheScoreAndTheirCombo) {
  Record(&m_fighter);
  Record(&m_fighter);
  const SBattleStatistics& statistics = m_fighter.GetStatistics();
  EXPECT_EQ(statistics.m_nKills, 2);
  EXPECT_EQ(statistics.m_nCoins, 2 * kKillScore);
  EXPECT_EQ(m_fighter.GetKillCounter().GetCombo(), 2);
  EXPECT_EQ(statistics.m_nBestCombo, 2);

  // The combo window closes within the fighter's own steps: the combo pays
  // K0 + K1 × (combo − 1) and ends.
  Quietly([&] {
    for (int i = 0; i < 91; ++i) m_fighter.GetKillCounter().UpdateComboTimer(kFrame);
  });
  EXPECT_EQ(m_fighter.GetKillCounter().GetCombo(), 0);
  EXPECT_EQ(statistics.m_nCoins, 2 * kKillScore + 15);

  // A head shot counts among the kills.
  Record(&m_fighter, true);
  EXPECT_EQ(statistics.m_nKills, 3);
  EXPECT_EQ(statistics.m_nHeadshotKills, 1);
  EXPECT_EQ(m_fighter.GetKillCounter().GetCombo(), 1);
}

// A killer that is not a fighter keeps no count, and nothing breaks.
TEST_F(MonsterKillCreditTest, OtherKillersKeepNoCount) {
  Record(Make(GAMEOBJ_TYPE_PLAYER));
  EXPECT_EQ(m_fighter.GetStatistics().m_nKills, 0);
  EXPECT_EQ(m_fighter.GetKillCounter().GetCombo(), 0);
}

}  // namespace
