// The server's upgrade draws: at a fixed seed, the share of successes of
// each attribute, count and payment matches the game's probability of that
// upgrade, and a player with sure credit upgrades always succeeds; a
// level-up's claimed step is one roll of the piece's own attribute or
// refused, and of tied skill offers any one is taken.
#include <gtest/gtest.h>
#include <json-c/json.h>

#include <cmath>
#include <map>
#include <vector>

#include "GameSystem/src/config/FormulaAccessors.h"
#include "net/wire/ApiNames.h"
#include "server/handlers/shop/CUpgradeHandlers.h"
#include "server/records/CEquipRecord.h"
#include "server/records/CLevelUpPlan.h"
#include "server/rules/CGameRules.h"
#include "server/rules/CServerRandom.h"

namespace {

// Holds the server's upgrade rules against the game's own formulas: RollOutcome's share of
// successes against the probability functions, IsOneStep against the range of one roll, and a
// level-up plan against the skills its materials offer. SetUp loads the game's tables and seeds
// the generator, so each run draws the same numbers. A CFormulaScope, made from the rules with a
// time and the sure-upgrade setting, is kept alive around the formula calls. The last two tests
// build a player's record by hand and open CEquipRecord on its pieces.
constexpr int kDraws = 10000;

// The type is the number used in requests and the kind is the formulas' name for the same
// attribute; nothing checks that they agree, so a new row must pair them correctly. The upgrades
// are those already made, not the one being tried.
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
    // With a fixed seed a share that passes once keeps passing, but a change in how many numbers a
    // roll draws shifts all later ones.
    m_Random.Seed(20261215);
  }

  double SuccessShare(const SRollCase& row, int sure) {
    // Named although it is not used again, because an unnamed object would end before the loop
    // began.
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
      // The block ends this scope before SuccessShare opens its own, so the two are never open
      // together.
      CFormulaScope scope = m_Rules.Scope(1765800000, 0);
      // The probability functions take the number of the upgrade being tried, while RollOutcome
      // takes the count already made: after 19 upgrades the chance asked for is that of the 20th.
      const uint32_t next = static_cast<uint32_t>(row.upgrades) + 1u;
      expected = row.credits ? GetUpgradeCreditsProb(row.kind, next) : GetUpgradeCoinsProb(row.kind, next);
    }
    // The standard error of a share over 10000 draws is at most 0.005, so 0.02 leaves four times
    // that for chance.
    EXPECT_NEAR(SuccessShare(row, 0), expected, 0.02)
        << "type " << row.type << ", " << row.upgrades << " upgrades, " << (row.credits ? "credits" : "coins");
  }
}

TEST_F(UpgradeRollsTest, SureCreditUpgradesAlwaysSucceedAndCoinUpgradesStayDrawn) {
  const SRollCase credits{ApiNames::Upgrade::kTypeDamage, kUpgradeDamage, 19, true};
  // Comparing exactly works here because 10000 successes out of 10000 divide to exactly 1.0; a
  // single failure gives 0.9999.
  EXPECT_EQ(SuccessShare(credits, 1), 1.0);
  const SRollCase coins{ApiNames::Upgrade::kTypeDamage, kUpgradeDamage, 19, false};
  // Coins at the same count stay below one in ten, so the setting has no effect on them.
  EXPECT_LT(SuccessShare(coins, 1), 0.1);
}

