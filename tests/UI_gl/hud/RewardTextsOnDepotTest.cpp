// The reward numbers of the depot battle's hint texts: the fighter's kills
// of monsters reach the battle HUD's render-text system with their coins, a
// head shot's at once and a combo's when it ends.
#include <gtest/gtest.h>

#include <cmath>

#include "Actor/src/damage/SDamagePara.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "UI/src/effects/CRenderTextSystem.h"
#include "UI_gl/hud/HudOnDepotBattle.h"

namespace {

class RewardTextsOnDepotTest : public HudOnDepotMonsterBattle {
 protected:
  RewardTextsOnDepotTest() : HudOnDepotMonsterBattle(480, 320, "") {}
  void TearDown() override {
    HudOnDepotMonsterBattle::TearDown();
    g_FormulaConstants = m_formula;
  }
  // A monster a few metres ahead killed by the fighter's hit.
  void KillAMonster(bool headShot) {
    CMonster* monster = MonsterAhead(3.0f);
    ASSERT_NE(monster, nullptr);
    SDamagePara hit;
    hit.m_fDamage = 1.0e6f;
    hit.m_dwFlags = 0;
    hit.m_nHitPart = headShot ? SDamagePara::kHitHead : SDamagePara::kHitTrunk;
    hit.m_AttackerCRID = hit.m_OwnerCRID = static_cast<int32_t>(m_pFighter->GetCRID());
    monster->Damage(hit);
    ASSERT_TRUE(monster->IsDead());
  }

  SFormulaConstants m_formula = g_FormulaConstants;
};

TEST_F(RewardTextsOnDepotTest, AHeadShotShowsItsCoinsAtOnceAndAComboItsCoinsWhenItEnds) {
  CRenderTextSystem* texts = CRenderTextSystem::GetInstance();
  ASSERT_NE(texts, nullptr);
  g_FormulaConstants.f_ComboKillK0 = 10.0f;
  g_FormulaConstants.f_ComboKillK1 = 5.0f;
  const int32_t coinsBefore = m_pFighter->GetStatistics().m_nCoins;
  ASSERT_NO_FATAL_FAILURE(KillAMonster(false));
  const int32_t killCoins = m_pFighter->GetStatistics().m_nCoins - coinsBefore;
  ASSERT_NO_FATAL_FAILURE(KillAMonster(true));
  // The head shot's coins beside the head-shot picture at once.
  EXPECT_EQ(texts->GetHeadShotCoins(), m_pFighter->GetStatistics().m_nCoins - coinsBefore - 2 * killCoins);
  EXPECT_GT(texts->GetHeadShotCoins(), 0);
  EXPECT_GT(texts->GetHeadShotTimeLeft(), 0.0f);
  // The combo of two counts while it runs, without coins yet.
  EXPECT_EQ(texts->GetCombo(), 2);
  EXPECT_EQ(texts->GetComboCoins(), 0);

  const int32_t beforeEnd = m_pFighter->GetStatistics().m_nCoins;
  Frames(static_cast<int>(std::ceil(g_FormulaConstants.f_ComboKillShowTime / kFrame)) + 2);
  const int32_t comboCoins = m_pFighter->GetStatistics().m_nCoins - beforeEnd;
  ASSERT_GT(comboCoins, 0) << "the combo paid";
  EXPECT_EQ(texts->GetComboCoins(), comboCoins);
  EXPECT_GT(texts->GetComboTimeLeft(), 0.0f);
}

}  // namespace
