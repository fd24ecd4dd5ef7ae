// Received game messages through the room and host manager's dispatch, with
// fighters on the depot map in a real player registry: the local player,
// mirrors made from other devices' introductions (6, 202), deaths (10),
// and the room's own messages, which need no battle. What the dispatch
// sends is recorded at the room's outgoing end.
#include "ai/room/CGameMessageDispatch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "GameSystem/player/PlayerOnDepot.h"
#include "GameSystem/src/player/CPlayerManager.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/remote/CNetActorPlayer.h"
#include "GameSystem/src/player/remote/PlayerLifeMessages.h"
#include "GameSystem/src/player/remote/messages/SRequirePlayerShowKillSignMsg.h"
#include "GameSystem/src/player/remote/messages/SRequirePlayerVIPInfoMsg.h"
#include "GameSystem/src/player/remote/messages/PlayerEnterRecords.h"
#include "GameSystem/src/player/remote/messages/SyncMsgBodies.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/system/functions/GameMessages.h"
#include "ai/room/CNetRoomManager.h"
#include "ai/room/CSendRecordingRoom.h"
#include "ai/room/CPlayerLifeServices.h"
#include "net/room/CSessionClient.h"
#include "net/room/gamemessages/RoomMessageBodies.h"
#include "net/room/gamemessages/SSyncPlayerRoomAttribMsg.h"
#include "net/room/gamemessages/SSyncRoomPlayersWithMasterEnterGameMsg.h"
#include "net/room/ProxyServerClientSlot.h"
#include "net/room/SocketLog.h"
#include "net/room/records/SPlayerRoomAttrib.h"
#include "net/room/records/SRoomInfo.h"
#include "net_room/SessionRings.h"
#include "support/RoomGoldenFrames.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kDispatchLocalPsid = 5;
// Another device: its player's net id, its PSID and its user id.
constexpr int32_t kDispatchPeerNetId = 9;
constexpr int32_t kDispatchPeerPsid = 11;
constexpr uint64_t kDispatchPeerUid = 501;
constexpr int32_t kDispatchOtherNetId = 12;
constexpr int32_t kDispatchOtherPsid = 13;
constexpr uint64_t kDispatchOtherUid = 502;

SPlayerRoomAttrib DispatchRoomRecord(uint64_t uid, int32_t psid, const char* nickname) {
  SPlayerRoomAttrib record;
  record.SetUid(uid);
  record.m_nPSID = psid;
  record.SetNickname(nickname);
  record.SetUserTitle("Sgt.");
  return record;
}

class GameMessageDispatchTest : public PlayerOnDepot {
 protected:
  void SetUp() override {
    PlayerOnDepot::SetUp();
    m_nSocketLogLevel = GetSocketLogLevel();
    SetSocketLogLevel(0);
    Quietly([] { SetLocalPSID(kDispatchLocalPsid); });
    g_GameNeighbours.room = &m_netRoom;
    g_PlayerNeighbours.life = &m_life;
    g_GameNeighbours.ui = &m_ui;
    m_localInit = PersonAt(3.0f, 3.0f);
    CActorPlayer* local = nullptr;
    m_log = Quietly([&] { local = m_players.CreatePlayer(&m_localInit, CPlayerManager::kLocalPlayerActor); });
    ASSERT_NE(local, nullptr) << m_log;
    m_netRoom.SetRoomPlayer(DispatchRoomRecord(kDispatchPeerUid, kDispatchPeerPsid, "peer"));
    m_netRoom.SetRoomPlayer(DispatchRoomRecord(kDispatchOtherUid, kDispatchOtherPsid, "other"));
    m_netRoom.m_Sent.clear();
  }
  void TearDown() override {
    SetProxyServerClient(nullptr);
    m_players.Release();
    g_RoomInfo.Reset();
    Quietly([] { SetLocalPSID(0xFFFFFFFFu); });
    SetSocketLogLevel(m_nSocketLogLevel);
    PlayerOnDepot::TearDown();
  }

