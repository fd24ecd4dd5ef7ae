/*
 * Checks the queries that say who is on whose side, who may hurt whom and which players a list
 * holds. The fixture installs the room and battle doubles and one red local player; each test adds
 * other objects and fills the battle's lists and owner maps directly. Camp relations depend on the
 * rules type, and damage routing and friendly fire depend on those relations together with the
 * room's friendly-fire switch. The rules type therefore has to be set before a query whose answer
 * rests on teams.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Actor/support/LivingTestObjects.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"

namespace {

// Both flags together: the victim is simulated elsewhere, so the hit is not applied here but
// passed on.
constexpr uint32_t kRouted = SDamagePara::kFlagNotHere | SDamagePara::kFlagForward;

class PlayerQueriesTest : public LivingTest {
 protected:
  void SetUp() override {
    LivingTest::SetUp();
    InstallAll();
    m_room.m_nLocalSeat = 0;
    // With this flag off the player lists come back empty, as the end of the list test shows.
    m_battle.m_bPlayerManager = true;
    m_local = Make(GAMEOBJ_TYPE_PLAYER, 100.0f, kCampRed);
    m_battle.m_pLocalPlayer = m_local;
  }
  CTestLiving* m_local = nullptr;
};

// Each pair is asked under team rules (101) and death match (100). Equal camps 1 and 1 are
// friends, 1, in teams but enemies, 2, in a death match. Camp 0 is hostile to camp 2 in either
// order, yet has relation 0 to itself.
TEST_F(PlayerQueriesTest, CampRelationsByRules) {
  const struct {
    int a, b, teamRules, deathMatch;
  } rows[] = {
      {1, 1, 1, 2}, {2, 2, 1, 2}, {1, 2, 2, 2}, {1, 3, 0, 0}, {0, 0, 0, 0},
      {0, 2, 2, 2}, {3, 1, 0, 0}, {2, 0, 2, 2}, {7, 1, 0, 0},
  };
  for (const auto& row : rows) {
    m_battle.m_nRulesType = 101;
    EXPECT_EQ(GetCampRelation(row.a, row.b), row.teamRules) << row.a << " " << row.b;
    m_battle.m_nRulesType = 100;
    EXPECT_EQ(GetCampRelation(row.a, row.b), row.deathMatch) << row.a << " " << row.b;
  }
  // Without a battle, two members of one camp still count as friends.
  g_GameNeighbours.battle = nullptr;
  EXPECT_EQ(GetCampRelation(1, 1), 1);
}

TEST_F(PlayerQueriesTest, RoutingByWhoSimulatesWhom) {
  m_battle.m_nRulesType = 101;
  CTestLiving* localMonster = Make(GAMEOBJ_TYPE_MONSTER, 100.0f, kCampEvil);
  CTestLiving* remoteMonster = Make(GAMEOBJ_TYPE_MONSTER, 100.0f, kCampEvil);
  // The second argument makes this brain a remote one, which is what separates this monster from
  // the local one above.
  remoteMonster->SetAI(new CRecordingBrain(&m_calls, true));
  CTestLiving* remotePlayer = Make(GAMEOBJ_TYPE_NET_PLAYER, 100.0f, kCampBlue);
  CTestLiving* mate = Make(GAMEOBJ_TYPE_NET_PLAYER, 100.0f, kCampRed);
  CTestLiving* task = Make(GAMEOBJ_TYPE_TASK, 100.0f, kCampBlue);
  CTestLiving* trap = Make(GAMEOBJ_TYPE_TRAP, 100.0f, kCampEvil);
  const struct {
    const char* name;
    CLivingObj* attacker;
    CLivingObj* victim;
    uint32_t flags;
    float scale;
  } rows[] = {
      {"a local monster on a remote player", localMonster, remotePlayer, kRouted, 1.0f},
      {"a remote attacker on anyone", remotePlayer, localMonster, SDamagePara::kFlagNotHere, 1.0f},
      {"a remote monster on the local player", remoteMonster, m_local, SDamagePara::kFlagNotHere, 1.0f},
      {"a trap counts as elsewhere", trap, m_local, SDamagePara::kFlagNotHere, 1.0f},
      {"the local player on a local monster", m_local, localMonster, 0, 1.0f},
      {"the local player on a task object", m_local, task, 0, 1.0f},
      {"the local player on a remote monster", m_local, remoteMonster, kRouted, 1.0f},
      {"red on red without friendly fire", m_local, mate, SDamagePara::kFlagNotHere, -1.0f},
  };
  for (const auto& row : rows) {
    SDamagePara record;
    // Starts with old bits set. The rows that expect no flags must end at exactly 0x1, so routing
    // has to clear the 0x48000 part while keeping the unrelated lowest bit.
    record.m_dwFlags = 0x48001;
    SetDamageRouting(&record, row.attacker, row.victim);
    EXPECT_EQ(record.m_dwFlags, 0x1u | row.flags) << row.name;
    EXPECT_EQ(record.m_fBeHitScale, row.scale) << row.name;
  }
  // The same pair of team mates now goes through: the scale stays 1 and, since the mate is a
  // remote player, the hit is forwarded.
  m_room.m_bFriendlyFire = true;
  SDamagePara record;
  SetDamageRouting(&record, m_local, mate);
  EXPECT_EQ(record.m_dwFlags, kRouted);
  EXPECT_EQ(record.m_fBeHitScale, 1.0f);
}

// A scale of -1 marks a hit that must not count; 1 means the record was left alone. Monster kinds
// 1 and 2 act as UAVs here and take their side from their owner, while kind 103 is a deployed unit
// that the rule does not cover, whether it attacks or is hit.
TEST_F(PlayerQueriesTest, AnOwnerDoesNotHurtItsOwnUAVWithoutFriendlyFire) {
  m_battle.m_nRulesType = 101;
  CTestLiving* mine = Make(GAMEOBJ_TYPE_MONSTER, 100.0f, kCampRed, 2);
  CTestLiving* enemyPlayer = Make(GAMEOBJ_TYPE_NET_PLAYER, 100.0f, kCampBlue);
  CTestLiving* theirs = Make(GAMEOBJ_TYPE_MONSTER, 100.0f, kCampBlue, 1);
  CTestLiving* deployed = Make(GAMEOBJ_TYPE_MONSTER, 100.0f, kCampRed, 103);
  m_battle.m_MonsterOwners = {{mine, m_local}, {theirs, enemyPlayer}, {deployed, m_local}};
  const struct {
    const char* name;
    CLivingObj* attacker;
    CLivingObj* victim;
    float scale;
  } rows[] = {
      {"owner on its UAV", m_local, mine, -1.0f},
      {"owner on the enemy's UAV", m_local, theirs, 1.0f},
      {"its UAV on the owner", mine, m_local, -1.0f},
      {"UAV on UAV of one team", mine, mine, -1.0f},
      {"UAV on a deployed unit of its team", mine, deployed, 1.0f},
      {"a deployed unit on its team", deployed, m_local, 1.0f},
      {"the local player on itself", m_local, m_local, 1.0f},
  };
  for (const auto& row : rows) {
    SDamagePara record;
    ApplyFriendlyFire(row.attacker, row.victim, &record);
    EXPECT_EQ(record.m_fBeHitScale, row.scale) << row.name;
  }
  m_room.m_bFriendlyFire = true;
  SDamagePara record;
  ApplyFriendlyFire(m_local, mine, &record);
  EXPECT_EQ(record.m_fBeHitScale, 1.0f);
}

TEST_F(PlayerQueriesTest, PlayerListsKeepTheirOrder) {
  CTestLiving* remote = Make(GAMEOBJ_TYPE_NET_PLAYER, 100.0f, kCampBlue);
  CTestLiving* bot = Make(GAMEOBJ_TYPE_AI_PLAYER, 100.0f, kCampBlue);
  CTestLiving* monster = Make(GAMEOBJ_TYPE_OTHER, 100.0f, kCampEvil);
  m_battle.m_RemotePlayers = {remote, nullptr};
  m_battle.m_AIPlayers = {bot};
  m_battle.m_Monsters = {monster};
  // The list starts with a stale entry to show that it is emptied before it is filled. The order
  // is remote players, the local player, then bots, and the null remote entry is skipped.
  std::vector<CLivingObj*> list = {monster};
  EXPECT_EQ(GetAllPlayers(&list), 1);
  EXPECT_EQ(list, (std::vector<CLivingObj*>{remote, m_local, bot}));
  GetRemotePlayersAndLocal(&list);
  EXPECT_EQ(list, (std::vector<CLivingObj*>{remote, m_local}));
  // Without an AI manager the monsters are left out and the result is 1; once the manager exists
  // they follow the bots and the result is 0.
  EXPECT_EQ(GetAIPlayersAndMonsters(&list), 1);
  EXPECT_EQ(list, (std::vector<CLivingObj*>{bot}));
  m_battle.m_bAIManager = true;
  EXPECT_EQ(GetAIPlayersAndMonsters(&list), 0);
  EXPECT_EQ(list, (std::vector<CLivingObj*>{bot, monster}));
  GetPlayersByRelation(&list, kRelationHostile, kCampRed);
  EXPECT_EQ(list, (std::vector<CLivingObj*>{remote, bot}));
  list.clear();
  auto* brain = new CRecordingBrain(&m_calls);
  // State 4 keeps the bot out of the first, active group. The second group lists everyone hostile
  // again, so the monster appears twice: monster, then bot and monster.
  brain->m_nState = 4;
  bot->SetAI(brain);
  monster->SetAI(new CRecordingBrain(&m_calls));
  GetActiveThenAllAIObjectsByRelation(&list, kRelationHostile, kCampRed);
  EXPECT_EQ(list, (std::vector<CLivingObj*>{monster, bot, monster}));
  m_battle.m_bPlayerManager = false;
  // The result is 1 here too although the list is empty, so it cannot be used to tell whether
  // players were found.
  EXPECT_EQ(GetAllPlayers(&list), 1);
  EXPECT_TRUE(list.empty());
}

TEST_F(PlayerQueriesTest, LookupsAndSides) {
  CTestLiving* remote = Make(GAMEOBJ_TYPE_NET_PLAYER, 100.0f, kCampBlue);
  m_battle.m_PlayersByNetId = {{4, remote}};
  // The uid is larger than 2^32, so cutting it to 32 bits anywhere on the way would break both
  // lookups.
  m_battle.m_Uids = {{remote, int64_t{5000000000}}};
  EXPECT_EQ(GetPlayerByID(4), remote);
  EXPECT_EQ(GetPlayerByUid(5000000000), remote);
  EXPECT_EQ(GetPlayerUidByID(4), 5000000000);
  EXPECT_EQ(GetPlayerUidByID(5), -1);
  EXPECT_TRUE(IsLocalPlayerID(m_local->GetCRID()));
  EXPECT_FALSE(IsLocalPlayerID(remote->GetCRID()));
  EXPECT_TRUE(IsPlayerObject(remote));
  EXPECT_FALSE(IsPlayerObject(nullptr));
  EXPECT_EQ(GetTeamOfSide(1), kCampRed);
  EXPECT_EQ(GetTeamOfSide(2), kCampBlue);
  EXPECT_EQ(GetTeamOfSide(9), kCampNeutral);
  // Answers 3 until the rules type is death match. After that it is 1 when the local player leads
  // and 2 when somebody else does.
  EXPECT_EQ(GetDMLeaderRelation(), 3);
  m_battle.m_nRulesType = 100;
  m_battle.m_DMLeader = m_local->GetCRID();
  EXPECT_EQ(GetDMLeaderRelation(), 1);
  m_battle.m_DMLeader = remote->GetCRID();
  EXPECT_EQ(GetDMLeaderRelation(), 2);
}

TEST_F(PlayerQueriesTest, CanHurtAskTheFriendlyFireSwitchForTeamMatesOnly) {
  m_battle.m_nRulesType = 101;
  CTestLiving* mate = Make(GAMEOBJ_TYPE_NET_PLAYER, 100.0f, kCampRed);
  CTestLiving* enemy = Make(GAMEOBJ_TYPE_NET_PLAYER, 100.0f, kCampBlue);
  EXPECT_EQ(CanHurt(m_local->GetCRID(), mate->GetCRID()), 0);
  EXPECT_EQ(CanHurt(m_local->GetCRID(), enemy->GetCRID()), 1);
  // No object has this ID. Only a known team mate can block the damage, so the answer is 1.
  EXPECT_EQ(CanHurt(m_local->GetCRID(), kCRIDHostBase + 200), 1);
  m_room.m_bFriendlyFire = true;
  EXPECT_EQ(CanHurt(m_local->GetCRID(), mate->GetCRID()), 1);
}

// With no hostile player the strike falls on a waypoint. Once there are some, the one with move
// state 0 is preferred to the one in state 3.
TEST_F(PlayerQueriesTest, StrikesPreferPlayersStandingStill) {
  m_battle.m_nRulesType = 101;
  SDesignWaypoint waypoint;
  waypoint.m_Position[0] = 9.0f;
  m_battle.m_Waypoints = {&waypoint};
  float out[3] = {1.0f, 1.0f, 1.0f};
  GetStrikeTargetPoint(out, 1);
  EXPECT_EQ(out[0], 9.0f);  // nobody hostile: a waypoint
  CTestLiving* running = Make(GAMEOBJ_TYPE_NET_PLAYER, 100.0f, kCampBlue);
  CTestLiving* standing = Make(GAMEOBJ_TYPE_NET_PLAYER, 100.0f, kCampBlue);
  const float there[3] = {50.0f, 0.0f, 0.0f};
  standing->SetPosition(there);
  m_battle.m_RemotePlayers = {running, standing};
  m_battle.m_MoveStates = {{running, 3}, {standing, 0}};
  // Asked several times, so that a choice varying from call to call would be likely to show.
  for (int i = 0; i < 5; ++i) {
    GetStrikeTargetPoint(out, 2);
    EXPECT_EQ(out[0], 50.0f);
  }
  // With 4 as the second argument the point is neither the standing player's 50 nor the waypoint's
  // 9.
  GetStrikeTargetPoint(out, 4);
  EXPECT_EQ(out[0], 0.0f);
}

TEST_F(PlayerQueriesTest, ANearbyWaypointLeavesOutTheNearest) {
  float point[3] = {0.0f, 0.0f, 0.0f};
  // The failure code has its top bit set, so as an int32_t it is negative and distinct from the
  // results 0 and 1.
  EXPECT_EQ(PickNearbyWaypoint(point, 500.0f, 2), int32_t(0x80004005u));  // no design
  // The assertion sits in a lambda, so a failure leaves only the lambda and the test body carries
  // on.
  Quietly([&] { ASSERT_EQ(m_system->CreateGameState(), 1); });
  SDesignWaypoint nearest;
  nearest.m_Position[0] = 1.0f;
  SDesignWaypoint next;
  next.m_Position[0] = 2.0f;
  // A single waypoint is also the nearest one. Leaving it out leaves nothing to pick, so the call
  // fails and the point keeps its value.
  m_battle.m_Waypoints = {&nearest};
  EXPECT_EQ(PickNearbyWaypoint(point, 500.0f, 2), int32_t(0x80004005u));
  EXPECT_EQ(point[0], 0.0f);
  m_battle.m_Waypoints = {&nearest, &next};
  EXPECT_EQ(PickNearbyWaypoint(point, 500.0f, 2), 1);
  // The point is both input and output: the search starts from it, and a successful pick
  // overwrites it. The next call therefore starts from x = 2.
  EXPECT_EQ(point[0], 2.0f);
  EXPECT_EQ(PickNearbyWaypoint(point, 500.0f, 1), 0);
}

TEST_F(PlayerQueriesTest, AimAssistFollowsTheTutorialOrTheOption) {
  g_GameOption.m_bAimAssist = 1;
  EXPECT_TRUE(IsAimAssistActive());
  g_GameOption.m_bAimAssist = 0;
  EXPECT_FALSE(IsAimAssistActive());
  // Under rules type 0 the tutorial's own flag switches the assist on even though the player's
  // option is still off.
  m_battle.m_nRulesType = 0;
  m_battle.m_bTutorialAimAssist = true;
  EXPECT_TRUE(IsAimAssistActive());
}

}  // namespace
