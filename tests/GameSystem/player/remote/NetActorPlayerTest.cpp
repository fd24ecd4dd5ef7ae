// The remote player on the depot map, driven by a scripted peer: the
// bodies its own device would send, written by our serializer, handed to
// the player manager with the sender's net id. Frames of 1/30 s in the
// player manager's order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "GameSystem/player/PlayerOnDepot.h"
#include "GameSystem/player/RecordingPlayerLife.h"
#include "GameSystem/src/player/IPlayerLifeServices.h"
#include "GameSystem/src/tables/goods/CExcelItem.h"
#include "GameSystem/src/tables/goods/CExcelMerchandise.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/tables/TableReaderFixtures.h"
#include "GameSystem/src/player/remote/CNetActorPlayer.h"
#include "GameSystem/src/player/CPlayerManager.h"
#include "GameSystem/src/player/remote/PlayerLifeMessages.h"
#include "GameSystem/src/player/remote/PlayerMessages.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/system/functions/GameMessages.h"
#include "VoEngine/src/core/VoHashName.h"

namespace {

// The net ids the tests send from. Each names at most one remote player in the manager, and a body
// is applied to its sender's player; the tests use 42 as a sender that has none.
constexpr int32_t kPeer = 5;
constexpr int32_t kOtherPeer = 6;

// A room with a room manager, as a real-time match has.
class CMatchRoom : public CRecordingRoom {
 public:
  using CRecordingRoom::CRecordingRoom;
  // The answer to an enemy scan depends on this being true: with the fixture's other room, m_room,
  // the same scan is reported as not handled and nothing is sent.
  bool HasRoomManager() override { return true; }
};

// What the peer's device writes.
class CScriptedPeer {
 public:
  std::vector<uint8_t> State(int32_t time, const float* position, float yaw, float speed = 0.0f,
                             int32_t posture = 0) const {
    SSyncPlayerStateMsg state;
    // Both flags are set whatever the arguments, so a speed or posture of zero is flagged in the
    // body like any other value.
    state.m_uFlags = SSyncPlayerStateMsg::kFlagSpeed | SSyncPlayerStateMsg::kFlagJump;
    state.m_nTime = time;
    for (int i = 0; i < 3; ++i) state.m_vPosition[i] = position[i];
    state.m_fYaw = yaw;
    state.m_fSpeed = speed;
    state.m_nPostureAction = posture;
    // The writer also takes the sprint speed from the game settings, so a body belongs to the
    // settings in force when it was written.
    return WritePlayerStateBody(state, g_GameSettings.f_VTsprint);
  }
  static std::vector<uint8_t> WeaponAction(int32_t action, int32_t pack, int32_t position) {
    // Ten bytes: action 1, an int fixed at -1 here 4, pack 1, position 4. The size has to follow
    // the fields if one is added.
    return WriteGameMessageBodyBytes(10, [&](CSerializer& out) {
      out.Byte(action);
      int32_t value = -1;
      out.I32(value);
      out.Byte(pack);
      out.I32(position);
    });
  }
  // The health is the value left after the hit, not a loss: a body with 40 sets 40, whatever the
  // record's fixed damage of 10. Life state 0 is alive and 2 is dead; 1 is refused.
  static std::vector<uint8_t> DamageAffirm(float health, int32_t lifeState) {
    // Unlike the other writers here, this one passes the general maximum for a body instead of
    // adding up its fields, as the damage record writes itself.
    return WriteGameMessageBodyBytes(kMaxGameMessageBody, [&](CSerializer& out) {
      SDamagePara record;
      record.m_fDamage = 10.0f;
      record.m_dwFlags = 0;
      record.Serialize(out);
      out.F32(health);
      out.Byte(lifeState);
    });
  }
  static std::vector<uint8_t> FillBullet(int32_t pack, int32_t position, int32_t count) {
    // Nine bytes: pack 1, position 4, count 4.
    return WriteGameMessageBodyBytes(9, [&](CSerializer& out) {
      out.Byte(pack);
      out.I32(position);
      out.I32(count);
    });
  }
  // A body of one object id, as a revive carries. It is the id from GetObjectId, not the net id
  // the manager finds the sender by.
  static std::vector<uint8_t> Id(int32_t id) {
    return WriteGameMessageBodyBytes(4, [&](CSerializer& out) { out.I32(id); });
  }
};

}  // namespace

// SetUp makes a local player and one remote player, m_remote, that belongs to kPeer. A test writes
// bodies with m_peer, hands them over with Send, steps with RemoteFrame, then reads the player's
// state or, through Sent, what the local side answered. States wait in a queue until a frame takes
// them, so a move shows only after RemoteFrame.
class NetActorPlayer : public PlayerOnDepot {
 protected:
  void SetUp() override {
    PlayerOnDepot::SetUp();
    // The local player has to stand before messages arrive: scans, purchases and death notices are
    // answered from its team, skills and statistics.
    ASSERT_EQ(Build(3.0f, 3.0f), 0) << m_log;
    // Replaces the room of the base fixture, which has no room manager, so that what the local
    // side sends is recorded in m_match.
    g_GameNeighbours.room = &m_match;
    m_remote = Remote(kPeer, 5.0f);
    ASSERT_NE(m_remote, nullptr);
  }
  void TearDown() override {
    // The remote players go before the base takes down the map and services they were built on.
    // Left to the destructor of m_players, they would outlive the base TearDown.
    m_players.Release();
    PlayerOnDepot::TearDown();
  }

  // Makes a player at x metres along the line z = 3 m, with uid 100 + netId, so 105 for kPeer.
  // Returns null when the manager refuses, as it does for a net id already in use. The manager
  // keeps the player; the caller must not delete it.
  CNetActorPlayer* Remote(int32_t netId, float x) {
    SPlayerInit init;
    init.m_nUid = 100 + netId;
    init.m_afRevivePosition[0] = x * kMetre;
    init.m_afRevivePosition[2] = 3.0f * kMetre;
    CNetActorPlayer* made = nullptr;
    m_log = Quietly([&] { made = m_players.CreateRemotePlayer(netId, init); });
    return made;
  }