  // The 6 another device sends when its player with the uid enters.
  Bytes EnterBody(uint64_t uid, float x) {
    SSyncPlayerEnterGameMsg entered;
    entered.m_Equip = m_localInit.m_Equip;
    entered.m_uUid = uid;
    entered.m_nPack = 0;
    entered.m_nPosition = 0;
    entered.m_vStartPosition[0] = x * kMetre;
    entered.m_vStartPosition[2] = 3.0f * kMetre;
    return WriteSyncMsgBody(entered);
  }
  // The 202 a present player's device answers with.
  Bytes PresentBody(uint64_t uid, int32_t kills, bool vip) {
    SRequirePlayerAddPlayerMsg present;
    present.m_Equip = m_localInit.m_Equip;
    present.m_uUid = uid;
    present.m_Statistics.m_nKills = kills;
    present.m_bVIP = vip ? 1 : 0;
    return WriteSyncMsgBody(present);
  }
  int Receive(int32_t sender, uint16_t id, const Bytes& body) {
    int handled = 0;
    m_log = Quietly([&] { handled = m_dispatch.OnGameMessage(sender, id, body.data(), uint32_t(body.size())); });
    return handled;
  }
  // A room session through a real client: the room server's login and
  // creation replies written into its receive ring.
  void EnterSession() {
    SetProxyServerClient(&m_client);
    FeedSessionClient(m_client, room_golden::LoginReply(kDispatchLocalPsid, 0));
    FeedSessionClient(m_client, room_golden::CreateReply(0, 1, 77, 2));
    Quietly([&] { m_client.Update(0.0f); });
    ASSERT_TRUE(m_client.IsInSession());
  }

  CSendRecordingRoom m_netRoom;
  CPlayerLifeServices m_life{&m_netRoom};
  CPlayerManager m_players;
  CGameMessageDispatch m_dispatch{m_netRoom};
  CSessionClient m_client;
  SPlayerInit m_localInit;
  int m_nSocketLogLevel = 1;
  CallList m_uiCalls;
  CRecordingUI m_ui{&m_uiCalls};
};

// The peer's and the other's mirrors in a room session where the peer's
// device hosts.
class LocalPlayerRequestsTest : public GameMessageDispatchTest {
 protected:
  void SetUp() override {
    GameMessageDispatchTest::SetUp();
    // The battle's room record names the other's mirror.
    SPlayerRoomRecord other;
    other.m_nUid = int64_t(kDispatchOtherUid);
    std::snprintf(other.m_szNickname, sizeof other.m_szNickname, "%s", "other");
    m_battle.m_OtherRecords[other.m_nUid] = other;
    ASSERT_EQ(Receive(kDispatchPeerNetId, 6, EnterBody(kDispatchPeerUid, 5.0f)), 1) << m_log;
    ASSERT_EQ(Receive(kDispatchOtherNetId, 6, EnterBody(kDispatchOtherUid, 7.0f)), 1) << m_log;
    EnterSession();
    Quietly([&] {
      m_netRoom.SetHost(false);
      m_netRoom.SetHostPSID(kDispatchPeerPsid);
    });
    ASSERT_EQ(m_netRoom.GetHostNetId(), kDispatchPeerNetId);
    m_netRoom.m_Sent.clear();
    m_uiCalls.clear();
  }
  static Bytes VIPBody(int32_t netId) {
    SRequirePlayerVIPInfoMsg msg;
    msg.m_nVIPId = netId;
    return WriteSyncMsgBody(msg);
  }
  int CountVIPs() const {
    int count = m_players.GetLocalPlayer()->IsVIP();
    for (const int32_t id : {kDispatchPeerNetId, kDispatchOtherNetId}) count += m_players.GetRemotePlayer(id)->IsVIP();
    return count;
  }
};

