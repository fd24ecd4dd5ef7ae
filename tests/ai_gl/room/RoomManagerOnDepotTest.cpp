// The room and host manager over the depot battle's real fighters: the
// host player by net id, kill notices named from the fighters, the rules
// factory, the VIP choice of the host, and what the rules and the level
// scripts reach through the rules host and the battle's neighbours.
#include <gtest/gtest.h>

#include <string>

#include "GameSystem/src/player/CPlayerManager.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/saves/CSaveFileSystem.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem_gl/system/DepotBattleTest.h"
#include "ai/player/CAIActorPlayer.h"
#include "ai/room/CBattleCompetitionHost.h"
#include "ai/rules/CCompetitionRulesBase.h"
#include "ai/rules/CompetitionTypes.h"

namespace {

constexpr int32_t kRoomBotSeat = 60;
constexpr int64_t kRoomBotUid = 6060;

class RoomManagerOnDepotTest : public DepotBattleTest {
 protected:
  RoomManagerOnDepotTest() : DepotBattleTest(64, 48) {}
  void SetUp() override {
    DepotBattleTest::SetUp();
    if (HasFatalFailure()) return;
    m_pFighter = CActorPlayer::GetLocalPlayer();
    ASSERT_NE(m_pFighter, nullptr);
  }

  CAIActorPlayer* Bot(int index, int32_t team) {
    CAIActorPlayer* bot =
        m_neighbours.CreateAIPlayer(kRoomBotSeat + index, InitAhead(kRoomBotUid + index, 6.0f + index));
    if (bot != nullptr) bot->SetTeam(team);
    return bot;
  }

  CActorPlayer* m_pFighter = nullptr;
};

TEST_F(RoomManagerOnDepotTest, TheHostPlayerIsTheLocalPlayerByNetId) {
  EXPECT_EQ(m_room.GetHostNetId(), m_pFighter->GetObjectId());
  EXPECT_NE(m_room.GetHostNetId(), static_cast<int32_t>(GetLocalPSID())) << "a net id, not the session id";
  EXPECT_EQ(m_room.GetPlayerSeat(m_pFighter->GetObjectId()), 0);
}

TEST_F(RoomManagerOnDepotTest, AKillNoticeNamesBothFightersWithTitleAndTeam) {
  CAIActorPlayer* bot = Bot(0, 1);
  ASSERT_NE(bot, nullptr);
  SKillNotice notice;
  notice.SetKiller(bot->GetObjectId());
  notice.SetVictim(m_pFighter->GetObjectId());
  const std::string killer = bot->GetTitle() + " " + bot->GetNickname();
  const std::string victim = m_pFighter->GetTitle() + " " + m_pFighter->GetNickname();
  EXPECT_EQ(std::string(notice.m_szKillerName), killer);
  EXPECT_EQ(std::string(notice.m_szVictimName), victim);
  EXPECT_EQ(std::u32string(notice.m_wszKillerName), std::u32string(killer.begin(), killer.end()));
  EXPECT_EQ(notice.m_nKillerTeam, 1);
  EXPECT_EQ(notice.m_nVictimTeam, m_pFighter->GetTeam());
  EXPECT_EQ(notice.m_nKillerId, bot->GetObjectId());
}

TEST_F(RoomManagerOnDepotTest, TheFactoryDropsTheOldRulesAndKeepsNoneForModesWithout) {
  ASSERT_EQ(m_room.CreateCompetitionRulesOfMode(kModeTDM), 0);
  ASSERT_NE(m_room.GetCompetitionRules(), nullptr);
  EXPECT_EQ(m_room.GetCompetitionRules()->GetType(), kModeTDM);
  ASSERT_EQ(m_room.CreateCompetitionRulesOfMode(kModeDM), 0);
  EXPECT_EQ(m_room.GetCompetitionRules()->GetType(), kModeDM);
  EXPECT_EQ(m_room.CreateCompetitionRulesOfMode(6), 1);
  EXPECT_EQ(m_room.GetCompetitionRules(), nullptr) << "the deathmatch rules went first";
  ASSERT_EQ(m_room.CreateCompetitionRulesOfMode(kModeDM), 0);
  EXPECT_EQ(m_room.CreateCompetitionRulesOfMode(13), static_cast<int32_t>(0x80004005u));
  EXPECT_EQ(m_room.GetCompetitionRules(), nullptr);
}

TEST_F(RoomManagerOnDepotTest, TheHostChoosesAVIPAmongTheTeamsHumanPlayers) {
  m_pFighter->SetTeam(1);
  CAIActorPlayer* excluded = Bot(0, 1);
  CAIActorPlayer* marked = Bot(1, 1);
  CAIActorPlayer* other = Bot(2, 2);
  ASSERT_TRUE(excluded != nullptr && marked != nullptr && other != nullptr);
  // Without VIP rules nobody is chosen.
  EXPECT_EQ(m_room.SelectVIP(1, -1), nullptr);
  // The room records the second bot as an AI player.
  SPlayerRoomAttrib record;
  record.m_nPSID = 900;
  record.SetUid(static_cast<uint64_t>(kRoomBotUid + 1));
  record.SetAIKind(true, false);
  m_room.SetAIRoomPlayer(record);
  ASSERT_EQ(m_room.CreateCompetitionRulesOfMode(kModeVIP), 0);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(m_room.SelectVIP(1, excluded->GetObjectId()), m_pFighter) << "never the excluded one nor the AI one";
  }
  EXPECT_NE(m_pFighter->IsVIP(), 0);
  EXPECT_EQ(m_room.SelectVIP(1, m_pFighter->GetObjectId()), excluded);
  EXPECT_EQ(m_room.SelectVIP(3, -1), nullptr) << "a team without players";
}