  // Passes a body to the manager as if it came from the sender's device and returns the handler's
  // answer: 1 for handled, 0 for refused or not handled. A scan-hidden body returns 0 even when it
  // takes effect, so check the player as well. The log is replaced at each call.
  int Send(uint16_t id, const std::vector<uint8_t>& body, int32_t sender = kPeer) {
    int handled = 0;
    m_log = Quietly([&] {
      handled = m_players.OnPlayerMessage(sender, id, body.data(), static_cast<uint32_t>(body.size()));
    });
    return handled;
  }

  // One frame of the remote player in the manager's order.
  void RemoteFrame() {
    // Steps m_remote alone; the local player and a second remote player are not advanced by this.
    m_remote->UpdateBody();
    m_remote->UpdateLifeState(kFrame);
    m_remote->Update(kFrame);
  }

  // Tests that compare with an earlier place copy the three floats before they step a frame.
  const float* Where() { return m_remote->GetPositionRef(); }
  float Yaw() {
    float pitch = 0.0f;
    float yaw = 0.0f;
    m_remote->GetLookAngles(&pitch, &yaw);
    return yaw;
  }
  // Copies the messages with this id from m_match, oldest first. They pile up over the whole test,
  // so a loop should look at the last one. What goes to m_room or to a derived fixture's own room
  // is not seen here.
  std::vector<CRecordingRoom::SMessage> Sent(uint16_t id) const {
    std::vector<CRecordingRoom::SMessage> sent;
    for (const auto& message : m_match.m_Messages) {
      if (message.id == id) sent.push_back(message);
    }
    return sent;
  }

  // Declared before m_players, so it is destroyed after it. It writes to the same m_calls list as
  // the other recorders, which keeps calls to different services in one order.
  CMatchRoom m_match{&m_calls};
  CPlayerManager m_players;
  // Owned by m_players and gone after its Release.
  CNetActorPlayer* m_remote = nullptr;
  CScriptedPeer m_peer;
};

TEST_F(NetActorPlayer, IsARemoteFighterWithItsOwnQueue) {
  EXPECT_FALSE(m_remote->IsLocalPlayer());
  EXPECT_EQ(m_remote->IsLocallyControlled(), 0);
  EXPECT_EQ(m_remote->HasUnlimitedClip(), 1);
  EXPECT_EQ(m_remote->GetScanVisibility(), 1);
  ASSERT_NE(m_remote->GetMoveStates(), nullptr);
  // -1 stands for no state taken yet; 0 could not, as it is a valid state time that the tests use.
  EXPECT_EQ(m_remote->GetLastStateTime(), -1);
  EXPECT_EQ(m_players.GetRemotePlayer(kPeer), m_remote);
  // One remote player per device.
  EXPECT_EQ(Remote(kPeer, 6.0f), nullptr);
}

// The rate is the yaw difference over the time between states: 1 radian in 100 ms is 10 radians
// per second, or 1/3 radian per frame of 1/30 s. The first frame takes state 0; the next three
// turn to 0.333, 0.667 and 1.0; the fifth finds nothing left to turn.
TEST_F(NetActorPlayer, TwoStatesTenthOfASecondApartTurnAtTenRadiansPerSecondAndStopAtTheLaterYaw) {
  float at[3] = {Where()[0], Where()[1], Where()[2]};
  ASSERT_EQ(Send(kMsgPlayerState, m_peer.State(0, at, 0.0f)), 1);
  ASSERT_EQ(Send(kMsgPlayerState, m_peer.State(100, at, 1.0f)), 1);
  RemoteFrame();
  EXPECT_EQ(m_remote->GetLastStateTime(), 0);
  RemoteFrame();
  EXPECT_EQ(m_remote->GetLastStateTime(), 100);
  EXPECT_NEAR(Yaw(), 10.0f * kFrame, 1e-4f);
  RemoteFrame();
  EXPECT_NEAR(Yaw(), 20.0f * kFrame, 1e-4f);
  EXPECT_NEAR(m_remote->GetYawRate(), 10.0f, 1e-3f);
  RemoteFrame();
  // Three steps of a third may miss 1 by a rounding error, hence the tolerance. The frame after
  // must land on the exact value and clear the rate.
  EXPECT_NEAR(Yaw(), 1.0f, 1e-4f);
  // The next step would pass yaw 1: it stops there exactly.
  RemoteFrame();
  EXPECT_EQ(Yaw(), 1.0f);
  EXPECT_EQ(m_remote->GetYawRate(), 0.0f);
  RemoteFrame();
  EXPECT_EQ(Yaw(), 1.0f);
}

TEST_F(NetActorPlayer, AStateBeyondTheAsyncDistanceIsTakenAtOnceANearOneIsWalkedTo) {
  const float limit = g_FormulaConstants.f_NetPlayerAsyncDisctance;
  const float start[3] = {Where()[0], Where()[1], Where()[2]};
  // Half the limit away counts as near, so after one frame the player must still be more than a
  // unit short of it.
  const float near[3] = {start[0] + 0.5f * limit, start[1], start[2]};
  ASSERT_EQ(Send(kMsgPlayerState, m_peer.State(0, near, 0.0f, 2.0f)), 1);
  RemoteFrame();
  EXPECT_LT(Where()[0], near[0] - 1.0f);
  // Measured from where the player is now, not from start, because the first frame may already
  // have moved it. The extra 10 units put the state clearly past the limit.
  const float far[3] = {Where()[0] + limit + 10.0f, start[1], start[2]};
  ASSERT_EQ(Send(kMsgPlayerState, m_peer.State(100, far, 0.0f, 2.0f)), 1);
  RemoteFrame();
  EXPECT_NEAR(Where()[0], far[0], 0.5f);
  EXPECT_NEAR(Where()[2], far[2], 0.5f);
  // The state asked for speed 2, but a player put straight onto its target has nothing left to
  // walk.
  EXPECT_EQ(m_remote->GetMoveSpeed(), 0.0f);
}