TEST_F(GameMessageDispatchTest, TwoEntersFromOneSenderMakeOneMirrorAndOneAnswer) {
  const Bytes enter = EnterBody(kDispatchPeerUid, 5.0f);
  EXPECT_EQ(Receive(kDispatchPeerNetId, 6, enter), 1) << m_log;
  EXPECT_EQ(Receive(kDispatchPeerNetId, 6, enter), 0);
  ASSERT_EQ(m_players.GetRemotePlayerCount(), 1);
  const CNetActorPlayer* mirror = m_players.GetRemotePlayer(kDispatchPeerNetId);
  ASSERT_NE(mirror, nullptr);
  EXPECT_EQ(mirror->GetPlayerInfo().m_uUserId, kDispatchPeerUid);
  EXPECT_EQ(mirror->GetOwnerSession(), kDispatchPeerPsid);
  // Outside a room session this device hosts: it admits the newcomer (101)
  // and describes its own player to it (202).
  ASSERT_EQ(m_netRoom.SentIds(), (std::vector<uint16_t>{101, 202}));
  EXPECT_EQ(m_netRoom.m_Sent[1].target, kDispatchPeerNetId);
  SRequirePlayerAddPlayerMsg answer;
  ASSERT_TRUE(ReadSyncMsgBody(answer, m_netRoom.m_Sent[1].body.data(), uint32_t(m_netRoom.m_Sent[1].body.size())));
  EXPECT_EQ(answer.m_uUid, m_players.GetLocalPlayer()->GetPlayerInfo().m_uUserId);
  EXPECT_EQ(m_netRoom.GetBattleNotices().size(), 1u);
}

// A uid the room does not know as another player's, or a body that is not
// one whole record, makes no mirror.
TEST_F(GameMessageDispatchTest, IntroductionsOfUnknownPlayersOrCutBodiesAreRefused) {
  Bytes cut = EnterBody(kDispatchPeerUid, 5.0f);
  cut.pop_back();
  Bytes longer = EnterBody(kDispatchPeerUid, 5.0f);
  longer.push_back(0);
  const struct {
    uint16_t id;
    Bytes body;
  } cases[] = {
      {6, cut}, {6, longer}, {6, EnterBody(999, 5.0f)}, {6, EnterBody(m_localInit.m_nUid, 5.0f)},
      {202, Bytes{}}, {202, PresentBody(999, 0, false)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Receive(kDispatchPeerNetId, c.id, c.body), 0) << c.id << " of " << c.body.size();
  }
  EXPECT_EQ(m_players.GetRemotePlayerCount(), 0);
  EXPECT_TRUE(m_netRoom.m_Sent.empty());
}

TEST_F(GameMessageDispatchTest, APresentPlayersAnswerMakesItsMirrorOnce) {
  ASSERT_EQ(Receive(kDispatchOtherNetId, 202, PresentBody(kDispatchOtherUid, 7, true)), 1) << m_log;
  const CNetActorPlayer* mirror = m_players.GetRemotePlayer(kDispatchOtherNetId);
  ASSERT_NE(mirror, nullptr);
  EXPECT_EQ(mirror->GetStatistics().m_nKills, 7);
  EXPECT_TRUE(mirror->IsVIP());
  EXPECT_EQ(m_netRoom.SentIds(), (std::vector<uint16_t>{101}));

  // The same sender again changes nothing.
  m_netRoom.m_Sent.clear();
  EXPECT_EQ(Receive(kDispatchOtherNetId, 202, PresentBody(kDispatchOtherUid, 9, false)), 0);
  EXPECT_EQ(m_players.GetRemotePlayerCount(), 1);
  EXPECT_EQ(mirror->GetStatistics().m_nKills, 7);
  EXPECT_TRUE(mirror->IsVIP());
  EXPECT_TRUE(m_netRoom.m_Sent.empty());
}

