/*
 * Checks the numbers the formula accessors return: support and battle look-ups, upgrade odds,
 * rolls and prices, and the price and level formulas. Accessors draw on g_FormulaConstants and on
 * the installed IFormulaAccessHost, so the fixture sets the constants to their defaults and
 * installs a fake host before each test, then undoes both. Rolls take their random source as an
 * argument, which lets a fixed source reach the ends of a range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/config/IFormulaAccessHost.h"
#include "VoEngine/src/core/VoRandomSource.h"
#include "GameSystem/src/config/SFormulaConstants.h"

namespace {

// Hands out the same number on each draw, so a roll depends on its kind, its value and this number
// alone.
class FixedRandom : public Engine::IRandomSource {
 public:
  explicit FixedRandom(int32_t value) : m_nValue(value) {}
  int32_t Next() override { return m_nValue; }

 private:
  int32_t m_nValue;
};

// The clock and the sure-upgrade flag are public so that a test can set them before it calls an
// accessor.
class FakeAccessHost : public IFormulaAccessHost {
 public:
  int64_t GetServerTime() const override { return m_nNow; }
  int IsVIPSureUpgrade() const override { return m_bSure; }

  int64_t m_nNow = 1000000;
  int m_bSure = 0;
};

class FormulaAccessorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_FormulaConstants = SFormulaConstants();
    IFormulaAccessHost::Install(&m_host);
  }
  void TearDown() override {
    // The host is a member of the fixture and dies with it, so the installed pointer has to be
    // cleared first.
    IFormulaAccessHost::Install(nullptr);
    g_FormulaConstants = SFormulaConstants();
  }

  FakeAccessHost m_host;
};

TEST_F(FormulaAccessorsTest, SupportAndBattleLookUps) {
  // Sub levels 1 and 9 have factors of their own; 0 and 10 lie just outside and read the neutral
  // 1.0.
  EXPECT_FLOAT_EQ(GetMonsterSubLevelAttackFactor(1), 1.4f);
  EXPECT_FLOAT_EQ(GetMonsterSubLevelAttackFactor(0), 1.0f);
  EXPECT_FLOAT_EQ(GetMonsterSubLevelAttackFactor(10), 1.0f);
  EXPECT_FLOAT_EQ(GetMonsterSubLevelMaxHPFactor(9), 10.0f);
  EXPECT_FLOAT_EQ(GetComboStrikeKeeping(5), -1.0f);
  EXPECT_FLOAT_EQ(GetComboStrikeKeeping(3), 15.2f);
  EXPECT_EQ(GetComboStrikeKills(-1), 0);
  EXPECT_EQ(GetComboStrikeKills(2), 7);
  EXPECT_FLOAT_EQ(GetCallUAVCooldown(4), 1.0f);
  EXPECT_EQ(GetSupportLevelValue(0, 11), -1);
  g_FormulaConstants.n_UAV_LV1_MERCH_ID_UBLV = 5000;
  // Levels count from 1, so level 3 is the base plus 2: 5000 + 2. The monster look-up below
  // reverses this: 702 - 700 + 1 = 3.
  EXPECT_EQ(GetSupportLevelValue(0, 3), 5002);
  g_FormulaConstants.n_UAV_LV1_MONSTER_ID_UCAV = 700;
  EXPECT_EQ(GetUAVLevelByMonsterId(3, 702), 3);
  EXPECT_EQ(GetUAVLevelByMonsterId(-2, 702), -1);
  g_FormulaConstants.f_UAV_T2B_DamageScale = 3.0f;
  EXPECT_FLOAT_EQ(GetUAVDamageScale(1, 4), 1.0f);
  EXPECT_FLOAT_EQ(GetUAVDamageScale(2, 4), 3.0f);
  EXPECT_EQ(GetMoreDamagingHitPart(0, 1), 1);
  EXPECT_EQ(GetMoreDamagingHitPart(2, 3), 2);  // equal: the first
  g_FormulaConstants.f_HitPartDamageModifer_Trunk = 0.75f;
  // Parts other than 0 to 3 fall back to the trunk modifier, however large or negative the index.
  for (int foreign : {-1, 4, 7, 1 << 30}) EXPECT_FLOAT_EQ(GetHitPartDamageModifier(foreign), 0.75f) << foreign;
  int tens = 0, units = 0;
  // Division truncates toward zero, so both digits carry the sign: -57 / 10 = -5 and -57 % 10 =
  // -7.
  SplitDecimalCode(-57, &tens, &units);
  EXPECT_EQ(tens, -5);
  EXPECT_EQ(units, -7);
}

TEST_F(FormulaAccessorsTest, UpgradeProbabilities) {
  EXPECT_FLOAT_EQ(GetDamageUpgradeCoinsProb(0), 1.0f);
  // 0.82 to the power 2.2 is about 0.646.
  EXPECT_NEAR(GetDamageUpgradeCoinsProb(2), std::pow(0.82f, 2.2f), 1e-6);
  EXPECT_FLOAT_EQ(GetDamageUpgradeCreditsProb(1), 1.0f);
  EXPECT_LT(GetDamageUpgradeCreditsProb(0), 1e-6f);  // the level below 1 wraps to a vast exponent
  // With the host's flag set, level 0 is certain, although the damage odds for credits at that
  // level were close to nothing just before.
  m_host.m_bSure = 1;
  EXPECT_FLOAT_EQ(GetSpeedUpgradeCreditsProb(0), 1.0f);
}

TEST_F(FormulaAccessorsTest, RollsStayWithinTheirRange) {
  struct SCase {
    EUpgradeKind kind;
    int32_t value;
    int32_t low;
    int32_t high;
  };
  // For damage and defence the gain runs from 7 to 13 percent: 100 becomes 107 to 113. A negative
  // value moves up toward zero, so the gain of 2 to 3 turns -20 into -18 to -17.
  const SCase cases[] = {
      {kUpgradeDamage, 100, 107, 113},
      {kUpgradeDamage, 5, 6, 6},       // the minimum increment 1
      {kUpgradeSpeed, -20, -18, -17},  // |v × f| rounded, at least 2
      {kUpgradeDefence, 1000, 1070, 1130},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.value);
    int32_t high = 0, low = 0;
    // The high end is passed before the low one.
    GetUpgradeRange(c.kind, c.value, &high, &low);
    EXPECT_EQ(high, c.high);
    EXPECT_EQ(low, c.low);
    // The smallest, a middle and the largest non-negative 32-bit draw; the largest must not land
    // one past the high end.
    for (int32_t draw : {0, 1 << 30, 2147483647}) {
      FixedRandom random(draw);
      int32_t rolled = RollUpgrade(c.kind, c.value, &random);
      EXPECT_GE(rolled, c.low);
      EXPECT_LE(rolled, c.high);
    }
  }
  // A draw of 0 picks the low end of the range.
  FixedRandom lowest(0);
  EXPECT_EQ(RollDamageUpgradePVE(100, &lowest), 107);
}

TEST_F(FormulaAccessorsTest, UpgradePrices) {
  // Current = base: P = 1.
  EXPECT_EQ(CalcUpgradeCoinsCost(kUpgradeDamage, 50, 50, 1000), 120);  // 1000 × 0.08 × 1.5
  EXPECT_EQ(CalcUpgradeCreditsCost(kUpgradeDamage, 50, 50, 1000), 5);  // 0.08 + 5, rounded
  EXPECT_EQ(CalcUpgradeCoinsCost(kUpgradeFireSpeed, 50, 50, 0), 0);
  // One step above base: P = 2^1.5.
  EXPECT_EQ(CalcUpgradeCoinsCost(kUpgradeDamage, 110, 100, 1000),
            static_cast<int32_t>(1000 * 0.08f * (std::pow(2.0f, 1.5f) + 0.5f)));
  // A zero base or zero constants price at 0 instead of dividing by zero.
  EXPECT_EQ(CalcUpgradeCoinsCost(kUpgradeDefence, 10, 0, 1000), 0);
  g_FormulaConstants.n_DamageUpgrade_CostRatioCredits = 0;
  EXPECT_EQ(CalcUpgradeCreditsCost(kUpgradeDamage, 50, 50, 1000), 0);
  // Gun prices need the merchandise and gun tables.
  CTableMng empty;
  EXPECT_EQ(GetDamageUpgradeCoinsCost(&empty, 1, 50, 1000), 0);
  EXPECT_EQ(GetFireSpeedUpgradeCreditsCost(&empty, 1, 50, 1000), 0);
  // 100 is the least price: 30 is raised to it, 300 passes.
  EXPECT_EQ(GetUpgradeKeepLvlCredits(30), 100);
  EXPECT_EQ(GetUpgradeKeepLvlCredits(300), 300);
}

TEST_F(FormulaAccessorsTest, PricesAndLevels) {
  m_host.m_nNow = 1000;
  // 61 remain until 1061, which rounds up to 2 units of 60, and 2 × 10 = 20. With 3 as the second
  // argument the factor 2.0 applies twice: 80.
  EXPECT_EQ(CalcFinishNowCost(1061, 1, 10, 2.0f), 20);
  EXPECT_EQ(CalcFinishNowCost(1061, 3, 10, 2.0f), 80);
  EXPECT_EQ(CalcFinishNowCost(1000, 1, 10, 2.0f), 0);
  EXPECT_EQ(CalcFinishNowCost(2000, 0, 10, 2.0f), 0);
  EXPECT_EQ(GetEquipmentAddLvlPrice(2, 3), 900);
  EXPECT_EQ(GetEquipmentAddLvlPrice(5000, 1), INT32_MAX);  // no overflow
  EXPECT_EQ(GetEquipmentAddLvlExp(0), 100);                // level 1: 170 → 100
  EXPECT_EQ(GetRetrieveModifyPrice(480, 48 * 3600 + 5, 2), 240);
  EXPECT_EQ(GetRetrieveModifyPrice(480, 3600, 0), 0);
  EXPECT_FLOAT_EQ(GetEquipmentLvlFactorM(3), 1.02f);
  EXPECT_FLOAT_EQ(GetEquipmentLvlFactorB(3), 1.0f / 1.1f);
  EXPECT_FLOAT_EQ(GetEquipmentLvlFactorPve(0, 1), 1.0f);
  EXPECT_FLOAT_EQ(GetEquipmentLvlFactorPve(2, 0), 1.025f);
  g_FormulaConstants.f_EquipmentLvl_KMa = -0.5f;
  EXPECT_FLOAT_EQ(GetEquipmentLvlFactorA(3), 1.0f);  // 1 + 2 × -0.5 = 0
  // Heights round up to whole tens: 5 gives 10, 12 gives 20, and 0 stays 0.
  EXPECT_EQ(GetUpgradeResourceHeight(0, 10), 0);
  EXPECT_EQ(GetUpgradeResourceHeight(5, 10), 10);
  EXPECT_EQ(GetUpgradeResourceHeight(12, 10), 20);
  EXPECT_EQ(GetHPPrice(100.0f), 9);  // 8.3 + 1
  EXPECT_EQ(GetRepairPrice(100, 0, 0, 0, 0, 0), -1);
  EXPECT_EQ(GetRepairPrice(100, 10, 5, 2, 0, 0), -1);
  EXPECT_EQ(GetRepairPrice(100, 10, 5, 0, 0, 0), 35);  // 5 × 50 / 10 + 10
  EXPECT_EQ(GetBrokeragePrice(1, 0), 1020);
  EXPECT_EQ(GetBrokeragePrice(1, 7), 2448);
  // A negative second argument prices like 0.
  EXPECT_EQ(GetBrokeragePrice(1, -1), 1020);
  // An unknown mode costs a flat 10 and ignores the factor; the campaign's 10 is multiplied by
  // 1.5.
  EXPECT_EQ(GetEnterLevelTiredCost(999, 2.0f), 10);
  EXPECT_EQ(GetEnterLevelTiredCost(kGameModeCampaign, 1.5f), 15);
  SetEnterLevelTiredCost(kGameModeMPVS, 4);
  SetEnterLevelTiredCost(999, 4);
  EXPECT_EQ(GetEnterLevelTiredCost(kGameModeMPVS, 1.0f), 4);
  EXPECT_EQ(GetGameResourceStage(10), 1);
  EXPECT_EQ(GetGameResourceStage(11), 2);
}

}  // namespace