// A standing player is swept no more once a move found the ground under
// it, but one put in the air by a far state still falls, rests on the
// ground, and walks again when its device says so.
TEST_F(NetActorPlayer, AStandingPlayerPutInTheAirFallsRestsOnTheGroundAndWalksOn) {
  // A metre up is far.
  struct SKeptLimit {
    // Keeps the global limit and puts it back in the destructor, so a failing ASSERT that leaves
    // the test early does not change the limit for later tests.
    float kept = g_FormulaConstants.f_NetPlayerAsyncDisctance;
    ~SKeptLimit() { g_FormulaConstants.f_NetPlayerAsyncDisctance = kept; }
  } keptLimit;
  // 32 lies between the two distances used below: the state 64 units up is beyond it and taken at
  // once, while the one 24 units ahead is within it and walked to.
  g_FormulaConstants.f_NetPlayerAsyncDisctance = 32.0f;
  // Ten frames let the player settle, so that ground is a resting height and the sweep has already
  // stopped when the far state comes.
  for (int i = 0; i < 10; ++i) RemoteFrame();
  const float ground[3] = {Where()[0], Where()[1], Where()[2]};
  ASSERT_FALSE(m_remote->IsInAir());
  const float above[3] = {ground[0], ground[1] + 64.0f, ground[2]};
  ASSERT_EQ(Send(kMsgPlayerState, m_peer.State(0, above, 0.0f)), 1);
  RemoteFrame();
  // One frame of falling may take away less than 16 of the 64 units. A player left on the ground,
  // or dropped straight back to it, would fail here.
  EXPECT_GT(Where()[1], ground[1] + 48.0f);
  for (int i = 0; i < 30; ++i) RemoteFrame();
  EXPECT_NEAR(Where()[1], ground[1], 1.0f);
  EXPECT_FALSE(m_remote->IsInAir());
  EXPECT_EQ(m_remote->GetVerticalSpeed(), 0.0f);
  const float rest[3] = {Where()[0], Where()[1], Where()[2]};
  for (int i = 0; i < 10; ++i) RemoteFrame();
  // Compared exactly: a resting player must not creep even by a rounding error from frame to
  // frame.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Where()[i], rest[i]);
  const float ahead[3] = {rest[0], rest[1], rest[2] - 24.0f};
  ASSERT_EQ(Send(kMsgPlayerState, m_peer.State(100, ahead, 0.0f, 2.0f)), 1);
  for (int i = 0; i < 3; ++i) RemoteFrame();
  EXPECT_LT(Where()[2], rest[2] - 1.0f);
  EXPECT_NEAR(Where()[1], rest[1], 1.0f);
}

TEST_F(NetActorPlayer, ADeadRemotePlayerKeepsItsPositionWhateverStatesArrive) {
  RemoteFrame();
  // A forced death has an empty body; a single extra byte gets it refused.
  ASSERT_EQ(Send(kMsgPlayerForceDead, {}), 1);
  ASSERT_EQ(m_remote->GetLifeState(), CActorPlayer::kDead);
  const float kept[3] = {Where()[0], Where()[1], Where()[2]};
  for (int i = 0; i < 5; ++i) {
    // The distance grows from 320 to 1600 units, so both small and large jumps are tried. The
    // states are still reported as handled, which is why the position has to be checked.
    const float away[3] = {kept[0] + 64.0f * (i + 1) * 5.0f, kept[1], kept[2] + 100.0f};
    ASSERT_EQ(Send(kMsgPlayerState, m_peer.State(100 * i, away, 2.0f, 3.0f)), 1);
    RemoteFrame();
  }
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(Where()[i], kept[i], 0.01f);
  EXPECT_EQ(m_remote->GetMoveSpeed(), 0.0f);
}

TEST_F(NetActorPlayer, SpeedsGiveTheMoveStateAndAFreeJumpLiftsIt) {
  const float* at = Where();
  const float ahead[3] = {at[0], at[1], at[2] + 64.0f};
  ASSERT_EQ(Send(kMsgPlayerState, m_peer.State(0, at, 0.0f, 0.0f)), 1);
  const float sprint = m_remote->GetMoveSpeedFor(CActorPlayer::kMoveSprint, CActorPlayer::kStand);
  // Posture 3 is the free jump, and a speed a tenth above the sprint speed must be read as
  // sprinting. The first frame takes the state at time 0, the second this one.
  ASSERT_EQ(Send(kMsgPlayerState, m_peer.State(100, ahead, 0.0f, sprint * 1.1f, 3)), 1);
  RemoteFrame();
  RemoteFrame();
  EXPECT_TRUE(m_remote->IsFreeJumping());
  EXPECT_GT(m_remote->GetVerticalSpeed(), 0.0f);
  for (int i = 0; i < 4; ++i) RemoteFrame();
  EXPECT_EQ(m_remote->GetMoveState(), CActorPlayer::kMoveSprint);
  EXPECT_EQ(m_remote->GetAnimMoveState(), 2);
}

TEST_F(NetActorPlayer, ScanHiddenChangesTheVisibilityAndReportsNotHandled) {
  EXPECT_EQ(Send(kMsgPlayerScanHidden, WriteByteBody(0)), 0);
  // The byte is stored although the message reports 0, so the visibility is the proof that it
  // arrived.
  EXPECT_EQ(m_remote->GetScanVisibility(), 0);
  EXPECT_EQ(Send(kMsgPlayerScanHidden, WriteByteBody(1)), 0);
  EXPECT_EQ(m_remote->GetScanVisibility(), 1);
}