// The host admits every player but its own human one; other devices admit
// nobody.
TEST_F(GameMessageDispatchTest, OnlyTheHostAdmitsOtherPlayers) {
  ASSERT_EQ(Receive(kDispatchPeerNetId, 6, EnterBody(kDispatchPeerUid, 5.0f)), 1) << m_log;
  CActorPlayer* mirror = m_players.GetRemotePlayer(kDispatchPeerNetId);
  m_netRoom.m_Sent.clear();
  EXPECT_EQ(m_dispatch.OnRemotePlayerCreated(nullptr), 0);
  EXPECT_EQ(m_dispatch.OnRemotePlayerCreated(m_players.GetLocalPlayer()), 1);
  EXPECT_TRUE(m_netRoom.m_Sent.empty());
  EXPECT_EQ(m_dispatch.OnRemotePlayerCreated(mirror), 1);
  ASSERT_EQ(m_netRoom.SentIds(), (std::vector<uint16_t>{101}));
  EXPECT_EQ(m_netRoom.m_Sent[0].target, mirror->GetObjectId());
  EXPECT_TRUE(m_netRoom.m_Sent[0].body.empty());

  EnterSession();
  Quietly([&] { m_netRoom.SetHost(false); });
  ASSERT_FALSE(m_netRoom.IsHost());
  m_netRoom.m_Sent.clear();
  EXPECT_EQ(m_dispatch.OnRemotePlayerCreated(mirror), 1);
  EXPECT_EQ(Receive(kDispatchOtherNetId, 6, EnterBody(kDispatchOtherUid, 7.0f)), 1) << m_log;
  EXPECT_EQ(m_netRoom.SentIds(), (std::vector<uint16_t>{202})) << "a guest only answers";
}

TEST_F(GameMessageDispatchTest, AnAssistsDeathNoticeAddsAKillNoticeAndOneKill) {
  ASSERT_EQ(Receive(kDispatchPeerNetId, 6, EnterBody(kDispatchPeerUid, 5.0f)), 1) << m_log;
  CActorPlayer* local = m_players.GetLocalPlayer();
  const CActorPlayer* victim = m_players.GetRemotePlayer(kDispatchPeerNetId);
  SPlayerKillReport assist;
  assist.m_nKind = 1;
  assist.m_nKillerId = local->GetObjectId();
  assist.m_nVictimId = victim->GetObjectId();
  const Bytes body =
      WriteGameMessageBodyBytes(kDeadBroadcastSize, [&](CSerializer& out) { SerializeDeadBroadcast(out, &assist); });
  const int32_t kills = local->GetStatistics().m_nBroadcastKills;
  EXPECT_EQ(Receive(kDispatchOtherNetId, 10, body), 0) << "only the victim's device tells";
  ASSERT_EQ(Receive(kDispatchPeerNetId, 10, body), 1) << m_log;
  ASSERT_EQ(m_netRoom.GetKillNotices().size(), 1u);
  EXPECT_EQ(m_netRoom.GetKillNotices().front().m_nKind, 1);
  EXPECT_EQ(m_netRoom.GetKillNotices().front().m_nVictimId, victim->GetObjectId());
  EXPECT_EQ(local->GetStatistics().m_nBroadcastKills, kills + 1);
}

// Player messages reach only the sender's own mirror; messages to one
// player reach the local player only from a player of the battle.
TEST_F(GameMessageDispatchTest, MessagesForAbsentPlayersAreDropped) {
  const Bytes scan = {1};
  EXPECT_EQ(Receive(kDispatchPeerNetId, 13, scan), 0);
  EXPECT_EQ(Receive(kDispatchPeerNetId, 205, WriteRevivePointBody(kDispatchPeerNetId)), 0);
  for (const uint16_t id : {uint16_t{4}, uint16_t{5}, uint16_t{99}, uint16_t{299}, uint16_t{600}, uint16_t{65535}}) {
    EXPECT_EQ(Receive(kDispatchPeerNetId, id, scan), 0) << id;
  }
  EXPECT_TRUE(m_netRoom.m_Sent.empty());
}

