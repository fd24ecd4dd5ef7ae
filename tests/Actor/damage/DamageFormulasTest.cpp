/*
 * Checks the damage arithmetic piece by piece: defence, armour, falloff through material and the
 * random roll. The formulas read their numbers from the global g_FormulaConstants, so the fixture
 * puts the defaults back before and after each test. Rolls use the global random source, which one
 * test replaces by a fixed list of draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <vector>

#include "Actor/src/damage/DamageFormulas.h"
#include "Actor/src/damage/SDamagePara.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "VoEngine/src/core/VoRandomSource.h"

namespace {

// Draws from a list, in turn.
class CListRandom : public Engine::IRandomSource {
 public:
  // Installs itself as the global source for as long as it lives, and the destructor takes it out
  // again so that no later roll uses a dead object. The list must not be empty, since Next takes
  // the index modulo its size and starts over at the end.
  explicit CListRandom(std::initializer_list<int32_t> draws) : m_Draws(draws) { Engine::SetRandomSource(this); }
  ~CListRandom() override { Engine::SetRandomSource(nullptr); }
  int32_t Next() override { return m_Draws[m_nNext++ % m_Draws.size()]; }

 private:
  std::vector<int32_t> m_Draws;
  size_t m_nNext = 0;
};

class DamageFormulasTest : public ::testing::Test {
 protected:
  void SetUp() override { g_FormulaConstants = SFormulaConstants(); }
  void TearDown() override { g_FormulaConstants = SFormulaConstants(); }
};

TEST_F(DamageFormulasTest, DefenceTakesItsShareByTheAttackersLevel) {
  EXPECT_FLOAT_EQ(DamageAfterDefence(100.0f, 100, 0), 100.0f);
  // The share taken is 50 / 252.01, about 0.198, which leaves 80.16 of 100. With defence 0 the
  // amount stays whole, even at level 0.
  EXPECT_NEAR(DamageAfterDefence(100.0f, 100, 50), 100.0f * (1.0f - 50.0f / 252.01f), 1e-4f);
  EXPECT_NEAR(DamageAfterDefence(100.0f, 100, 50), 80.16f, 0.01f);
  EXPECT_FLOAT_EQ(DamageAfterDefence(100.0f, 0, 0), 100.0f);
}

// Armour normally takes 80 of 100 points and loses as much itself. With only 50 armour left it
// takes 50, drops to 0 and lets the other 50 through. With armourOnly set the armour wears down in
// the same way, but the amount is not reduced.
TEST_F(DamageFormulasTest, ArmourAbsorbsItsShareUntilItIsWornThrough) {
  const struct {
    int32_t armour;
    uint32_t flags;
    bool armourOnly;
    int32_t armourAfter;
    float amountAfter;
  } rows[] = {
      {50, 0, false, 0, 50.0f},                          // absorbs 80 > 50
      {100, 0, false, 20, 20.0f},                        // absorbs 80 of 100
      {100, SDamagePara::kFlagBlast, false, 40, 40.0f},  // blast share 0.4: absorbs 60
      {100, 0, true, 20, 100.0f},                        // pierced: the amount stays
      {50, 0, true, 0, 100.0f},
  };
  for (const auto& row : rows) {
    SDamagePara record;
    record.m_fDamage = 100.0f;
    record.m_dwFlags = row.flags;
    int32_t armour = row.armour;
    ArmorAbsorb(&armour, &record, row.armourOnly);
    EXPECT_EQ(armour, row.armourAfter) << row.armour << " " << row.armourOnly;
    EXPECT_NEAR(record.m_fDamage, row.amountAfter, 1e-4f) << row.armour << " " << row.armourOnly;
  }
}

TEST_F(DamageFormulasTest, MaterialsTakeTheirShareLayerByLayer) {
  EXPECT_EQ(MaterialFalloff(100, 0, 3.0f), 100);
  EXPECT_EQ(MaterialFalloff(100, -2, 3.0f), 100);
  // The factor applies once per layer: at 2.0 it is one half, so two layers leave 100 * 0.5 * 0.5
  // = 25. Zero or fewer layers change nothing, and a result beyond int32 stops at the maximum.
  EXPECT_EQ(MaterialFalloff(100, 2, 2.0f), 25);
  EXPECT_EQ(MaterialFalloff(100, 1, 1.0f), 25);
  EXPECT_EQ(MaterialFalloff(std::numeric_limits<int32_t>::max(), 1, 1000.0f), std::numeric_limits<int32_t>::max());
}

TEST_F(DamageFormulasTest, TheRandomRollStaysInItsRangeAndReachesBothEnds) {
  int lowest = 100;
  int highest = -100;
  for (int i = 0; i < 10000; ++i) {
    // Base 10 plus 2 gives the top, 12, and the spread of -3 reaches down to 9, both ends
    // included. With four possible values, 10000 rolls will practically never miss an end.
    const int32_t value = RandomInRange(SDamageRange{10, -3}, 2);
    ASSERT_GE(value, 9);
    ASSERT_LE(value, 12);
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  }
  EXPECT_EQ(lowest, 9);
  EXPECT_EQ(highest, 12);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(RandomInRange(SDamageRange{10, 0}, 0), 10);
  SDamageRange range{3, 4};
  ClearRange(&range);
  EXPECT_EQ(range.m_nBase, 0);
  EXPECT_EQ(range.m_nSpread, 0);
}

TEST_F(DamageFormulasTest, TheRollOfAHugeSpreadNeitherOverflowsNorLeavesItsRange) {
  const int32_t kMax = std::numeric_limits<int32_t>::max();
  // The draws are used up in order, one for each roll of the wide range below, so these calls must
  // not be reordered.
  CListRandom draws({0, 2147483646, 2147483647, 1073741824});
  const SDamageRange wide{0, kMax};
  EXPECT_EQ(RandomInRange(wide, 0), 0);
  EXPECT_EQ(RandomInRange(wide, 0), kMax - 1);
  EXPECT_EQ(RandomInRange(wide, 0), 0);  // past the top: the bottom
  EXPECT_EQ(RandomInRange(wide, 0), 1073741824);
  // Base and addend are both the int32 maximum. Their sum has to stop there instead of wrapping to
  // a negative amount.
  EXPECT_EQ(RandomInRange(SDamageRange{kMax, 0}, kMax), kMax);
}

}  // namespace
