// The server's upgrade draws: at a fixed seed, the share of successes of
// each attribute, count and payment matches the game's probability of that
// upgrade, and a player with sure credit upgrades always succeeds.
#include <gtest/gtest.h>

#include <cmath>

#include "GameSystem/src/config/FormulaAccessors.h"
#include "net/wire/ApiNames.h"
#include "server/handlers/shop/CUpgradeHandlers.h"
#include "server/rules/CGameRules.h"
#include "server/rules/CServerRandom.h"

namespace {

constexpr int kDraws = 10000;

struct SRollCase {
  int type;
  EUpgradeKind kind;
  int32_t upgrades;
  bool credits;
};

}  // namespace

class UpgradeRollsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(m_Rules.Load(ZORVO_SERVER_CONTENT, error)) << error;
    m_Random.Seed(20261215);
  }

  double SuccessShare(const SRollCase& row, int sure) {
    CFormulaScope scope = m_Rules.Scope(1765800000, sure);
    int successes = 0;
    for (int i = 0; i < kDraws; ++i) successes += CUpgradeHandlers::RollOutcome(row.type, row.upgrades, row.credits, m_Random);
    return static_cast<double>(successes) / kDraws;
  }

  CGameRules m_Rules;
  CServerRandom m_Random;
};

TEST_F(UpgradeRollsTest, TenThousandDrawsMatchTheProbabilityOfTheNextUpgradeWithinTwoPerCent) {
  using namespace ApiNames::Upgrade;
  const SRollCase rows[] = {
      {kTypeDamage, kUpgradeDamage, 0, false},         {kTypeDamage, kUpgradeDamage, 0, true},
      {kTypeDamage, kUpgradeDamage, 6, false},         {kTypeRateOfFire, kUpgradeFireSpeed, 3, true},
      {kTypeDefence, kUpgradeDefence, 10, false},      {kTypeMoveSpeed, kUpgradeSpeed, 19, true},
      {kTypeRateOfFire, kUpgradeFireSpeed, 19, false},
  };
  for (const SRollCase& row : rows) {
    float expected = 0;
    {
      CFormulaScope scope = m_Rules.Scope(1765800000, 0);
      const uint32_t next = static_cast<uint32_t>(row.upgrades) + 1u;
      expected = row.credits ? GetUpgradeCreditsProb(row.kind, next) : GetUpgradeCoinsProb(row.kind, next);
    }
    EXPECT_NEAR(SuccessShare(row, 0), expected, 0.02)
        << "type " << row.type << ", " << row.upgrades << " upgrades, " << (row.credits ? "credits" : "coins");
  }
}

TEST_F(UpgradeRollsTest, SureCreditUpgradesAlwaysSucceedAndCoinUpgradesStayDrawn) {
  const SRollCase credits{ApiNames::Upgrade::kTypeDamage, kUpgradeDamage, 19, true};
  EXPECT_EQ(SuccessShare(credits, 1), 1.0);
  const SRollCase coins{ApiNames::Upgrade::kTypeDamage, kUpgradeDamage, 19, false};
  EXPECT_LT(SuccessShare(coins, 1), 0.1);
}