// The room's own messages come before and beside any battle: they work
// without a player registry, and no other message does.
TEST(GameMessageDispatchWithoutPlayersTest, OnlyTheRoomsOwnMessagesWork) {
  Quietly([] { SetLocalPSID(kDispatchLocalPsid); });
  CSendRecordingRoom room;
  CGameMessageDispatch dispatch(room);
  ASSERT_EQ(CPlayerManager::GetSingleton(), nullptr);
  const auto receive = [&](uint16_t id, const Bytes& body) {
    int handled = 0;
    Quietly([&] { handled = dispatch.OnGameMessage(-1, id, body.data(), uint32_t(body.size())); });
    return handled;
  };
  SSyncPlayerRoomAttribMsg member;
  member.m_Attrib = DispatchRoomRecord(kDispatchPeerUid, kDispatchPeerPsid, "peer");
  Bytes body;
  ASSERT_TRUE(WriteRoomMessage(member, &body));
  EXPECT_EQ(receive(kMsgSyncPlayerRoomAttrib, body), 1);
  EXPECT_TRUE(room.HasRoomPlayer(kDispatchPeerPsid));
  SSyncRoomPlayersWithMasterEnterGameMsg entering;
  entering.m_Players = {uint32_t(kDispatchPeerPsid)};
  ASSERT_TRUE(WriteRoomMessage(entering, &body));
  EXPECT_EQ(receive(kMsgSyncRoomPlayersWithMasterEnterGame, body), 1);
  EXPECT_EQ(room.GetPlayersEnteringWithMaster(), entering.m_Players);

  SSyncPlayerEnterGameMsg entered;
  entered.m_uUid = kDispatchPeerUid;
  const Bytes strike = {0, 0, 0, 0, 1, 0, 0, 0, 0};
  const struct {
    uint16_t id;
    Bytes body;
  } others[] = {{6, WriteSyncMsgBody(entered)}, {7, Bytes(21)}, {10, Bytes(19)}, {103, Bytes(10)},
                {111, strike},                  {202, Bytes{}}, {205, Bytes(4)}, {303, Bytes(4)},
                {501, Bytes(40)},               {599, Bytes{}}};
  for (const auto& c : others) EXPECT_EQ(receive(c.id, c.body), 0) << c.id;
  EXPECT_TRUE(room.m_Sent.empty());
  EXPECT_EQ(room.GetRoomPlayers().size(), 2u) << "the local player and the member";
  Quietly([] { SetLocalPSID(0xFFFFFFFFu); });
}

// With the debug output on, received messages are named, but never the
// frequent position and state messages.
TEST_F(GameMessageDispatchTest, NamesReceivedMessagesButNotPositionsAndStates) {
  const struct {
    uint16_t id;
    const char* line;
  } cases[] = {
      {4, nullptr},
      {5, nullptr},
      {7, nullptr},
      {6, "接收到消息：TSMI_PLAYER_SYNC_ENTER_GAME"},
      {402, "接收到消息：TSMI_ROOM_SYNC_PLAYER_ATTRIB"},
      {999, "接收到消息：undefine description"},
  };
  ActiveGameSystem()->SetDebugMode(1);
  for (const auto& c : cases) {
    Receive(kDispatchPeerNetId, c.id, Bytes{});
    if (c.line == nullptr) {
      EXPECT_EQ(m_log.find("接收到消息"), std::string::npos) << c.id << ": " << m_log;
    } else {
      EXPECT_NE(m_log.find(c.line), std::string::npos) << c.id << ": " << m_log;
    }
  }
  ActiveGameSystem()->SetDebugMode(0);
  Receive(kDispatchPeerNetId, 6, Bytes{});
  EXPECT_EQ(m_log.find("接收到消息"), std::string::npos) << m_log;
}

// What only the host grants is ignored from any other player: a pick-up
// (203), a revive point (206), a VIP (207) and an interaction (208). The
// host's own, the same bytes, is not refused for its sender.
TEST_F(LocalPlayerRequestsTest, GrantsFromAPlayerThatIsNotTheHostAreIgnored) {
  const struct {
    uint16_t id;
    Bytes body;
    const char* refusal;
  } grants[] = {
      {203, WriteRevivePointBody(1), "from player %d refused: the sender is not the host"},
      {206, WriteRevivePointBody(1), "revive point answer from player %d refused"},
      {207, VIPBody(kDispatchOtherNetId), "TSMI_REQUIRE_PLAYER_VIP_INFO of 4 bytes from player %d refused"},
      {208, Bytes{1, 0, 0, 0, 1, 0, 0, 0}, "interaction reply of 8 bytes from %d refused"},
  };
  const auto refusalOf = [](const char* format, int32_t sender) {
    char line[128];
    std::snprintf(line, sizeof line, format, int{sender});
    return std::string(line);
  };
  for (const auto& grant : grants) {
    EXPECT_EQ(Receive(kDispatchOtherNetId, grant.id, grant.body), 0) << grant.id;
    EXPECT_NE(m_log.find(refusalOf(grant.refusal, kDispatchOtherNetId)), std::string::npos) << grant.id << m_log;
  }
  EXPECT_EQ(CountVIPs(), 0);
  EXPECT_EQ(m_players.GetLocalPlayer()->GetLifeState(), CActorPlayer::kAlive);
  EXPECT_TRUE(m_netRoom.m_Sent.empty());
  for (const auto& grant : grants) {
    Receive(kDispatchPeerNetId, grant.id, grant.body);
    EXPECT_EQ(m_log.find(refusalOf(grant.refusal, kDispatchPeerNetId)), std::string::npos) << grant.id << m_log;
  }
  EXPECT_EQ(CountVIPs(), 1);
}

