// The player registry with real fighters on the depot map: the local
// player and remote players built from room records (their net id is the
// person id of their seat), bots added by the AI subsystem's path, and the
// battle's dead-object list.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GameSystem/player/PlayerOnDepot.h"
#include "GameSystem/src/player/CPlayerManager.h"
#include "GameSystem/src/player/remote/CNetActorPlayer.h"
#include "GameSystem/src/player/remote/messages/PlayerEnterRecords.h"
#include "GameSystem/src/player/remote/messages/SyncMsgBodies.h"
#include "GameSystem/src/system/CDeadObjMng.h"

namespace {

constexpr int32_t kRed = 1;
constexpr int32_t kBlue = 2;
constexpr int32_t kLocalSlot = 3;

// A seat's net id is a fixed base plus the seat number, so a test can name an id whether or not a
// player holds it.
int32_t NetIdOfSlot(int32_t slot) { return CActorPlayer::kPersonIdBase + slot; }

}  // namespace

// Puts a player registry and a dead-object list on top of the depot map. Make writes the room
// record first and then has the registry create the player, which takes its seat and team from
// that record; Local and Remote only choose the kind and session. Bots skip the records and are
// handed over ready made.
class PlayerRegistry : public PlayerOnDepot {
 protected:
  void SetUp() override {
    PlayerOnDepot::SetUp();
    // The local player keeps its room team.
    m_battle.m_bRealTime = true;
  }
  void TearDown() override {
    // The fighters have capsules in the physics world, so they must go before the base class shuts
    // physics down and resets the neighbours.
    m_log = Quietly([&] {
      m_players.Clear();
      m_dead.Flush();
    });
    PlayerOnDepot::TearDown();
  }

  // A room member's init record; its seat gives its net id.
  SPlayerInit Member(int64_t uid, int32_t slot, int32_t team, int32_t session) {
    SPlayerRoomRecord record;
    record.m_nUid = uid;
    record.m_nSlot = slot;
    record.m_nTeam = team;
    // The battle double looks at m_Record first and at the map of others second. Uid 77, set by
    // the base fixture, is the local person; any other uid goes to the map, where a second call
    // for the same uid replaces its record.
    if (uid == m_battle.m_Record.m_nUid) {
      m_battle.m_Record = record;
    } else {
      m_battle.m_OtherRecords[uid] = record;
    }
    // Each seat stands a metre further along x, so seat 4 is at x = 7 m and seat 5 at x = 8 m,
    // both at z = 3 m.
    SPlayerInit init = PersonAt(3.0f + slot, 3.0f);
    init.m_nUid = uid;
    init.m_nSessionId = session;
    return init;
  }
  // Null means the registry refused or failed to make the player; m_log then holds what was
  // printed, for the assertion's message.
  CActorPlayer* Make(int64_t uid, int32_t slot, int32_t team, int kind, int32_t session = -1) {
    const SPlayerInit init = Member(uid, slot, team, session);
    CActorPlayer* made = nullptr;
    m_log = Quietly([&] { made = m_players.CreatePlayer(&init, kind); });
    return made;
  }
  CActorPlayer* Local(int32_t team = kRed) {
    return Make(77, kLocalSlot, team, CPlayerManager::kLocalPlayerActor);
  }
  CActorPlayer* Remote(int64_t uid, int32_t slot, int32_t team) {
    // Seat 4 gets session 504, a number apart from its seat and uid, so that mixing them up shows.
    return Make(uid, slot, team, CPlayerManager::kRemotePlayerActor, 500 + slot);
  }
  // A bot as the AI subsystem hands it over (unbuilt: the registry only
  // reads its team and flags).
  CActorPlayer* Bot(int32_t netId, int32_t team) {
    auto bot = std::make_unique<CActorPlayer>();
    bot->SetTeam(team);
    return m_players.AddAIPlayer(netId, std::move(bot));
  }
  std::vector<CActorPlayer*> Team(int32_t team, bool living) {
    // The list starts with a stale null entry. The expected lists have none, so a getter that
    // appends without clearing first fails the comparison.
    std::vector<CActorPlayer*> out{nullptr};
    if (living) {
      m_players.GetLivingTeamPlayers(team, &out);
    } else {
      m_players.GetTeamPlayers(team, &out);
    }
    return out;
  }

  // Declared before the registry so that it is destroyed after it: members go in reverse order,
  // and the players' owner must not outlive the list they may be buried in.
  CDeadObjMng m_dead;
  CPlayerManager m_players;
};

