// The battle statistics record, its wire form and the earnings arithmetic;
// passive skills from an item table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSystem/player/WireBytes.h"
#include "GameSystem/src/player/fighter/CPassiveSkills.h"
#include "GameSystem/src/player/SBattleStatistics.h"

namespace {

// The size is made up of 25 four-byte integers and the one-byte combo: 25 * 4 + 1 = 101.
TEST(BattleStatisticsTest, TheWireFormIs101BytesWithTheComboAsOneByte) {
  SBattleStatistics stats;
  stats.m_nPlacing = 2;
  stats.RaiseBestCombo(300);
  // A lower combo does not replace the best one, so 300 stays. On the wire only its low byte is
  // left: 300 - 256 = 44.
  stats.RaiseBestCombo(12);
  stats.m_nHeadshotKills = 4;
  stats.m_nKills = 9;
  stats.m_nDeaths = 3;
  stats.m_nCoins = 77;
  stats.m_nRevives = 5;  // not sent
  const std::vector<uint8_t> bytes = WriteRecord(stats);
  ASSERT_EQ(bytes.size(), SBattleStatistics::kWireSize);
  CWireBytes w;
  w.I32(2).U8(44).I32(4).I32(9).I32(3);
  for (int i = 0; i < 10; ++i) w.I32(0);
  w.I32(77);
  for (int i = 0; i < 6; ++i) w.I32(0);
  // The 1 is m_nReserved3, which a fresh record already holds; it is the one field sent as nonzero
  // without being set above.
  w.I32(1).I32(0).I32(0).I32(0);
  EXPECT_EQ(bytes, w.Get());
  SBattleStatistics received;
  ASSERT_TRUE(ReadRecord(bytes, &received));
  EXPECT_EQ(received.m_nBestCombo, 44);
  EXPECT_EQ(received.m_nCoins, 77);
  EXPECT_EQ(received.m_nRevives, 0);
  EXPECT_EQ(received.m_nReserved3, 1);
  // A record that is one byte short is refused.
  EXPECT_FALSE(ReadRecord(std::vector<uint8_t>(bytes.begin(), bytes.end() - 1), &received));
}

TEST(BattleStatisticsTest, ScoreIsKillsInDeathmatchElseCoins) {
  SBattleStatistics stats;
  stats.m_nKills = 3;
  stats.m_nCoins = 100;
  stats.m_nRewardCoins = 20;
  stats.m_nCoinSkillBonus = 5;
  stats.m_nCoinSkillValue = 1;
  EXPECT_EQ(stats.GetScore(SBattleStatistics::kDeathmatchRules), 3);
  // 100 + 20 + 5 + 1 = 126: the reward coins and both skill fields count along with the plain
  // coins, the kills do not.
  EXPECT_EQ(stats.GetScore(1), 126);
}

TEST(BattleStatisticsTest, CoinKindsAndTheirBonuses) {
  struct SCase {
    int32_t n;
    int kind;
    int32_t total;
    int32_t coins;
    int32_t reward;
    int32_t skillBonus;
    int32_t teamBonus;
  };
  // Kinds 2 and 5 earn both bonuses, each taken from the base amount: 100 * 0.25 = 25 and 100 *
  // 0.1 = 10, so 135 in total. Kind 4 goes to the reward coins without a bonus. Kind 9 returns its
  // amount but is recorded in none of the fields.
  const SCase cases[] = {
      {0, 1, 0, 0, 0, 0, 0},         {100, 4, 100, 0, 100, 0, 0}, {100, 5, 135, 100, 0, 25, 10},
      {100, 2, 135, 100, 0, 25, 10}, {100, 9, 100, 0, 0, 0, 0},
  };
  for (const SCase& c : cases) {
    SBattleStatistics stats;
    EXPECT_EQ(stats.AddCoins(c.n, c.kind, 1.25f, 1.1f), c.total) << c.kind;
    EXPECT_EQ(stats.m_nCoins, c.coins) << c.kind;
    EXPECT_EQ(stats.m_nRewardCoins, c.reward) << c.kind;
    EXPECT_EQ(stats.m_nCoinSkillBonus, c.skillBonus) << c.kind;
    EXPECT_EQ(stats.m_nCoinTeamBonus, c.teamBonus) << c.kind;
  }
}

TEST(BattleStatisticsTest, ExperienceAndPop) {
  SBattleStatistics stats;
  // 10.6 counts as 10, the factor 1.5 adds 5 and the share 0.1 adds 1. The returned 16 includes
  // the 5, while m_nKillExp below holds only 11.
  EXPECT_EQ(stats.AddExp(10.6f, 2, 1.5f, 1.0f, 0.1f, 0.0f), 10 + 5 + 1);
  EXPECT_EQ(stats.m_nKillExp, 11);
  EXPECT_EQ(stats.m_nExpAimBonus, 1);
  EXPECT_EQ(stats.AddExp(0.0f, 1, 1.5f, 1.0f, 0.0f, 0.0f), 0);
  EXPECT_EQ(stats.AddPop(5, 4), 5);
  EXPECT_EQ(stats.m_nPop, 0) << "only kinds 1 to 3 count";
  EXPECT_EQ(stats.AddPop(5, 2), 5);
  EXPECT_EQ(stats.m_nPop, 5);
}

class PassiveSkillsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Gives each entry its own type and a count of 0, so a test holds only the skills it sets
    // itself.
    for (int i = 0; i < SPlayerItem::kEffectCount; ++i) m_aTable[i].Init(i, 0, 0, 0);
  }
  SPlayerItem m_aTable[SPlayerItem::kEffectCount];
  CPassiveSkills m_skills;
};