// The host's 207 makes the player it names the VIP; a net id nobody has, or
// a cut body, changes no flag.
TEST_F(LocalPlayerRequestsTest, TheHostsVIPAnswerCrownsOnlyAKnownPlayer) {
  Bytes cut = VIPBody(kDispatchOtherNetId);
  cut.pop_back();
  EXPECT_EQ(Receive(kDispatchPeerNetId, 207, VIPBody(777)), 0);
  EXPECT_EQ(Receive(kDispatchPeerNetId, 207, cut), 0);
  EXPECT_EQ(CountVIPs(), 0);
  EXPECT_EQ(Receive(kDispatchPeerNetId, 207, VIPBody(kDispatchOtherNetId)), 1) << m_log;
  EXPECT_TRUE(m_players.GetRemotePlayer(kDispatchOtherNetId)->IsVIP());
  EXPECT_EQ(CountVIPs(), 1);
  EXPECT_EQ(Receive(kDispatchPeerNetId, 207, VIPBody(777)), 0);
  EXPECT_TRUE(m_players.GetRemotePlayer(kDispatchOtherNetId)->IsVIP());
}

// A kill sign over the dead local player shows the card of the player it
// names with its values; one that left the battle meanwhile, one sent by
// another member or one over a living player shows nothing.
TEST_F(LocalPlayerRequestsTest, AKillSignShowsTheNamedPlayersCardUnlessItLeft) {
  SRequirePlayerShowKillSignMsg sign;
  sign.m_nPlayerId = kDispatchOtherNetId;
  sign.m_nSign1 = 11;
  sign.m_nSign2 = 22;
  sign.m_nWeaponId = 3001;
  EXPECT_EQ(Receive(kDispatchOtherNetId, 204, WriteSyncMsgBody(sign)), 0) << "alive";
  m_players.GetLocalPlayer()->ForceDead();
  m_uiCalls.clear();
  EXPECT_EQ(Receive(kDispatchPeerNetId, 204, WriteSyncMsgBody(sign)), 0) << "not the killer's own";
  EXPECT_TRUE(m_uiCalls.empty());
  EXPECT_EQ(Receive(kDispatchOtherNetId, 204, WriteSyncMsgBody(sign)), 1) << m_log;
  sign.m_bNoWeapon = 1;
  EXPECT_EQ(Receive(kDispatchOtherNetId, 204, WriteSyncMsgBody(sign)), 1) << m_log;
  // An unarmed mirror shows no gun, whatever the weapon named.
  EXPECT_EQ(m_uiCalls, (CallList{"ui ShowKillerCard other 11 22 -1", "ui ShowKillerCard other 11 22 -1"}));

  m_uiCalls.clear();
  sign.m_nPlayerId = 777;
  EXPECT_EQ(Receive(kDispatchOtherNetId, 204, WriteSyncMsgBody(sign)), 0);
  Bytes cut = WriteSyncMsgBody(sign);
  cut.pop_back();
  EXPECT_EQ(Receive(kDispatchOtherNetId, 204, cut), 0);
  EXPECT_TRUE(m_uiCalls.empty());
}

}  // namespace