TEST_F(UpgradeRollsTest, ALevelUpStepIsOneRollOfThePiecesOwnAttribute) {
  using namespace ApiNames::Upgrade;
  namespace Record = ApiNames::Record;
  // A rifle with two damage upgrades (PVE 50, PVP 40) and a vest.
  json_object* record = json_object_new_object();
  json_object* guns = json_object_new_array();
  json_object* rifle = json_object_new_object();
  json_object_object_add(rifle, Record::kUpid, json_object_new_int64(7));
  json_object_object_add(rifle, Record::kRid, json_object_new_int64(100002));
  json_object_object_add(rifle, Record::kDamageUpgrades, json_object_new_int64(2));
  json_object_object_add(rifle, Record::kDamagePve, json_object_new_int64(50));
  json_object_object_add(rifle, Record::kDamagePvp, json_object_new_int64(40));
  json_object_array_add(guns, rifle);
  json_object_object_add(record, Record::kGunList, guns);
  CEquipRecord gun;
  // Finds the piece by its kUpid value, the 7 given to the rifle above.
  ASSERT_TRUE(gun.Open(record, 7, m_Rules.Tables()));
  CFormulaScope scope = m_Rules.Scope(1765800000, 0);
  int32_t pveHigh = 0, pveLow = 0, pvpHigh = 0, pvpLow = 0, rofHigh = 0, rofLow = 0;
  // The high end comes before the low one in the arguments. The PVP call below differs by its last
  // argument and starts from the rifle's 40.
  GetUpgradeRange(kUpgradeDamage, 50, &pveHigh, &pveLow);
  GetUpgradeRange(kUpgradeDamage, 40, &pvpHigh, &pvpLow, true);
  // The record holds no rate of fire for this rifle, so the starting value comes from InForce.
  GetUpgradeRange(kUpgradeFireSpeed, gun.InForce(kTypeRateOfFire), &rofHigh, &rofLow);
  // Without a rise above the present 50, the rows below could not tell a roll from no change.
  ASSERT_GT(pveHigh, 50);
  // Each value is judged against its own range, so one good value does not excuse the other. An
  // attribute with a single value must send 0 as the second. For two steps at once, a second roll
  // starts from the highest first one and so ends beyond the reach of one.
  const struct {
    const char* what;
    int type;
    int64_t value1;
    int64_t value2;
    bool one;
  } rows[] = {
      {"the lowest damage roll", kTypeDamage, pveLow, pvpLow, true},
      {"the highest damage roll", kTypeDamage, pveHigh, pvpHigh, true},
      {"PVE above one roll", kTypeDamage, pveHigh + 1, pvpHigh, false},
      {"PVE below one roll", kTypeDamage, pveLow - 1, pvpLow, false},
      {"PVP above one roll", kTypeDamage, pveHigh, pvpHigh + 1, false},
      {"two steps at once", kTypeDamage, RollUpgrade(kUpgradeDamage, pveHigh, nullptr), pvpHigh, false},
      {"a rate-of-fire roll", kTypeRateOfFire, rofHigh, 0, true},
      {"a rate of fire with a second value", kTypeRateOfFire, rofHigh, 1, false},
      {"a rate of fire above one roll", kTypeRateOfFire, rofHigh + 1, 0, false},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(CUpgradeHandlers::IsOneStep(gun, row.type, row.value1, row.value2), row.one) << row.what;
  }
  // Each object was handed to its parent when added, so this one release frees the whole tree. It
  // comes last because the piece was opened on this record.
  json_object_put(record);
}

TEST_F(UpgradeRollsTest, OfTiedSkillOffersALevelUpTakesAnyOne) {
  namespace Record = ApiNames::Record;
  // The object and two materials, carbines whose row brings no skills;
  // both materials offer skill 5 at 7, with second values 1 and 2.
  json_object* record = json_object_new_object();
  json_object* guns = json_object_new_array();
  const struct {
    int64_t upid;
    int32_t second;
  } pieces[] = {{1, -1}, {2, 1}, {3, 2}};
  // Builds one gun for each row; the skill, where there is one, has the same type and first value,
  // so that only the second value tells the offers apart.
  for (const auto& piece : pieces) {
    json_object* gun = json_object_new_object();
    json_object_object_add(gun, Record::kUpid, json_object_new_int64(piece.upid));
    json_object_object_add(gun, Record::kRid, json_object_new_int64(100310));
    // The -1 marks the object being levelled up, which gets no skill list at all.
    if (piece.second >= 0) {
      json_object* skills = json_object_new_array();
      json_object* skill = json_object_new_object();
      json_object_object_add(skill, Record::kSkillType, json_object_new_int64(5));
      json_object_object_add(skill, Record::kSkillValue1, json_object_new_int64(7));
      json_object_object_add(skill, Record::kSkillValue2, json_object_new_int64(piece.second));
      json_object_array_add(skills, skill);
      json_object_object_add(gun, Record::kSkillList, skills);
    }
    json_object_array_add(guns, gun);
  }
  json_object_object_add(record, Record::kGunList, guns);
  CEquipRecord object;
  // Sized in advance so that each material can be opened in its place.
  std::vector<CEquipRecord> materials(2);
  ASSERT_TRUE(object.Open(record, 1, m_Rules.Tables()));
  ASSERT_TRUE(materials[0].Open(record, 2, m_Rules.Tables()));
  ASSERT_TRUE(materials[1].Open(record, 3, m_Rules.Tables()));
  CFormulaScope scope = m_Rules.Scope(1765800000, 0);
  CLevelUpPlan plan;
  // The plan has to be computed before it can judge the skills sent.
  plan.Compute(object, materials, m_Rules.Tables(), 1765800000);
  using Skills = std::map<int32_t, CLevelUpPlan::SSkillValues>;
  // What is sent must hold exactly the types the plan brings, each with a pair that was really
  // offered: {7, 1} and {7, 2} pass, {7, 3} mixes in a value from nowhere. Leaving out skill 5 is
  // refused just as adding skill 6 is.
  const struct {
    const char* what;
    Skills sent;
    bool accepted;
  } rows[] = {
      {"the first offer", {{5, {7, 1}}}, true},
      {"the tied second offer", {{5, {7, 2}}}, true},
      {"a second value no offer has", {{5, {7, 3}}}, false},
      {"a stronger first value", {{5, {8, 1}}}, false},
      {"none", {}, false},
      {"one more type", {{5, {7, 1}}, {6, {1, 0}}}, false},
  };
  for (const auto& row : rows) EXPECT_EQ(plan.AcceptsSkills(row.sent), row.accepted) << row.what;
  json_object_put(record);
}