TEST_F(PlayerRegistry, NetIdFindsTheLocalPlayerFirstThenRemoteThenAI) {
  CActorPlayer* local = Local();
  ASSERT_NE(local, nullptr) << m_log;
  const int32_t localId = local->GetObjectId();
  ASSERT_EQ(localId, NetIdOfSlot(kLocalSlot));
  // A remote entry under the local player's id does not hide it.
  SPlayerInit init = Member(88, 4, kBlue, 504);
  CNetActorPlayer* shadow = nullptr;
  // CreateRemotePlayer files the player under the id it is given, not under the seat in its
  // record. That lets a player of seat 4 share seat 3's id with the local player.
  m_log = Quietly([&] { shadow = m_players.CreateRemotePlayer(localId, init); });
  ASSERT_NE(shadow, nullptr) << m_log;
  CActorPlayer* remote = Remote(89, 5, kBlue);
  ASSERT_NE(remote, nullptr) << m_log;
  CActorPlayer* bot = Bot(NetIdOfSlot(6), kRed);

  struct {
    int32_t netId;
    CActorPlayer* expected;
  } const cases[] = {
      {localId, local}, {NetIdOfSlot(5), remote}, {NetIdOfSlot(6), bot}, {NetIdOfSlot(7), nullptr}, {-1, nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(m_players.GetPlayerByNetId(c.netId), c.expected) << c.netId;
}

TEST_F(PlayerRegistry, TheLocalPlayersCreationTellsEveryoneWhoEnteredAndWhere) {
  CActorPlayer* local = Local();
  ASSERT_NE(local, nullptr) << m_log;
  ASSERT_EQ(m_room.m_Messages.size(), 1u);
  const auto& sent = m_room.m_Messages[0];
  EXPECT_EQ(sent.id, 6);
  EXPECT_EQ(sent.target, -1);
  SSyncPlayerEnterGameMsg entered;
  ASSERT_TRUE(ReadSyncMsgBody(entered, sent.body.data(), static_cast<uint32_t>(sent.body.size())));
  EXPECT_EQ(entered.m_uUid, 77u);
  EXPECT_EQ(entered.m_nPack, local->GetPack());
  EXPECT_EQ(entered.m_nPosition, local->GetPosition());
  // Seat 3 starts at x = 3 + 3 = 6 m, which is 384 world units; z is 3 m, or 192 units. The
  // message carries world units, not metres.
  EXPECT_FLOAT_EQ(entered.m_vStartPosition[0], (3.0f + kLocalSlot) * kMetre);
  EXPECT_FLOAT_EQ(entered.m_vStartPosition[2], 3.0f * kMetre);
  // A second local player is refused and tells nobody.
  EXPECT_EQ(Local(), nullptr);
  // Still the one message of the first creation.
  EXPECT_EQ(m_room.m_Messages.size(), 1u);
}

TEST_F(PlayerRegistry, ARemotePlayerWhoseNetIdIsTakenIsDestroyedAndNullReturned) {
  // Kept under seat 4's net id, though its own seat is 9.
  SPlayerInit init = Member(88, 9, kBlue, 509);
  CNetActorPlayer* first = nullptr;
  m_log = Quietly([&] { first = m_players.CreateRemotePlayer(NetIdOfSlot(4), init); });
  ASSERT_NE(first, nullptr) << m_log;
  // Seat 4's net id is taken in the registry: the newcomer is not kept
  // (ASan sees no leak).
  EXPECT_EQ(Remote(99, 4, kRed), nullptr);
  // The earlier holder of the id stays as it was, and the newcomer cannot be found by uid either,
  // so no part of the registry still points at it.
  EXPECT_EQ(m_players.GetRemotePlayerCount(), 1);
  EXPECT_EQ(m_players.GetPlayerByNetId(NetIdOfSlot(4)), first);
  EXPECT_EQ(m_players.GetPlayerByUid(99), nullptr);
  // A null record or an unknown kind makes nothing.
  EXPECT_EQ(m_players.CreatePlayer(nullptr, CPlayerManager::kRemotePlayerActor), nullptr);
  const SPlayerInit other = Member(90, 8, kRed, 508);
  EXPECT_EQ(m_players.CreatePlayer(&other, 7), nullptr);
  EXPECT_EQ(m_players.AddRemotePlayer(nullptr), 0);
}

TEST_F(PlayerRegistry, ARemotePlayerKeepsItsSessionIdAndIsNeverTheLocalOne) {
  SPlayerInit init = Member(88, 4, kBlue, 1234);
  CNetActorPlayer* remote = nullptr;
  m_log = Quietly([&] { remote = m_players.CreateRemotePlayer(NetIdOfSlot(4), init); });
  ASSERT_NE(remote, nullptr) << m_log;
  EXPECT_EQ(remote->GetOwnerSession(), 1234);
  EXPECT_EQ(m_players.GetRemotePlayerIdBySession(1234), NetIdOfSlot(4));
  // The lookup goes by session only: a net id passed in its place finds nobody and gives -1.
  EXPECT_EQ(m_players.GetRemotePlayerIdBySession(NetIdOfSlot(4)), -1);
  // Without a session it is still another device's player.
  SPlayerInit unknown = Member(89, 5, kBlue, -1);
  CNetActorPlayer* other = nullptr;
  m_log = Quietly([&] { other = m_players.CreateRemotePlayer(NetIdOfSlot(5), unknown); });
  ASSERT_NE(other, nullptr) << m_log;
  EXPECT_FALSE(other->IsLocalPlayer());
  EXPECT_EQ(other->GetType(), GAMEOBJ_TYPE_NET_PLAYER);
}

TEST_F(PlayerRegistry, TeamListsPutRemotePlayersFirstThenTheLocalOneThenBots) {
  CActorPlayer* local = Local(kRed);
  // Seat 9 is created before seat 4, and the local player before both, so the order expected below
  // cannot come from the order of creation: remote players are listed by rising net id.
  CActorPlayer* remoteHigh = Remote(90, 9, kRed);
  CActorPlayer* remoteLow = Remote(88, 4, kRed);
  CActorPlayer* blue = Remote(89, 5, kBlue);
  CActorPlayer* bot = Bot(NetIdOfSlot(10), kRed);
  ASSERT_TRUE(local && remoteHigh && remoteLow && blue && bot) << m_log;

  EXPECT_EQ(Team(kRed, false), (std::vector<CActorPlayer*>{remoteLow, remoteHigh, local, bot}));
  EXPECT_EQ(Team(kBlue, false), (std::vector<CActorPlayer*>{blue}));
  // An unused team still clears the list, so the stale entry is gone here too.
  EXPECT_EQ(Team(0, false), (std::vector<CActorPlayer*>{}));
  EXPECT_EQ(m_players.CountTeamPlayers(kRed), 4);
  EXPECT_EQ(m_players.GetBlueTeamCount(), 1);
}

TEST_F(PlayerRegistry, SetVIPLeavesExactlyOneVIPOnThatTeamAndTouchesNoOther) {
  CActorPlayer* local = Local(kRed);
  CActorPlayer* mate = Remote(88, 4, kRed);
  CActorPlayer* bot = Bot(NetIdOfSlot(10), kRed);
  CActorPlayer* blue = Remote(89, 5, kBlue);
  ASSERT_TRUE(local && mate && bot && blue) << m_log;
  // Blue gets its VIP before the red turns begin, so each turn can show that it is left alone.
  ASSERT_EQ(m_players.SetVIP(blue->GetObjectId()), 1);

  struct {
    int32_t netId;
    CActorPlayer* vip;
  } const turns[] = {{mate->GetObjectId(), mate}, {local->GetObjectId(), local}, {NetIdOfSlot(10), bot},
                     {mate->GetObjectId(), mate}};
  for (const auto& turn : turns) {
    ASSERT_EQ(m_players.SetVIP(turn.netId), 1);
    EXPECT_EQ(m_players.CountVIPs(kRed), 1) << turn.netId;
    EXPECT_EQ(m_players.GetVIP(kRed), turn.vip) << turn.netId;
    EXPECT_EQ(m_players.GetVIP(kBlue), blue) << turn.netId;
  }
  // SetVIP answers 1 when it found the player and 0 for an id nobody holds, the reverse of the
  // remove and delete calls, where 0 is success.
  EXPECT_EQ(m_players.SetVIP(NetIdOfSlot(11)), 0);
  EXPECT_TRUE(m_players.HasVIP(kBlue));
  EXPECT_FALSE(m_players.HasVIP(3));
  EXPECT_EQ(m_players.GetVIP(3), nullptr);
}

TEST_F(PlayerRegistry, ALeftPlayerStaysDeadAndCountedUntilTheDeadObjectListDeletesIt) {
  CActorPlayer* local = Local(kBlue);
  CActorPlayer* leaver = Remote(88, 4, kBlue);
  ASSERT_TRUE(local && leaver) << m_log;
  const int32_t id = leaver->GetObjectId();
  // The countdown is in frames of the dead-object list and is set before the player is removed.
  leaver->SetDeadCountdown(2);

  EXPECT_EQ(m_players.RemoveLeftPlayer(NetIdOfSlot(9)), 1);
  ASSERT_EQ(m_players.RemoveLeftPlayer(id), 0);
  EXPECT_TRUE(leaver->IsDead());
  EXPECT_TRUE(m_dead.Contains(leaver));
  // The checks run ahead of each LogicFrame. With a countdown of 2 the player is still registered
  // in both passes, counted among 2 but not among the living, and the second LogicFrame deletes
  // it. From then on leaver points at nothing, so the checks below use the id.
  for (int frame = 0; frame < 2; ++frame) {
    EXPECT_EQ(m_players.GetPlayerByNetId(id), leaver) << frame;
    EXPECT_EQ(m_players.CountTeamPlayers(kBlue), 2) << frame;
    EXPECT_EQ(m_players.CountLivingTeamPlayers(kBlue), 1) << frame;
    EXPECT_EQ(Team(kBlue, true), (std::vector<CActorPlayer*>{local})) << frame;
    m_log = Quietly([&] { m_dead.LogicFrame(); });
  }
  EXPECT_EQ(m_players.GetPlayerByNetId(id), nullptr);
  EXPECT_EQ(m_players.GetRemotePlayerCount(), 0);
  EXPECT_EQ(m_players.CountTeamPlayers(kBlue), 1);
  EXPECT_EQ(m_dead.GetCount(), 0);
}

TEST_F(PlayerRegistry, ClearingTheRegistryFirstTakesItsBuriedPlayersOffTheDeadObjectList) {
  CActorPlayer* leaver = Remote(88, 4, kBlue);
  ASSERT_NE(leaver, nullptr) << m_log;
  // Ten frames are left and no LogicFrame runs here, so only Clear can empty the list. A player
  // destroyed while still listed would leave a dangling pointer there.
  leaver->SetDeadCountdown(10);
  ASSERT_EQ(m_players.RemoveLeftPlayer(leaver->GetObjectId()), 0);
  ASSERT_EQ(m_dead.GetCount(), 1);
  m_log = Quietly([&] { m_players.Clear(); });
  EXPECT_EQ(m_dead.GetCount(), 0);
}

TEST_F(PlayerRegistry, DeletingAnswersWhetherThePlayerWasRegisteredOfThatKind) {
  CActorPlayer* remote = Remote(88, 4, kBlue);
  CActorPlayer* bot = Bot(NetIdOfSlot(10), kRed);
  ASSERT_TRUE(remote && bot) << m_log;
  CActorPlayer stranger;
  // Remote players and bots are registered apart: asking for the wrong kind answers 1 and deletes
  // nothing, which is why both deletions further down still succeed with 0.
  EXPECT_EQ(m_players.DeleteRemotePlayer(bot), 1);
  EXPECT_EQ(m_players.DeleteAIPlayer(remote), 1);
  EXPECT_EQ(m_players.DeleteRemotePlayer(&stranger), 1);
  EXPECT_EQ(m_players.DeleteRemotePlayer(nullptr), 1);
  m_log = Quietly([&] {
    EXPECT_EQ(m_players.DeleteRemotePlayer(remote), 0);
    EXPECT_EQ(m_players.DeleteAIPlayer(bot), 0);
  });
  // Both pointers are spent by now, so the result is read through the count and the net id.
  EXPECT_EQ(m_players.GetRemotePlayerCount(), 0);
  EXPECT_EQ(m_players.GetAIPlayer(NetIdOfSlot(10)), nullptr);
}

TEST_F(PlayerRegistry, KillAllAIPlayersEndsTheLivingBotsOnly) {
  CActorPlayer* local = Local(kRed);
  CActorPlayer* remote = Remote(88, 4, kBlue);
  // One bot on each team, so that the outcome cannot depend on the team.
  CActorPlayer* bot = Bot(NetIdOfSlot(10), kBlue);
  CActorPlayer* other = Bot(NetIdOfSlot(11), kRed);
  ASSERT_TRUE(local && remote && bot && other) << m_log;
  m_log = Quietly([&] { m_players.KillAllAIPlayers(); });
  EXPECT_TRUE(bot->IsDead());
  EXPECT_TRUE(other->IsDead());
  EXPECT_FALSE(local->IsDead());
  EXPECT_FALSE(remote->IsDead());
  // Blue had a remote player and a bot; the remote player is the one left.
  EXPECT_EQ(m_players.CountLivingTeamPlayers(kBlue), 1);
}
