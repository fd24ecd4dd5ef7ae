// Every competition mode gives its class; 13 is refused, others give none.
#include <gtest/gtest.h>

#include <memory>

#include "ai/rules/CCompetitionRulesBase.h"
#include "ai/rules/CompetitionRulesFactory.h"

namespace {

// Each mode goes through one table-driven pass. The objects are looked at straight from the
// factory, without a Reset, which is why their state is still kCompetitionInvalid.
TEST(CompetitionRulesFactoryTest, ModesGiveTheirClasses) {
  struct SCase {
    int32_t mode;
    int32_t maxRounds;  // with the built-in round numbers
  };
  const SCase cases[] = {{0, 1}, {1, 1},  {2, 1},  {3, 1},  {4, 1},   {5, 1},   {7, 1},   {8, 1},
                         {9, 1}, {10, 1}, {11, 1}, {12, 1}, {100, 1}, {101, 1}, {105, 1}, {108, 3}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.mode);
    CCompetitionRulesBase* made = nullptr;
    ASSERT_EQ(CreateCompetitionRules(c.mode, &made), 0);
    // The factory hands out a raw pointer. The unique_ptr owns it from here, so each object is
    // freed at the end of its loop pass.
    std::unique_ptr<CCompetitionRulesBase> rules(made);
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->GetType(), c.mode);
    EXPECT_EQ(rules->GetMaxRounds(), c.maxRounds);
    EXPECT_EQ(rules->GetState(), kCompetitionInvalid);
  }
  // Seeded with a non-null address that is never dereferenced, so the null check below holds only
  // if the refused call clears the output.
  CCompetitionRulesBase* made = reinterpret_cast<CCompetitionRulesBase*>(&made);
  // The cast keeps the comparison signed: 0x80004005 as int32_t is -2147467259, distinct from the
  // 1 expected below.
  EXPECT_EQ(CreateCompetitionRules(13, &made), static_cast<int32_t>(0x80004005u));
  EXPECT_EQ(made, nullptr);
  for (int32_t mode : {6, 14, 102, -1}) {
    EXPECT_EQ(CreateCompetitionRules(mode, &made), 1);
    EXPECT_EQ(made, nullptr);
  }
  EXPECT_STREQ(GetCompetitionModeName(108), "PVP_TeamKill");
  EXPECT_EQ(GetCompetitionModeName(5), nullptr);
}

}  // namespace
