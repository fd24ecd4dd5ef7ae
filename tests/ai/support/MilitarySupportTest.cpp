#include <gtest/gtest.h>

#include <cmath>

#include "GameSystem/src/player/CPlayerManager.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/remote/PlayerMessages.h"
#include "ai/room/CBattleNeighbours.h"
#include "ai/room/CNetRoomManager.h"
#include "ai/support/RecordingSupportHost.h"

namespace {

constexpr int64_t kMe = 1;
constexpr int64_t kEnemy = 2;
constexpr int32_t kMyId = 0x1000000;
constexpr int32_t kEnemyId = 0x1000001;
constexpr int32_t kEnemyDevice = 77;

// Right after a reset every type is ready but holds nothing.
TEST_F(SupportFixture, AFreshManagerIsReadyButHoldsNothing) {
  CMilitarySupportMng* mng = AddManagedPlayer(kMe, kMyId, 2, true);
  ASSERT_NE(mng, nullptr);
  EXPECT_EQ(m_pSystem->AddPlayer(kMe), 1);
  EXPECT_EQ(m_pSystem->AddPlayer(99), CMilitarySupportMng::kFail);
  for (int type = 0; type < 4; ++type) {
    EXPECT_EQ(mng->GetComboCount(type), 0);
    EXPECT_FLOAT_EQ(mng->GetComboCooldown(type), -1.0f);
    EXPECT_FLOAT_EQ(mng->GetComboCooldownRatio(type), 1.001f);
    EXPECT_FLOAT_EQ(mng->GetUAVCooldownRatio(type), 0.0f);
    EXPECT_EQ(mng->GetState(type), kSupportInvalid);
  }
  EXPECT_FLOAT_EQ(mng->GetComboCooldownRatio(4), 1.001f);
  EXPECT_FLOAT_EQ(mng->GetComboCooldown(4), 0.001f);
  EXPECT_EQ(mng->CallComboStrike(0), CMilitarySupportMng::kFail);
  EXPECT_EQ(m_pSystem->GetLocalPlayerMng(), mng);
}

// One strike per reached threshold per open streak: kill reports within a
// streak award each type once; a restart report closes it.
TEST_F(SupportFixture, EachThresholdAwardsOneStrikePerOpenStreak) {
  g_FormulaConstants.n_ComboStrike_Kills_SatelliteScan = 3;
  g_FormulaConstants.n_ComboStrike_Kills_KineticStrike = 5;
  g_FormulaConstants.n_ComboStrike_Kills_AirStrike = 7;
  g_FormulaConstants.n_ComboStrike_Kills_CarpetBombing = 9;
  CMilitarySupportMng* mng = AddManagedPlayer(kMe, kMyId, 2, true);
  struct SStep {
    int kills;
    bool restart;
    bool awarded;
    int counts[4];
  };
  const SStep steps[] = {
      {2, false, false, {0, 0, 0, 0}},  // opens the streak, reaches nothing
      {5, false, true, {1, 1, 0, 0}},   // two thresholds at once
      {6, false, false, {1, 1, 0, 0}},  // nothing new
      {5, false, false, {1, 1, 0, 0}},  // the same thresholds again
      {9, true, true, {1, 1, 1, 1}},    // closes, still counts this report
      {3, false, true, {2, 1, 1, 1}},   // a new streak
  };
  for (const SStep& step : steps) {
    SCOPED_TRACE(step.kills);
    EXPECT_EQ(mng->UpdateComboCounts(step.kills, step.restart), step.awarded);
    for (int type = 0; type < 4; ++type) EXPECT_EQ(mng->GetComboCount(type), step.counts[type]) << type;
  }
}

// A scan while the first one's keep timer runs is refused, spending nothing;
// an accepted one plays the accept sound, tells the others and shows the
// enemies.
TEST_F(SupportFixture, ASecondScanIsRefusedAndSpendsNothing) {
  g_FormulaConstants.f_ComboStrike_Keeping_SatelliteScan = 20.0f;
  g_FormulaConstants.f_ComboStrike_Cooldown_SatelliteScan = 5.0f;
  CMilitarySupportMng* mng = AddManagedPlayer(kMe, kMyId, 2, true);
  mng->SetComboCount(kSatelliteScan, 2);
  EXPECT_EQ(mng->CallComboStrike(kSatelliteScan), 0);
  EXPECT_EQ(mng->GetComboCount(kSatelliteScan), 1);
  EXPECT_FLOAT_EQ(mng->GetComboCooldown(kSatelliteScan), 5.0f);
  EXPECT_EQ(m_Host.m_nReveals, 1);
  EXPECT_EQ(CountSent(CMilitarySupportSystem::kMsgSatelliteScan), 1u);
  EXPECT_EQ(CountSent(CMilitarySupportSystem::kMsgStrikeNotice), 1u);
  // The others' remote players read the scan with the caller's camp.
  for (const auto& sent : m_Host.m_Sent) {
    if (sent.m_nId != CMilitarySupportSystem::kMsgSatelliteScan) continue;
    SPlayerMessage scan;
    ASSERT_TRUE(ReadPlayerMessage(sent.m_nId, sent.m_Body.data(), static_cast<uint32_t>(sent.m_Body.size()), 1.0f,
                                  nullptr, &scan));
    EXPECT_EQ(scan.m_nArgument, 2);
  }
  EXPECT_EQ(m_Host.m_Sounds, (std::vector<std::string>{"p_satellite_scan.ogg", "w_com_aim.ogg"}));
  Run(0.1f, 1);
  EXPECT_TRUE(mng->IsScanActive());

  mng->SetUAVCooldown(0, -1.0f);
  Run(5.0f, 1);  // the strike cooldown has run out, the scan keeps
  m_Host.m_Sounds.clear();
  EXPECT_EQ(mng->CallComboStrike(kSatelliteScan), CMilitarySupportMng::kFail);
  EXPECT_EQ(mng->GetComboCount(kSatelliteScan), 1);
  EXPECT_LE(mng->GetComboCooldown(kSatelliteScan), 0.001f);
  EXPECT_TRUE(m_Host.m_Sounds.empty());
  EXPECT_EQ(m_Host.m_nReveals, 1);
}

// Refusals print their warning and spend nothing.
TEST_F(SupportFixture, RefusedCallsPrintTheirWarning) {
  CMilitarySupportMng* mng = AddManagedPlayer(kMe, kMyId, 2, true);
  struct SCase {
    const char* name;
    bool inBattle;
    int type;
    int count;
    float cooldown;
    const char* warning;
  };
  const SCase cases[] = {
      {"outside", false, 1, 1, -1.0f, "Warning: CMilitarySupportMng::CallComboStrike(eCSType=1) Is NOT in Battle !\n"},
      {"type", true, 4, 1, -1.0f, "Warning: CMilitarySupportMng::CallComboStrike() eCSType=4 Invalid!\n"},
      {"count", true, 1, 0, -1.0f, "Warning: CMilitarySupportMng::CallComboStrike(eCSType=1) have not eough num(=0)!\n"},
      {"cooldown", true, 1, 1, 0.5f, nullptr},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    m_Host.m_bInBattle = c.inBattle;
    m_Host.m_Lines.clear();
    mng->SetComboCount(1, c.count);
    if (c.cooldown > 0.0f) {
      mng->SetComboCount(1, 2);
      ASSERT_EQ(mng->CallComboStrike(1), 0);
    }
    m_Host.m_Lines.clear();
    m_Host.m_Sounds.clear();
    const int before = mng->GetComboCount(1);
    EXPECT_EQ(mng->CallComboStrike(c.type), CMilitarySupportMng::kFail);
    EXPECT_EQ(mng->GetComboCount(1), before);
    ASSERT_EQ(m_Host.m_Lines.size(), 1u);
    if (c.warning != nullptr) {
      EXPECT_EQ(m_Host.m_Lines[0], c.warning);
    } else {
      EXPECT_NE(m_Host.m_Lines[0].find("Is IN COOLDOWN!"), std::string::npos);
    }
    EXPECT_TRUE(m_Host.m_Sounds.empty());
  }
}

// Carpet bombing with keeping 10 and intervals of 1 to 2 seconds: a bomb when
// Doing begins, then one every 1.00 to 2.00 s until the keep runs out; each
// goes to the other devices (110) as the owner is this device's player.
TEST_F(SupportFixture, CarpetBombingDropsABombEveryOneToTwoSeconds) {
  g_FormulaConstants.f_ComboStrike_Keeping_CarpetBombing = 10.0f;
  g_FormulaConstants.f_ComboStrike_Delay_CarpetBombing = 1.0f;
  g_FormulaConstants.f_ComboStrike_CarpetBombing_IntervalRandMinTime = 2.0f;
  g_FormulaConstants.f_ComboStrike_CarpetBombing_IntervalRandMaxTime = 1.0f;
  m_Host.m_fLead = 0.5f;
  // Draws for intervals 1.00, 2.00 (the top of the range), 1.50, 1.00 (a
  // draw past the top), then 1.00.
  m_Host.m_Draws = {0, 2147483646, 1073741823, 2147483647};
  CMilitarySupportMng* mng = AddManagedPlayer(kMe, kMyId, 2, true);
  mng->SetComboCount(kCarpetBombing, 1);
  ASSERT_EQ(mng->CallComboStrike(kCarpetBombing), 0);
  EXPECT_EQ(mng->GetState(kCarpetBombing), kSupportStart);
  Run(0.01f, 1600);
  EXPECT_EQ(mng->GetState(kCarpetBombing), kSupportInvalid);
  ASSERT_GE(m_Host.m_Blasts.size(), 6u);
  // Start 0.5 s and Delay 1 s, each ended by the update after it ran out.
  EXPECT_NEAR(m_Host.m_BlastTimes[0], 1.53f, 0.021f);
  const float expected[] = {1.0f, 2.0f, 1.5f, 1.0f, 1.0f};
  for (size_t i = 1; i < m_Host.m_Blasts.size(); ++i) {
    const float gap = m_Host.m_BlastTimes[i] - m_Host.m_BlastTimes[i - 1];
    EXPECT_GE(gap, 1.0f - 0.005f) << i;
    EXPECT_LE(gap, 2.0f + 0.015f) << i;
    if (i <= 5) {
      EXPECT_NEAR(gap, expected[i - 1], 0.015f) << i;
    }
  }
  EXPECT_LE(m_Host.m_BlastTimes.back(), m_Host.m_BlastTimes[0] + 10.0f);
  const SBlastPara& bomb = m_Host.m_Blasts[0];
  EXPECT_EQ(bomb.m_nWeaponID, CMilitarySupportMng::kItemCarpetBombing);
  EXPECT_EQ(bomb.m_nSourceKind, 8);
  EXPECT_EQ(bomb.m_nEffectType, CMilitarySupportMng::kEffectCarpetBomb);
  EXPECT_EQ(bomb.m_nOwnerID, kMyId);
  EXPECT_EQ(bomb.m_nCamp, 2);
  EXPECT_FLOAT_EQ(bomb.m_vPos[0], 3.0f);  // a random waypoint (kind 3)
  EXPECT_EQ(CountSent(110), m_Host.m_Blasts.size());
}

// A kinetic strike marks its point when Delay begins (113 to the others)
// and blasts it when Doing begins; a bot's blasts stay on this device.
TEST_F(SupportFixture, AKineticStrikeMarksThenBlastsItsPoint) {
  g_FormulaConstants.f_ComboStrike_Delay_KineticStrike = 1.0f;
  m_Host.AddPlayer(kMe, kMyId, 2, true);
  CMilitarySupportMng* bot = AddManagedPlayer(5, 0x3000000, 2, false);
  m_Host.m_Players[5].m_bBot = true;
  EXPECT_EQ(m_pSystem->FindBotMng(), bot);
  bot->SetComboCount(kKineticStrike, 1);
  ASSERT_EQ(bot->CallComboStrike(kKineticStrike), 0);
  Run(0.1f, 7);
  EXPECT_EQ(bot->GetState(kKineticStrike), kSupportDelay);
  EXPECT_EQ(m_Host.m_Effects, (std::vector<std::string>{"23 1"}));
  EXPECT_EQ(CountSent(CMilitarySupportSystem::kMsgStrikeMark), 0u);  // not my record
  Run(0.1f, 12);
  ASSERT_EQ(m_Host.m_Blasts.size(), 1u);
  EXPECT_EQ(m_Host.m_Blasts[0].m_nWeaponID, CMilitarySupportMng::kItemKineticStrike);
  EXPECT_EQ(m_Host.m_Blasts[0].m_nEffectType, -1);
  EXPECT_FLOAT_EQ(m_Host.m_Blasts[0].m_vPos[0], 1.0f);
  EXPECT_EQ(CountSent(110), 0u);
  // The bot's strike is announced in the name of this device's player.
  ASSERT_EQ(CountSent(CMilitarySupportSystem::kMsgStrikeNotice), 1u);
  int32_t id = 0;
  uint8_t type = 0;
  uint32_t sound = 1;
  const auto& notice = m_Host.m_Sent[0].m_Body;
  ASSERT_TRUE(ReadStrikeNoticeBody(notice.data(), static_cast<uint32_t>(notice.size()), &id, &type, &sound));
  EXPECT_EQ(id, kMyId);
  EXPECT_EQ(type, kKineticStrike);
  EXPECT_EQ(sound, 0u);
}

// Notices (111) only name the sender's own player; marks (113) only follow
// such a notice of a strike that marks; neither starts anything here.
TEST_F(SupportFixture, StrikeMessagesComeOnlyFromTheOwnersDevice) {
  CMilitarySupportMng* mine = AddManagedPlayer(kMe, kMyId, 2, true);
  m_Host.AddPlayer(kEnemy, kEnemyId, 1, false);
  m_Host.m_SenderPlayers[kEnemyDevice] = kEnemy;
  const float point[3] = {4.0f, 5.0f, 6.0f};
  const auto mark = WriteStrikeMarkBody(CMilitarySupportMng::kEffectAirMark, point);
  auto receiveMark = [&](int32_t sender, const std::vector<uint8_t>& body) {
    return m_pSystem->OnStrikeMark(sender, body.data(), static_cast<uint32_t>(body.size()));
  };
  auto receiveNotice = [&](int32_t sender, const std::vector<uint8_t>& body) {
    return m_pSystem->OnStrikeNotice(sender, body.data(), static_cast<uint32_t>(body.size()));
  };
  EXPECT_EQ(receiveMark(kEnemyDevice, mark), 0);  // no notice yet
  EXPECT_EQ(receiveNotice(kEnemyDevice, WriteStrikeNoticeBody(kMyId, kAirStrike, 0)), 0);  // not its player
  EXPECT_EQ(receiveNotice(12, WriteStrikeNoticeBody(kEnemyId, kAirStrike, 0)), 0);         // another device
  EXPECT_EQ(receiveNotice(kEnemyDevice, WriteStrikeNoticeBody(kEnemyId, 4, 0)), 0);        // no such type
  auto shortBody = WriteStrikeNoticeBody(kEnemyId, kAirStrike, 0);
  shortBody.pop_back();
  EXPECT_EQ(receiveNotice(kEnemyDevice, shortBody), 0);
  EXPECT_TRUE(m_Host.m_Sounds.empty());

  EXPECT_EQ(receiveNotice(kEnemyDevice, WriteStrikeNoticeBody(kEnemyId, kAirStrike, 0)), 1);
  EXPECT_EQ(m_Host.m_Sounds, (std::vector<std::string>{"m_com_incoming.ogg", "p_f18_pass.ogg"}));
  EXPECT_EQ(m_Host.m_Notices, (std::vector<std::string>{"39018  nick2"}));
  EXPECT_EQ(receiveMark(12, mark), 0);  // another device owes no mark
  EXPECT_EQ(receiveMark(kEnemyDevice, WriteStrikeMarkBody(CMilitarySupportMng::kEffectKineticMark, point)), 0);
  EXPECT_EQ(receiveMark(kEnemyDevice, mark), 1);
  EXPECT_EQ(m_Host.m_Effects, (std::vector<std::string>{"20 4"}));
  EXPECT_EQ(receiveMark(kEnemyDevice, mark), 0);  // one mark per notice
  const float bad[3] = {4.0f, std::nanf(""), 6.0f};
  m_Host.m_Notices.clear();
  ASSERT_EQ(receiveNotice(kEnemyDevice, WriteStrikeNoticeBody(kEnemyId, kAirStrike, 0)), 1);
  EXPECT_EQ(receiveMark(kEnemyDevice, WriteStrikeMarkBody(CMilitarySupportMng::kEffectAirMark, bad)), 0);
  for (int type = 0; type < 4; ++type) EXPECT_EQ(mine->GetState(type), kSupportInvalid);
  EXPECT_TRUE(m_Host.m_Blasts.empty());
}

// The room hands received notices and marks to the supports.
TEST_F(SupportFixture, TheRoomHandsStrikeMessagesToTheSupports) {
  AddManagedPlayer(kMe, kMyId, 2, true);
  m_Host.AddPlayer(kEnemy, kEnemyId, 1, false);
  m_Host.m_SenderPlayers[kEnemyDevice] = kEnemy;
  CNetRoomManager room;
  const auto notice = WriteStrikeNoticeBody(kEnemyId, kKineticStrike, 0);
  const float point[3] = {1.0f, 2.0f, 3.0f};
  const auto mark = WriteStrikeMarkBody(CMilitarySupportMng::kEffectKineticMark, point);
  EXPECT_EQ(room.OnGameMessage(kEnemyDevice, 111, notice.data(), static_cast<uint32_t>(notice.size())), 0)
      << "no battle players";
  CPlayerManager players;
  EXPECT_EQ(room.OnGameMessage(kEnemyDevice, 113, mark.data(), static_cast<uint32_t>(mark.size())), 0);
  EXPECT_EQ(room.OnGameMessage(kEnemyDevice, 111, notice.data(), static_cast<uint32_t>(notice.size())), 1);
  EXPECT_EQ(room.OnGameMessage(kEnemyDevice, 113, mark.data(), static_cast<uint32_t>(mark.size())), 1);
  EXPECT_EQ(m_Host.m_Sounds, (std::vector<std::string>{"m_com_incoming.ogg"}));
}

// The notice shows the owner's names cut to the room's 260-byte fields.
TEST_F(SupportFixture, OwnerNamesInNoticesAreBounded) {
  AddManagedPlayer(kMe, kMyId, 2, true);
  SSupportPlayer& enemy = m_Host.AddPlayer(kEnemy, kEnemyId, 1, false);
  enemy.m_sNickname = std::string(400, 'n');
  enemy.m_sTitle = std::string(258, 't') + "\xC3\xA9\xC3\xA9";  // two-byte letters across the cut
  m_Host.m_SenderPlayers[kEnemyDevice] = kEnemy;
  const auto body = WriteStrikeNoticeBody(kEnemyId, kCarpetBombing, 0);
  ASSERT_EQ(m_pSystem->OnStrikeNotice(kEnemyDevice, body.data(), static_cast<uint32_t>(body.size())), 1);
  ASSERT_EQ(m_Host.m_Notices.size(), 1u);
  EXPECT_EQ(m_Host.m_Notices[0], "39019 " + std::string(258, 't') + " " + std::string(259, 'n'));
}

// A UAV call makes its accept sound only once every check passed; a UAV of
// that type still alive refuses it without spending one or a cooldown.
TEST_F(SupportFixture, AUAVCallSoundsOnlyWhenAccepted) {
  g_FormulaConstants.f_CallUAV_Cooldown_UBLV = 15.0f;
  CMilitarySupportMng* mng = AddManagedPlayer(kMe, kMyId, 2, true);
  GiveUAVs(kMe, 0, 2);
  EXPECT_EQ(mng->GetUAVCount(0), 2);
  m_Host.m_LivingUAVs[{0, kMyId}] = 1;
  EXPECT_EQ(mng->CallUAV(0), CMilitarySupportMng::kFail);
  EXPECT_TRUE(m_Host.m_Sounds.empty());
  EXPECT_EQ(mng->GetUAVCount(0), 2);
  EXPECT_FLOAT_EQ(mng->GetUAVCooldown(0), -1.0f);

  m_Host.m_LivingUAVs.clear();
  EXPECT_EQ(mng->CallUAV(0), 0);
  EXPECT_EQ(m_Host.m_Sounds, (std::vector<std::string>{"w_com_aim.ogg"}));
  EXPECT_EQ(m_Host.m_Launched, (std::vector<int>{0}));
  EXPECT_EQ(mng->GetUAVCount(0), 1);
  EXPECT_FLOAT_EQ(mng->GetUAVCooldown(0), 15.0f);
  EXPECT_EQ(mng->CallUAV(0), CMilitarySupportMng::kFail);  // cooling down
  EXPECT_EQ(mng->CallUAV(1), CMilitarySupportMng::kFail);  // none of that type
  EXPECT_EQ(m_Host.m_Sounds.size(), 1u);
  m_Host.m_Records[kMe].m_Units[0].m_Building.Set(3);
  EXPECT_EQ(mng->GetUAVBuildingCount(0), 3);
  m_pSystem->DetachAll();
  EXPECT_EQ(mng->GetUAVBuildingCount(0), 0);
  EXPECT_EQ(mng->GetUAVCount(0), 0);
  EXPECT_FLOAT_EQ(mng->GetUAVCooldownFactor(), 1.0f);
}

// The battle hands a fighter's combos to its manager, detaches the
// managers between battles, and starts a strike unchecked only for the
// debug console's commands.
TEST_F(SupportFixture, TheBattleReachesTheFightersManager) {
  g_FormulaConstants.n_ComboStrike_Kills_SatelliteScan = 3;
  CMilitarySupportMng* mng = AddManagedPlayer(0, kMyId, 2, true);  // an unbuilt fighter's uid
  CBattleNeighbours neighbours(nullptr);
  CActorPlayer fighter;
  EXPECT_FALSE(neighbours.NotifySupportCombo(&fighter, 2, false));
  EXPECT_TRUE(neighbours.NotifySupportCombo(&fighter, 3, false));
  EXPECT_EQ(mng->GetComboCount(kSatelliteScan), 1);
  EXPECT_FALSE(neighbours.NotifySupportCombo(nullptr, 3, false));
  neighbours.StartMilitarySupport(&fighter, kKineticStrike);
#ifdef ZORVO_DEBUG_CONSOLE
  EXPECT_EQ(mng->GetState(kKineticStrike), kSupportStart);
#else
  EXPECT_EQ(mng->GetState(kKineticStrike), kSupportInvalid);
#endif
  neighbours.ResetMilitarySupportBattles();
  EXPECT_EQ(mng->GetRecord(), nullptr);
  EXPECT_EQ(mng->GetComboCount(kSatelliteScan), 0);
  neighbours.AddMilitarySupportPlayer(0);
  EXPECT_NE(mng->GetRecord(), nullptr);
  neighbours.ClearMilitarySupport();
  EXPECT_EQ(m_pSystem->GetCount(), 0u);
}

// Leaving a battle drops the records; the next build binds them again.
TEST_F(SupportFixture, ManagersOutliveBattlesWithoutTheirRecords) {
  CMilitarySupportMng* mng = AddManagedPlayer(kMe, kMyId, 2, true);
  mng->SetComboCount(2, 3);
  m_pSystem->DetachAll();
  EXPECT_EQ(mng->GetRecord(), nullptr);
  EXPECT_EQ(mng->GetComboCount(2), 0);
  EXPECT_EQ(m_pSystem->AddPlayer(kMe), 1);
  EXPECT_EQ(mng->GetRecord(), &m_Host.m_Records[kMe]);
  EXPECT_EQ(m_pSystem->GetMng(kMe), mng);
}

}  // namespace