TEST_F(PassiveSkillsTest, FactorsByModeAndEquipment) {
  // The first value, 25, applies outside versus mode and gives 1 + 25 / 100; the second, 10,
  // applies within it.
  m_aTable[1].Init(1, 25, 10, 2);
  m_skills.SetItemTable(m_aTable);
  EXPECT_FLOAT_EQ(m_skills.GetFactor(1), 1.25f);
  EXPECT_FLOAT_EQ(m_skills.GetFactor(2), 1.0f);
  EXPECT_FLOAT_EQ(m_skills.GetFactor(40), 1.0f);
  m_skills.SetVersusMode(true);
  EXPECT_EQ(m_skills.GetValue(1), 10);
  SPlayerItem armour;
  // The count is 0, yet the skill is held below: a skill from equipment does not depend on uses
  // left.
  armour.Init(2, 5, 5, 0);
  m_skills.SetEquipmentSkills({armour});
  EXPECT_TRUE(m_skills.HasSkill(2)) << "carried by armour";
  EXPECT_EQ(m_skills.GetValue(2), 5);
  m_skills.SetDisabled(true);
  EXPECT_FALSE(m_skills.HasSkill(1));
}

TEST_F(PassiveSkillsTest, UsesAreSpentByTheirUnits) {
  m_aTable[18].Init(18, 50, 50, 2);
  m_aTable[21].Init(21, 30, 30, 1);
  m_skills.SetItemTable(m_aTable);
  // One use of type 18 is worth 100 units. Spending 60 leaves 40 and gives false because the use
  // is not finished; the next 40 finish it, the uses drop from 2 to 1 and the units start again at
  // 100.
  EXPECT_FALSE(m_skills.Consume(18, 60));
  EXPECT_EQ(m_skills.GetUnitsLeft(18), 40);
  EXPECT_TRUE(m_skills.Consume(18, 40));
  EXPECT_EQ(m_skills.GetUses(18), 1);
  EXPECT_EQ(m_skills.GetUnitsLeft(18), 100);
  EXPECT_TRUE(m_skills.Consume(21, 1));
  EXPECT_FALSE(m_skills.HasSkill(21)) << "its last use is gone";
  EXPECT_EQ(m_skills.GetUses(40), 0);
  // The own value and those of the team add up before scaling: 1 + (10 + 5 + 5) / 100 = 1.2.
  EXPECT_FLOAT_EQ(CPassiveSkills::TeamFactor(10, {5, 5}), 1.2f);
}

// The HUD's skill row: its own order, two lines for the damage shares with
// their units, the versus skills only in versus modes.
TEST_F(PassiveSkillsTest, TheHudRowListsItsSkillsInOrder) {
  // Set up out of order on purpose, so the row cannot simply echo the order of these calls. Type 3
  // is held too but belongs in neither row.
  for (int type : {26, 19, 14, 3, 21, 23}) m_aTable[type].Init(type, 10, 10, 2);
  m_skills.SetItemTable(m_aTable);
  // Leaves 70 of the 100 units of the current use, the figure expected for type 19 in the row.
  ASSERT_FALSE(m_skills.Consume(19, 30));
  std::vector<CPassiveSkills::SHudEntry> row;
  const auto text = [&row] {
    std::string out;
    for (const CPassiveSkills::SHudEntry& e : row) {
      // One entry reads type:lines:uses/units, so 19:2:2/70 is type 19 on two lines with 2 uses
      // and 70 units left.
      out += std::to_string(e.m_nType) + (e.m_bOneLine ? ":1:" : ":2:") + std::to_string(e.m_nUses) + "/" +
             std::to_string(e.m_nUnits) + " ";
    }
    return out;
  };
  m_skills.BuildPassiveSkillList(false, &row);
  EXPECT_EQ(text(), "14:1:2/0 19:2:2/70 21:1:2/0 ");
  m_skills.BuildPassiveSkillList(true, &row);
  EXPECT_EQ(text(), "14:1:2/0 19:2:2/70 21:1:2/0 23:1:2/0 26:1:2/0 ");
  m_skills.SetDisabled(true);
  m_skills.BuildPassiveSkillList(true, &row);
  // The row still held five entries from the call before, so building a list also has to clear the
  // old one.
  EXPECT_TRUE(row.empty());
}

}  // namespace
