#include "ai/room/CPlayerLifeServices.h"

#include <gtest/gtest.h>

#include "Actor/src/damage/SDamagePara.h"
#include "Actor/support/LivingTestObjects.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "ai/room/CNetRoomManager.h"
#include "ai/rules/CCompetitionRulesBase.h"
#include "ai/rules/CompetitionTypes.h"

namespace {

// A kill reaches the room's feed and stays there a while; assists follow
// it. Without a room, or without rules, nothing is taken.
TEST(PlayerLifeServicesTest, KillNoticesGoToTheRoomsFeed) {
  CNetRoomManager room;
  CPlayerLifeServices life(&room);
  SPlayerKillReport kill;
  kill.m_nKillerId = 7;
  kill.m_nVictimId = 8;
  kill.m_nWeaponId = 10002;
  kill.m_nKillIcon = 3;
  ASSERT_TRUE(life.AddKillNotice(kill));
  SPlayerKillReport assist;
  assist.m_nKind = 1;
  assist.m_nKillerId = 9;
  assist.m_nVictimId = 8;
  ASSERT_TRUE(life.AddKillNotice(assist));
  room.RoomBattleUpdate(1.0f, 1.0f);
  ASSERT_EQ(room.GetKillNotices().size(), 2u);
  EXPECT_EQ(room.GetKillNotices()[0].m_nKind, 1);
  EXPECT_EQ(room.GetKillNotices()[1].m_nKillerId, 7);
  EXPECT_EQ(room.GetKillNotices()[1].m_nWeaponId, 10002);
  EXPECT_EQ(room.GetKillNotices()[1].m_nKillIcon, 3);
  room.RoomBattleUpdate(10.0f, 10.0f);
  EXPECT_EQ(room.GetKillNotices().size(), 1u) << "one leaves per frame";
  room.RoomBattleUpdate(10.0f, 10.0f);
  EXPECT_TRUE(room.GetKillNotices().empty());

  CPlayerLifeServices alone(nullptr);
  EXPECT_FALSE(alone.AddKillNotice(kill));
  EXPECT_FALSE(alone.OnPlayerKilled(nullptr, SDamagePara()));
  EXPECT_FALSE(life.OnPlayerKilled(nullptr, SDamagePara()));
}

// A kill is credited to its killer while the match runs; once the rules
// have ended it counts nothing, as the scores do.
using PlayerLifeKillsTest = LivingTest;

TEST_F(PlayerLifeKillsTest, KillsStandOnceTheMatchHasEnded) {
  Quietly([&] { ASSERT_EQ(m_system->CreateGameState(), 1); });
  CNetRoomManager room;
  CPlayerLifeServices life(&room);
  Quietly([&] { room.CreateCompetitionRulesOfMode(kModeTDM); });
  ASSERT_NE(room.GetCompetitionRules(), nullptr);
  CActorPlayer killer;
  killer.GetKillCounter().SetOwner(&killer);
  const float head[3] = {0.0f, 90.0f, 0.0f};
  room.GetCompetitionRules()->SetState(kCompetitionPlaying, true);
  life.CreditKill(&killer, head, false, SDamagePara(), 77);
  EXPECT_EQ(killer.GetStatistics().m_nKills, 1);
  room.GetCompetitionRules()->SetState(kCompetitionEnd, true);
  life.CreditKill(&killer, head, false, SDamagePara(), 78);
  EXPECT_EQ(killer.GetStatistics().m_nKills, 1);
}

}  // namespace