// The rules' grey screen is the game system's: it eases there over the
// time asked.
TEST_F(RoomManagerOnDepotTest, TheRulesGreyScreenEasesTheGameSystemsOwn) {
  // The count-down clears it on entry.
  const CCompetitionRulesBase* rules = m_room.GetCompetitionRules();
  ASSERT_NE(rules, nullptr);
  for (int i = 0; i < 600 && rules->GetState() != kCompetitionPlaying; ++i) Frames(1);
  ASSERT_EQ(rules->GetState(), kCompetitionPlaying);
  CBattleCompetitionHost host(&m_room);
  host.EaseGreyScreen(1.0f, 0.2f);
  Frames(12);
  EXPECT_NEAR(m_battle->System().GetRageEffectLevel(), 1.0f, 1e-3f);
  host.EaseGreyScreen(0.0f, 0.0006f);
  Frames(1);
  EXPECT_NEAR(m_battle->System().GetRageEffectLevel(), 0.0f, 1e-3f);
}

// A round after the first puts the fighter and every bot back alive at a
// revive point, which is no revive of theirs; the report kills the bots.
TEST_F(RoomManagerOnDepotTest, ANewRoundRevivesTheFighterAndTheBotsAndTheReportKillsTheBots) {
  CAIActorPlayer* bot = Bot(0, 2);
  ASSERT_NE(bot, nullptr);
  m_pFighter->Suicide(1);
  bot->Suicide(1);
  Frames(2);
  ASSERT_TRUE(m_pFighter->IsDead() && bot->IsDead());
  const int32_t revives = m_pFighter->GetStatistics().m_nRevives;
  CBattleCompetitionHost host(&m_room);
  host.ReviveLocalPlayerAtPoint();
  host.ReviveAIPlayersAtPoints();
  EXPECT_FALSE(m_pFighter->IsDead());
  EXPECT_FALSE(bot->IsDead());
  EXPECT_EQ(m_pFighter->GetStatistics().m_nRevives, revives);
  host.OnMatchReport(5);
  EXPECT_TRUE(bot->IsDead());
  EXPECT_FALSE(m_pFighter->IsDead());
}

// Only a won offline level is recorded as passed, and the passed-levels
// file is written with it.
TEST_F(RoomManagerOnDepotTest, AWonOfflineLevelIsSavedAsPassed) {
  CGameSystem& system = m_battle->System();
  CSaveFileSystem* saves = system.GetSaveFileSystem();
  const CCompetitionRulesBase* rules = m_room.GetCompetitionRules();
  ASSERT_TRUE(saves != nullptr && rules != nullptr);
  const int32_t level = rules->GetLevelInfoDesc().m_nLevelId;
  ASSERT_GT(level, 0);
  CBattleCompetitionHost host(&m_room);
  const struct {
    int32_t mode;
    int32_t code;
    bool passed;
  } cases[] = {{CGameSystem::kModeCampaign, kResultMet, false}, {0, 5, false}, {0, kResultMet, true}};
  for (const auto& c : cases) {
    system.SetGameMode(c.mode);
    host.OnMatchReport(c.code);
    EXPECT_EQ(saves->IsLevelPassed(level) != 0, c.passed) << c.mode << " " << c.code;
    EXPECT_EQ(saves->CheckFileExist(saves->GetFileName(CSaveFileSystem::kTypePassLevel)) != 0, c.passed);
  }
}

// The level scripts compare the rules' round time, kills and result.
TEST_F(RoomManagerOnDepotTest, TheLevelScriptsReadTheRulesTimeKillsAndResult) {
  CCompetitionRulesBase* rules = m_room.GetCompetitionRules();
  ASSERT_NE(rules, nullptr);
  rules->SetRoundTime(12.5f);
  rules->AddMonsterKill(5);
  rules->AddMonsterKill(6);
  rules->SetResultCode(4);
  EXPECT_FLOAT_EQ(m_neighbours.GetRulesTime(), 12.5f);
  EXPECT_EQ(m_neighbours.GetRulesTotalKills(), 2);
  EXPECT_EQ(m_neighbours.GetRulesResult(), 4);
}

}  // namespace