TEST_F(NetActorPlayer, AnEnemyScanMakesTheLocalPlayerSendItsVisibilityAFriendlyOneDoesNot) {
  // The local player of an offline battle is on team 2.
  ASSERT_EQ(m_player->GetTeam(), 2);
  EXPECT_EQ(Send(kMsgPlayerSatelliteScan, WriteByteBody(2)), 0);
  EXPECT_TRUE(Sent(kMsgPlayerScanHidden).empty());
  // The byte is the scanning team: 2 is the local player's own, 1 the enemy. The answer goes to
  // target -1 instead of the scanner's net id, and its byte is 0 because no anti-scan item is
  // carried here.
  EXPECT_EQ(Send(kMsgPlayerSatelliteScan, WriteByteBody(1)), 1);
  const auto sent = Sent(kMsgPlayerScanHidden);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].target, -1);
  EXPECT_EQ(sent[0].body, std::vector<uint8_t>{0});
  // Without a room manager nothing is answered.
  g_GameNeighbours.room = &m_room;
  // Checked on m_room directly, since Sent reads m_match, which still holds the answer to the scan
  // before.
  EXPECT_EQ(Send(kMsgPlayerSatelliteScan, WriteByteBody(1)), 0);
  EXPECT_TRUE(m_room.m_Messages.empty());
}

// A local player carrying the anti-scan item (kind 25) hides from an enemy
// scan and spends one use of it each time, until none is left.
TEST_F(NetActorPlayer, TheAntiScanItemHidesFromEnemyScansOneUseEach) {
  m_player->GetPassiveSkills().InitEntry(25, 0, 0, 2);
  // Two uses give two answers of 1; the third scan finds none left and is answered with 0. It is
  // still answered, so three messages are recorded in the end.
  for (const uint8_t hidden : {1, 1, 0}) {
    EXPECT_EQ(Send(kMsgPlayerSatelliteScan, WriteByteBody(1)), 1);
    const auto sent = Sent(kMsgPlayerScanHidden);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().body, std::vector<uint8_t>{hidden});
  }
  EXPECT_EQ(Sent(kMsgPlayerScanHidden).size(), 3u);
  EXPECT_EQ(m_player->GetPassiveSkills().GetUses(25), 0);
}

TEST_F(NetActorPlayer, WeaponActionsKnifeAndThrowShowTheirActionsOnTheBody) {
  CThirdViewPlayerActor* body = m_remote->GetBody();
  ASSERT_NE(body, nullptr) << m_log;
  // Action 5 is the knife slash and 6 the throw. Pack 255 with position -2 is accepted for these,
  // whereas action 4 with pack 0 and position -2 is refused further down.
  EXPECT_EQ(Send(kMsgPlayerWeaponAction, m_peer.WeaponAction(5, 255, -2)), 1);
  EXPECT_EQ(body->GetUpperAction(), Engine::HashName("l_slash"));
  EXPECT_EQ(Send(kMsgPlayerWeaponAction, m_peer.WeaponAction(6, 255, -2)), 1);
  EXPECT_EQ(body->GetUpperAction(), Engine::HashName("l_throw"));
  // Action 1 changes nothing.
  EXPECT_EQ(Send(kMsgPlayerWeaponAction, m_peer.WeaponAction(1, 255, -2)), 1);
  EXPECT_EQ(body->GetUpperAction(), Engine::HashName("l_throw"));
}

TEST_F(NetActorPlayer, TheDamageAffirmationSetsHealthAndADeathKills) {
  EXPECT_EQ(Send(kMsgPlayerDamageAffirm, m_peer.DamageAffirm(40.0f, 0)), 1);
  EXPECT_FLOAT_EQ(m_remote->GetHP(), 40.0f);
  EXPECT_EQ(m_remote->GetLifeState(), CActorPlayer::kAlive);
  EXPECT_EQ(Send(kMsgPlayerDamageAffirm, m_peer.DamageAffirm(0.0f, 2)), 1);
  EXPECT_EQ(m_remote->GetLifeState(), CActorPlayer::kDead);
}

