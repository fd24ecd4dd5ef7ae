// The server's game rules: the content's tables and formula constants, read
// inside a scope on the handler's thread whatever the process's constants
// are (a client in the same process may have its own).
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "server/rules/CGameRules.h"

TEST(GameRulesTest, TheServersConstantsHoldInsideItsScopeOnAnyThreadAndLeaveTheProcesssAlone) {
  g_FormulaConstants = SFormulaConstants();
  g_FormulaConstants.f_DamageUpgrade_BaseProp = 0.25f;
  CGameRules rules;
  std::string error;
  ASSERT_TRUE(rules.Load(ZORVO_SERVER_CONTENT, error)) << error;
  EXPECT_FLOAT_EQ(g_FormulaConstants.f_DamageUpgrade_BaseProp, 0.25f);
  EXPECT_NE(rules.Tables().GetTable("Merchandise.txt"), nullptr);
  const float server = rules.Constants().f_DamageUpgrade_BaseProp;
  ASSERT_NE(server, 0.25f);
  EXPECT_FLOAT_EQ(GetUpgradeCoinsProb(kUpgradeDamage, 1), std::pow(0.25f, g_FormulaConstants.f_DamageUpgrade_IncPropCoins));
  float inScope = 0;
  std::thread handler([&] {
    CFormulaScope scope = rules.Scope(1700000000);
    inScope = GetUpgradeCoinsProb(kUpgradeDamage, 1);
    // Finish-now prices count from the server's time, not the client's.
    EXPECT_EQ(CalcFinishNowCost(1700000000 + 60, 1, 7, 1.0f), 7);
  });
  handler.join();
  EXPECT_FLOAT_EQ(inScope, std::pow(server, rules.Constants().f_DamageUpgrade_IncPropCoins));
  EXPECT_FLOAT_EQ(g_FormulaConstants.f_DamageUpgrade_BaseProp, 0.25f);
  g_FormulaConstants = SFormulaConstants();
}

TEST(GameRulesTest, AFolderWithoutTheGamesFilesIsRefused) {
  CGameRules rules;
  std::string error;
  EXPECT_FALSE(rules.Load("/nonexistent-zorvo-content", error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(rules.Loaded());
}
