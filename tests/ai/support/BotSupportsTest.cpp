#include "ai/support/CBotSupports.h"

#include <gtest/gtest.h>

#include "ai/brain/CWarrior.h"
#include "ai/player/CAIActorPlayer.h"

#include "ai/support/RecordingSupportHost.h"

namespace {

constexpr int64_t kBot = 5;
constexpr int64_t kMate = 6;
constexpr int32_t kBotId = 0x1000005;

// A team mate still cooling its air strikes down keeps the bot from
// calling one; its brain's combat layer tries a kinetic strike next.
TEST_F(SupportFixture, ATeamMatesCooldownMakesTheBotTryTheNextStrike) {
  CMilitarySupportMng* bot = AddManagedPlayer(kBot, kBotId, 1, false);
  CMilitarySupportMng* mate = AddManagedPlayer(kMate, 0x1000006, 1, false);
  AddManagedPlayer(7, 0x1000007, 2, false)->SetComboCount(kKineticStrike, 1);
  m_Host.m_bHasLocal = false;
  CAIActorPlayer body;
  body.GetSupports().SetUid(kBot);
  CBotSupports& supports = body.GetSupports();
  bot->SetComboCount(kAirStrike, 1);
  bot->SetComboCount(kKineticStrike, 1);
  mate->SetComboCount(kAirStrike, 1);
  ASSERT_EQ(mate->CallComboStrike(kAirStrike), 0);
  EXPECT_TRUE(m_pSystem->IsComboCoolingInCamp(kAirStrike, 1));
  EXPECT_FALSE(m_pSystem->IsComboCoolingInCamp(kAirStrike, 2));
  EXPECT_FALSE(supports.ShouldCallComboStrike(kAirStrike));
  EXPECT_TRUE(supports.ShouldCallComboStrike(kKineticStrike));
  EXPECT_FALSE(supports.ShouldCallComboStrike(kCarpetBombing));
  EXPECT_EQ(CWarrior::UseBotSupports(&body), kKineticStrike);
  EXPECT_EQ(bot->GetComboCount(kKineticStrike), 0);
  EXPECT_EQ(bot->GetComboCount(kAirStrike), 1);
  // Now its own kinetic cooldown keeps it from another.
  bot->SetComboCount(kKineticStrike, 1);
  EXPECT_FALSE(supports.ShouldCallComboStrike(kKineticStrike));
  EXPECT_EQ(supports.GetComboStrikeCount(4), 0);
  CBotSupports unmanaged(m_pSystem, 99);
  EXPECT_EQ(unmanaged.CallComboStrike(1), CMilitarySupportMng::kFail);
}

// A bot holding two type-0 UAVs while one of its own lives calls none of
// that type; once it is gone it calls one (no accept sound), counts it and
// cools the type down.
TEST_F(SupportFixture, ABotWithALivingUAVCallsNoneOfThatType) {
  g_FormulaConstants.f_CallUAV_Cooldown_UBLV = 15.0f;
  CMilitarySupportMng* bot = AddManagedPlayer(kBot, kBotId, 1, false);
  GiveUAVs(kBot, 0, 2);
  CAIActorPlayer body;
  body.GetSupports().SetUid(kBot);
  CBotSupports& supports = body.GetSupports();
  supports.ReadUAVCounts(&m_Host.m_Records[kBot]);
  EXPECT_EQ(supports.GetUAVCount(0), 2);
  EXPECT_EQ(supports.GetUAVCount(1), 0);
  EXPECT_EQ(supports.GetUAVCount(7), 0);
  m_Host.m_LivingUAVs[{0, kBotId}] = 1;
  EXPECT_FALSE(supports.ShouldCallUAV(0));
  EXPECT_EQ(CWarrior::UseBotSupports(&body), -1);
  EXPECT_TRUE(m_Host.m_Launched.empty());

  m_Host.m_LivingUAVs.clear();
  EXPECT_EQ(CWarrior::UseBotSupports(&body), 4);
  EXPECT_EQ(m_Host.m_Launched, (std::vector<int>{0}));
  EXPECT_EQ(supports.GetUAVCount(0), 1);
  EXPECT_FLOAT_EQ(bot->GetUAVCooldown(0), 15.0f);
  EXPECT_TRUE(m_Host.m_Sounds.empty());
  EXPECT_FALSE(supports.ShouldCallUAV(0));  // cooling down
  EXPECT_EQ(supports.CallUAV(1), 1);
}

}  // namespace