TEST_F(NetActorPlayer, BodiesFromAnotherSenderOrOutOfRangeAreDropped) {
  CNetActorPlayer* other = Remote(kOtherPeer, 8.0f);
  ASSERT_NE(other, nullptr);
  const float hp = m_remote->GetHP();
  // Far enough away that a state applied to the wrong player could not pass for a small move.
  const float far[3] = {Where()[0] + 5000.0f, Where()[1], Where()[2]};
  // A sender without a remote player of its own, and a revive naming
  // another player than the sender's.
  EXPECT_EQ(Send(kMsgPlayerState, m_peer.State(0, far, 0.0f), 42), 0);
  // The same body is refused from kPeer and accepted from kOtherPeer, so it is the sender that
  // decides and not the content.
  EXPECT_EQ(Send(kMsgPlayerRevive, CScriptedPeer::Id(other->GetObjectId()), kPeer), 0);
  EXPECT_EQ(Send(kMsgPlayerRevive, CScriptedPeer::Id(other->GetObjectId()), kOtherPeer), 1);
  // Another sender's states move only its own player.
  ASSERT_EQ(Send(kMsgPlayerState, m_peer.State(0, far, 0.0f), kOtherPeer), 1);
  // The queue is checked instead of the position: no frame runs in this test, so a state wrongly
  // accepted would still be waiting there.
  EXPECT_EQ(m_remote->GetMoveStates()->GetCount(), 0u);

  const std::vector<uint8_t> state = m_peer.State(0, far, 0.0f);
  const std::vector<uint8_t> health = CScriptedPeer::DamageAffirm(50.0f, 0);
  const float nowhere[3] = {std::numeric_limits<float>::infinity(), 0.0f, 0.0f};
  // Bodies from the right sender that must be refused for their content: a pack, position, posture
  // or life state out of range, a health that is negative, not a number or far too large, an
  // infinite coordinate, a negative time or count, or a wrong length. A new range check in a
  // handler should get its row here.
  const struct {
    uint16_t id;
    std::vector<uint8_t> body;
  } refused[] = {
      {kMsgPlayerWeaponAction, CScriptedPeer::WeaponAction(4, 6, 0)},
      {kMsgPlayerWeaponAction, CScriptedPeer::WeaponAction(4, 0, 2)},
      {kMsgPlayerWeaponAction, CScriptedPeer::WeaponAction(4, 0, -2)},
      {kMsgPlayerDamageAffirm, CScriptedPeer::DamageAffirm(-1.0f, 0)},
      {kMsgPlayerDamageAffirm, CScriptedPeer::DamageAffirm(std::nanf(""), 0)},
      {kMsgPlayerDamageAffirm, CScriptedPeer::DamageAffirm(1.0e9f, 0)},
      {kMsgPlayerDamageAffirm, CScriptedPeer::DamageAffirm(50.0f, 1)},
      {kMsgPlayerDamageAffirm, std::vector<uint8_t>(health.begin(), health.end() - 1)},
      {kMsgPlayerState, std::vector<uint8_t>(state.begin(), state.end() - 1)},
      {kMsgPlayerState, m_peer.State(0, nowhere, 0.0f)},
      {kMsgPlayerState, m_peer.State(-5, far, 0.0f)},
      {kMsgPlayerState, m_peer.State(0, far, 0.0f, 0.0f, 9)},
      {kMsgPlayerFillBullet, CScriptedPeer::FillBullet(0, 0, -1)},
      {kMsgPlayerFillBullet, CScriptedPeer::FillBullet(7, 0, 10)},
      {kMsgPlayerFillBullet, CScriptedPeer::FillBullet(0, 3, 10)},
      {kMsgPlayerScanHidden, WriteByteBody(7)},
      {kMsgPlayerScanHidden, {}},
      {kMsgPlayerForceDead, {0}},
      {kMsgPlayerBattleReport, {1, 2, 3}},
      {kMsgPlayerAddMerchandise, WriteMerchandiseBody(50001, -3)},
  };
  for (const auto& entry : refused) {
    EXPECT_EQ(Send(entry.id, entry.body), 0) << "id " << entry.id << ", " << entry.body.size() << " bytes";
  }
  // A refusal must also leave no trace: no queued state, and health and life state as before.
  EXPECT_EQ(m_remote->GetMoveStates()->GetCount(), 0u);
  EXPECT_FLOAT_EQ(m_remote->GetHP(), hp);
  EXPECT_EQ(m_remote->GetLifeState(), CActorPlayer::kAlive);
  // Needed for the scan-hidden rows, since that message returns 0 when it is applied too. An
  // unchanged visibility is what shows their refusal.
  EXPECT_EQ(m_remote->GetScanVisibility(), 1);
}

TEST_F(NetActorPlayer, TheBattleReportReplacesTheStatisticsButNotWhoseTheyAre) {
  SBattleStatistics report;
  report.m_nKills = 7;
  report.m_nDeaths = 2;
  // A foreign id inside the report; the player must keep its own, read below before the report is
  // sent.
  report.m_nObjectId = 999;
  const std::vector<uint8_t> body =
      WriteGameMessageBodyBytes(SBattleStatistics::kWireSize, [&](CSerializer& out) { report.Serialize(out); });
  const int32_t id = m_remote->GetStatistics().m_nObjectId;
  ASSERT_EQ(Send(kMsgPlayerBattleReport, body), 1);
  EXPECT_EQ(m_remote->GetStatistics().m_nKills, 7);
  EXPECT_EQ(m_remote->GetStatistics().m_nDeaths, 2);
  EXPECT_EQ(m_remote->GetStatistics().m_nObjectId, id);
  // The ranking is refreshed as the last step, once the new numbers are in place.
  EXPECT_EQ(m_calls.back(), "room UpdateRanking");
}

TEST_F(NetActorPlayer, TheLocalDamageAffirmationIsReadByTheRemoteSide) {
  // The local player's own affirmation carries life state 2 for a death.
  SDamagePara record;
  record.m_dwFlags = 0;
  record.m_fDamage = 5.0f;
  // Round trip: the local sender writes the body, the test takes it from the room and feeds it
  // back as if kPeer had sent it. A change to the layout on one side alone fails here.
  m_log = Quietly([&] { SendDamageAffirm(record, 0.0f, true); });
  const auto sent = Sent(kMsgSyncPlayerDamageAffirm);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Send(kMsgPlayerDamageAffirm, sent[0].body), 1);
  EXPECT_EQ(m_remote->GetLifeState(), CActorPlayer::kDead);
}

TEST_F(NetActorPlayer, ItIsSeenAndHitAsItsBody) {
  CThirdViewPlayerActor* body = m_remote->GetBody();
  ASSERT_NE(body, nullptr) << m_log;
  // One frame first, so that UpdateBody has run before bounds, boxes and points are compared.
  RemoteFrame();
  // Bounds and boxes are the body's; its own actor has none to hit.
  EXPECT_EQ(m_remote->GetNodeBounds(), body->GetNodeBounds());
  // Addresses are compared, so a copy of the body's boxes would not do.
  EXPECT_EQ(&m_remote->GetPhyBoxes(), &body->GetPhyBoxes());
  ASSERT_FALSE(m_remote->GetPhyBoxes().empty());
  const uint32_t headName = Engine::HashName("Target_Head");
  EXPECT_EQ(m_remote->GetDummyPoint(headName), body->GetDummyPoint(headName));
  float head[3];
  ASSERT_EQ(m_remote->GetDummyWorldPosition(headName, head), 1);
  // Asked with others at once, the head is the body's too; a name neither
  // has is left alone.
  const uint32_t names[2] = {Engine::HashName("No_Such_Point"), headName};
  // The -1 values mark the row of the unknown name, to show that it is not written to.
  float points[2][3] = {{-1.0f, -1.0f, -1.0f}, {}};
  // The mask 3 asks for both names, bit 0 for the first and bit 1 for the second. The result 2 has
  // bit 1 alone: the head was found, the unknown name was not.
  EXPECT_EQ(m_remote->GetDummyWorldPositions(names, 3u, points[0]), 2u);
  EXPECT_EQ(points[0][0], -1.0f);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(points[1][k], head[k]);

  // A ray from beside it at head height hits the head box; one a metre
  // higher misses.
  const float cases[][2] = {{0.0f, 1.0f}, {64.0f, 0.0f}};
  // Height above the head point, then whether the ray should hit, with non-zero for a hit.
  for (const auto& c : cases) {
    const float origin[3] = {head[0] - 5.0f * kMetre, head[1] + c[0], head[2]};
    const float along[3] = {1.0f, 0.0f, 0.0f};
    // Goes in as 20 m and comes back as the distance to the hit. The ray starts 5 m to the side,
    // so about 5 m is expected, with half a metre allowed because the box surface lies nearer than
    // the head point.
    float distance = 20.0f * kMetre;
    SPhyBox* box = nullptr;
    // 0xFFFFFFFF is the answer for no hit.
    const uint32_t hit = m_remote->RayTestPhyBoxes(origin, along, &distance, nullptr, nullptr, &box, -1);
    EXPECT_EQ(hit != 0xFFFFFFFFu, c[1] != 0.0f) << c[0];
    if (c[1] != 0.0f) {
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->m_nData, SDamagePara::kHitHead);
      EXPECT_NEAR(distance, 5.0f * kMetre, 0.5f * kMetre);
    }
  }
  // The local player has no body: its own actor answers.
  EXPECT_EQ(m_player->GetThirdPersonBody(), nullptr);
  // The qualified call goes past the override to the actor's own boxes; equal addresses show that
  // the local player does not redirect them.
  EXPECT_EQ(&m_player->GetPhyBoxes(), &m_player->CActor::GetPhyBoxes());
}

// Bought in battle: merchandise whose item is a passive one (class 0) with
// its skill and two values; others are not passive or name no skill.
class NetActorPlayerShop : public NetActorPlayer {
 protected:
  void SetUp() override {
    NetActorPlayer::SetUp();
    // Column 0 is the merchandise id and column 5 the item it gives.
    const auto merch = [](int id, int item) { return WideRow(24, {{0, std::to_string(id)}, {4, "5"}, {5, std::to_string(item)}}); };
    // Column 0 is the item id, 6 the skill, 7 the class, and 10 and 11 the two values that the
    // skill entry receives.
    const auto item = [](int id, int skill, int itemClass, int value1, int value2) {
      return WideRow(12, {{0, std::to_string(id)}, {3, "0"}, {6, std::to_string(skill)}, {7, std::to_string(itemClass)},
                          {10, std::to_string(value1)}, {11, std::to_string(value2)}});
    };
    // 500 and 501 lead to passive items with skills 8 and 18. The others give nothing: 502 leads
    // to an item of class 1, 503 to one without a skill, and 504 to an item id with no row.
    const std::string merchandise = m_files.WriteRows(
        "Merchandise.txt", {WideRow(24, {{0, "MerchID"}}), merch(1, -1), merch(500, 30004), merch(501, 30018),
                            merch(502, 30002), merch(503, 30010), merch(504, 39999)});
    const std::string items =
        m_files.WriteRows("Item.txt", {WideRow(12, {{0, "ItemID"}}), item(1, -1, 2, 0, 0), item(30004, 8, 0, 50, 7),
                                       item(30018, 18, 0, 30, 40), item(30002, 3, 1, 10, 20), item(30010, -1, 0, 0, 0)});
    ASSERT_EQ(m_tables.AddTable("Merchandise.txt", new CExcelMerchandise(0, merchandise.c_str(), nullptr)), 1);
    ASSERT_EQ(m_tables.AddTable("Item.txt", new CExcelItem(0, items.c_str(), nullptr)), 1);
    // Purchases look their rows up through the battle's tables, so without this line the two
    // tables would not be found.
    m_battle.m_pTables = &m_tables;
  }
  std::vector<uint8_t> Bought(int32_t merchandiseId, int32_t count = 1) const {
    return WriteMerchandiseBody(merchandiseId, count);
  }

  TableTestFiles m_files;
  CTableMng m_tables;
};

TEST_F(NetActorPlayerShop, APassiveItemBoughtGivesItsSkillWithOneUseUnlessTheLocalPlayerHasIt) {
  // A reference to the live skills, so the checks below see the effect of later messages.
  const CPassiveSkills& skills = m_remote->GetPassiveSkills();
  ASSERT_EQ(Send(kMsgPlayerAddMerchandise, Bought(500)), 1);
  EXPECT_TRUE(skills.HasSkill(8));
  SPlayerItem expected;
  // Skill 8 with the values 50 and 7 from item 30004, and one use.
  expected.Init(8, 50, 7, 1);
  EXPECT_EQ(skills.GetEntry(8), expected);
  EXPECT_EQ(skills.GetUnitsPerUse(8), 1);
  // Skills 18 and 19 come in uses of 100 units.
  ASSERT_EQ(Send(kMsgPlayerAddMerchandise, Bought(501, 3)), 1);
  // Three were bought, yet there is one use: the count does not multiply it. One use of 100 units
  // leaves 100 units.
  EXPECT_EQ(skills.GetUses(18), 1);
  EXPECT_EQ(skills.GetUnitsPerUse(18), 100);
  EXPECT_EQ(skills.GetUnitsLeft(18), 100);

  // Nothing for an item that is not passive or names no skill, an unknown
  // merchandise, id -1 or a count of 0; nor when the local player has the
  // skill already.
  const struct {
    int32_t merchandise;
    int32_t count;
  } nothing[] = {{502, 1}, {503, 1}, {504, 1}, {777, 1}, {-1, 1}, {500, 0}};
  for (const auto& entry : nothing) {
    // Empties skill 8 before each row. Without it the skill from the purchase of 500 above would
    // still be there and the check would fail.
    m_remote->GetPassiveSkills().InitEntry(8, 0, 0, 0);
    // These bodies are well formed, so they count as handled though they give nothing. A count of
    // -3, by contrast, is refused with 0.
    EXPECT_EQ(Send(kMsgPlayerAddMerchandise, Bought(entry.merchandise, entry.count)), 1) << entry.merchandise;
    EXPECT_FALSE(skills.HasSkill(8)) << entry.merchandise;
    // Skill 3 belongs to item 30002, which 502 gives; its class 1 must keep it out.
    EXPECT_FALSE(skills.HasSkill(3)) << entry.merchandise;
  }
  // The loop left the remote player without skill 8, so the last check can fail only if this
  // purchase grants it. Merchandise 500 did grant it at the start; what differs now is that the
  // local player has it.
  m_player->GetPassiveSkills().InitEntry(8, 5, 5, 2);
  ASSERT_EQ(Send(kMsgPlayerAddMerchandise, Bought(500)), 1);
  EXPECT_FALSE(skills.HasSkill(8));
}

// The victim's device tells every other one of its death (10): the kill
// notice, and an assist counted for its helper.
class NetActorPlayerDeathNotice : public NetActorPlayer {
 protected:
  void SetUp() override {
    NetActorPlayer::SetUp();
    g_PlayerNeighbours.life = &m_life;
  }
  // Kind 0 is a kill and 1 an assist; the killer field then names the helper. Values out of range
  // are written as given, which lets the refusal test build bad notices.
  static std::vector<uint8_t> Notice(int32_t kind, int32_t killer, int32_t victim, int32_t headShot = 0,
                                     int32_t melee = 0) {
    return WriteGameMessageBodyBytes(kDeadBroadcastSize, [&](CSerializer& out) {
      SPlayerKillReport report;
      report.m_nKind = kind;
      report.m_nKillerId = killer;
      report.m_nVictimId = victim;
      report.m_bHeadShot = headShot;
      report.m_bMelee = melee;
      report.m_nWeaponId = 10002;
      report.m_nKillIcon = 3;
      SerializeDeadBroadcast(out, &report);
    });
  }
  // Death notices have their own entry in the manager, apart from OnPlayerMessage, so Send does
  // not reach them. Returns 1 when the notice is applied.
  int Tell(const std::vector<uint8_t>& body, int32_t sender = kPeer) {
    int applied = 0;
    m_log = Quietly([&] { applied = m_players.OnDeadBroadcast(sender, body.data(), static_cast<uint32_t>(body.size())); });
    return applied;
  }
  // Counts the calls that begin with this text. The list is shared with other recorders, so its
  // length would not do.
  int Notices() const { return static_cast<int>(std::count_if(m_calls.begin(), m_calls.end(), [](const std::string& call) {
    return call.rfind("life AddKillNotice", 0) == 0;
  })); }

  CRecordingPlayerLife m_life{&m_calls};
};

TEST_F(NetActorPlayerDeathNotice, AKillIsNoticedAndAnAssistCountsForItsHelperOnly) {
  const int32_t me = m_player->GetObjectId();
  const int32_t victim = m_remote->GetObjectId();
  ASSERT_EQ(Tell(Notice(0, me, victim, 1)), 1);
  EXPECT_EQ(m_calls.back(), "life AddKillNotice 0 " + std::to_string(me));
  // The kill reached the killer with the victim's death already.
  EXPECT_EQ(m_player->GetStatistics().m_nBroadcastKills, 0);
  // A kill notice changes neither counter; adding to them here would count the same kill twice.
  EXPECT_EQ(m_player->GetStatistics().m_nKills, 0);
  ASSERT_EQ(Tell(Notice(1, me, victim)), 1);
  EXPECT_EQ(m_player->GetStatistics().m_nBroadcastKills, 1);
  EXPECT_EQ(m_player->GetStatistics().m_nKills, 0);
  // An assist by nobody here is only noticed.
  ASSERT_EQ(Tell(Notice(1, 424242, victim)), 1);
  // One notice for each of the three bodies, though a single one of them changed a counter.
  EXPECT_EQ(Notices(), 3);
  EXPECT_EQ(m_player->GetStatistics().m_nBroadcastKills, 1);
}

TEST_F(NetActorPlayerDeathNotice, ANoticeOfAnotherSendersPlayerOrAMalformedOneIsRefused) {
  CNetActorPlayer* other = Remote(kOtherPeer, 8.0f);
  ASSERT_NE(other, nullptr);
  const int32_t me = m_player->GetObjectId();
  const int32_t victim = m_remote->GetObjectId();
  const std::vector<uint8_t> good = Notice(1, me, victim);
  // Each row departs from a valid notice in its victim, its sender, one field or its length. Flags
  // must be 0 or 1, the kind 0 or 1, and the length exact: a byte too many is refused like a byte
  // too few.
  const struct {
    std::vector<uint8_t> body;
    int32_t sender;
  } refused[] = {
      {Notice(1, me, other->GetObjectId()), kPeer},
      {good, kOtherPeer},
      {good, 42},
      {Notice(2, me, victim), kPeer},
      {Notice(1, me, victim, 2), kPeer},
      {Notice(1, me, victim, 0, 7), kPeer},
      {Notice(1, me, -1), kPeer},
      {std::vector<uint8_t>(good.begin(), good.end() - 1), kPeer},
      {[&] {
         std::vector<uint8_t> longer = good;
         longer.push_back(0);
         return longer;
       }(),
       kPeer},
      {{}, kPeer},
  };
  for (const auto& entry : refused) {
    EXPECT_EQ(Tell(entry.body, entry.sender), 0) << entry.body.size() << " bytes from " << entry.sender;
  }
  // Refusal comes before any effect, so not even the notice is shown.
  EXPECT_EQ(Notices(), 0);
  EXPECT_EQ(m_player->GetStatistics().m_nBroadcastKills, 0);
  // The other player's own device may tell of it.
  EXPECT_EQ(Tell(Notice(1, me, other->GetObjectId()), kOtherPeer), 1);
  EXPECT_EQ(m_player->GetStatistics().m_nBroadcastKills, 1);
}

TEST_F(NetActorPlayerDeathNotice, TheVictimsOwnBroadcastIsReadBackWhole) {
  // What the local player's death sends is what a remote victim's device
  // is read as.
  SPlayerKillReport sent;
  sent.m_nKind = 1;
  sent.m_nKillerId = m_player->GetObjectId();
  sent.m_nVictimId = m_remote->GetObjectId();
  // Goes in as 5 and is read back as 1: SendDeadBroadcast turns a non-zero flag into 1 before
  // writing. Notice skips that step, which is why its melee of 7 is refused above.
  sent.m_bMelee = 5;
  m_log = Quietly([&] { SendDeadBroadcast(sent); });
  const auto bodies = Sent(kMsgSyncPlayerDeadBroadcast);
  ASSERT_EQ(bodies.size(), 1u);
  SPlayerKillReport read;
  ASSERT_TRUE(ReadDeadBroadcast(bodies[0].body.data(), static_cast<uint32_t>(bodies[0].body.size()), &read));
  EXPECT_EQ(read.m_nKind, 1);
  EXPECT_EQ(read.m_nKillerId, sent.m_nKillerId);
  EXPECT_EQ(read.m_nVictimId, sent.m_nVictimId);
  EXPECT_EQ(read.m_bMelee, 1);
  // Accepted because the victim is the player of kPeer, the default sender.
  EXPECT_EQ(Tell(bodies[0].body), 1);
}

// What the local player earns in experience with its team and its room.
class CSettingsRoom : public CMatchRoom {
 public:
  using CMatchRoom::CMatchRoom;
  bool IsRoomAutoAimOn() override { return m_bAim; }
  bool IsRoomTeamBalanceOn() override { return m_bBalance; }
  // Read when the experience is added, so a test may change both between two awards.
  bool m_bAim = false;
  bool m_bBalance = false;
};

class NetActorPlayerEarnings : public NetActorPlayer {
 protected:
  void SetUp() override {
    NetActorPlayer::SetUp();
    g_PlayerNeighbours.life = &m_life;
    g_GameNeighbours.battle = &m_world;
    // From here on messages go to m_settings, not m_match, so Sent finds nothing new and tests
    // must read m_settings.m_Messages.
    g_GameNeighbours.room = &m_settings;
    m_enemy = Remote(kOtherPeer, 8.0f);
    ASSERT_NE(m_enemy, nullptr);
    // The team bonus looks for friends among the battle's remote players, so both are listed and
    // told apart by team alone.
    m_world.m_RemotePlayers = {m_remote, m_enemy};
    m_remote->SetTeam(m_player->GetTeam());
    m_enemy->SetTeam(m_player->GetTeam() == 1 ? 2 : 1);
    // Team experience (skill 29): 10 of its own, 40 of its friend; the
    // enemy's 70 does not count.
    m_player->GetPassiveSkills().InitEntry(29, 10, 10, 1);
    m_remote->GetPassiveSkills().InitEntry(29, 40, 40, 1);
    m_enemy->GetPassiveSkills().InitEntry(29, 70, 70, 1);
  }

  CRecordingPlayerLife m_life{&m_calls};
  CRecordingBattle m_world{&m_calls};
  CSettingsRoom m_settings{&m_calls};
  CNetActorPlayer* m_enemy = nullptr;
};

TEST_F(NetActorPlayerEarnings, TheTeamBonusIsRealTimeOnlyAndTheRoomSettingsPayInVersusModes) {
  // With 100 earned, the team bonus is 10 + 40 = 50 and each room setting adds 10. Mode 301 pays
  // all of it, 100 + 50 + 10 + 10 = 170; 302 pays the team part but not the room settings, 202 the
  // settings but not the team part; 101 pays the plain 100 and 0 nothing at all.
  const struct {
    int mode;
    bool aim;
    bool balance;
    int total;
    int team;
    int aimBonus;
    int balanceBonus;
  } cases[] = {
      {0, true, true, 0, 0, 0, 0},         {101, true, true, 100, 0, 0, 0},   {302, true, true, 150, 50, 0, 0},
      {301, true, true, 170, 50, 10, 10},  {301, false, true, 160, 50, 0, 10}, {202, true, false, 110, 0, 10, 0},
  };
  for (const auto& c : cases) {
    m_life.m_nMode = c.mode;
    m_settings.m_bAim = c.aim;
    m_settings.m_bBalance = c.balance;
    // A copy, because the statistics add up over the rows and the differences are what is checked.
    const SBattleStatistics before = m_player->GetStatistics();
    EXPECT_EQ(m_player->AddBattleExp(100.0f, 2), static_cast<float>(c.total)) << c.mode;
    const SBattleStatistics& after = m_player->GetStatistics();
    EXPECT_EQ(after.m_nExpTeamBonus - before.m_nExpTeamBonus, c.team) << c.mode;
    EXPECT_EQ(after.m_nExpAimBonus - before.m_nExpAimBonus, c.aimBonus) << c.mode;
    EXPECT_EQ(after.m_nExpBalanceBonus - before.m_nExpBalanceBonus, c.balanceBonus) << c.mode;
  }
}

TEST_F(NetActorPlayerEarnings, ANewLevelIsToldToTheRoom) {
  m_life.m_nMode = 301;
  ASSERT_EQ(m_player->SendRoomLevel(7), 1);
  std::vector<CRecordingRoom::SMessage> sent;
  for (const auto& message : m_settings.m_Messages) {
    if (message.id == 408) sent.push_back(message);
  }
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].target, -1);
  // Twelve bytes: the local PSID, the level, then the object id. The level comes before the id,
  // and a reader on another device relies on that order.
  const std::vector<uint8_t> expected = WriteGameMessageBodyBytes(12, [&](CSerializer& out) {
    uint32_t psid = GetLocalPSID();
    int32_t id = m_player->GetObjectId();
    int32_t level = 7;
    out.U32(psid);
    out.I32(level);
    out.I32(id);
  });
  EXPECT_EQ(sent[0].body, expected);
}
