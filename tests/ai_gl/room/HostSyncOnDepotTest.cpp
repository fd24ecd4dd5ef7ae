// The host's authority in a real-time battle on the depot level: the
// host answers requests (pick-ups, interaction points, VIPs) to the asking
// device, applies no host broadcast itself, ranks the players and keeps a
// VIP on each team; a device that is not the host follows the host's
// broadcasts and answers no request. Two other devices' players are
// mirrors made from their introductions; the room session is a real room
// client fed the room server's replies; what leaves is recorded at the
// room's outgoing end.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Actor/src/world/CActorDropItem.h"
#include "Actor/src/world/CDropItemSystem.h"
#include "GameSystem/src/player/CPlayerManager.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/remote/CNetActorPlayer.h"
#include "GameSystem/src/player/remote/messages/PlayerEnterRecords.h"
#include "GameSystem/src/player/remote/messages/SRequireHostVIPInfoMsg.h"
#include "GameSystem/src/player/remote/messages/SRequirePlayerVIPInfoMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncHostPlayersTopMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncHostSelectVIPPlayerMsg.h"
#include "GameSystem/src/player/remote/messages/SyncMsgBodies.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/system/functions/GameMessages.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem_gl/system/DepotBattleTest.h"
#include "ai/points/CInteractPointManager.h"
#include "ai/points/CRevivePointManager.h"
#include "ai/room/CSendRecordingRoom.h"
#include "ai/rules/CCompetitionRulesBase.h"
#include "ai/rules/CompetitionTypes.h"
#include "net/room/CSessionClient.h"
#include "net/room/ProxyServerClientSlot.h"
#include "net/room/records/SPlayerRoomAttrib.h"
#include "net/room/records/SRoomInfo.h"
#include "net_room/SessionRings.h"
#include "support/Quietly.h"
#include "support/RoomGoldenFrames.h"

namespace {

using HostBytes = std::vector<uint8_t>;

constexpr uint32_t kSyncLocalPsid = 5;
// Two other devices: their players' net ids, PSIDs, user ids and seats.
constexpr int32_t kSyncPeer = 9;
constexpr int32_t kSyncPeerPsid = 11;
constexpr uint64_t kSyncPeerUid = 501;
constexpr int32_t kSyncOther = 12;
constexpr int32_t kSyncOtherPsid = 13;
constexpr uint64_t kSyncOtherUid = 502;
constexpr int32_t kSyncPoint = 40;

HostBytes IdBody(int32_t id) {
  return WriteGameMessageBodyBytes(4, [&](CSerializer& out) { out.I32(id); });
}

HostBytes PairBody(int32_t first, int32_t second) {
  return WriteGameMessageBodyBytes(8, [&](CSerializer& out) {
    out.I32(first);
    out.I32(second);
  });
}

class HostSyncOnDepotTest : public DepotBattleTest {
 protected:
  HostSyncOnDepotTest() : DepotBattleTest(64, 48) {}

  void SetUp() override {
    DepotBattleTest::SetUp();
    if (HasFatalFailure()) return;
    Quietly([] { SetLocalPSID(kSyncLocalPsid); });
    m_battle->System().SetGameMode(CGameSystem::kModeMultiPlayerVS);
    g_GameNeighbours.room = &m_recorder;
    SetProxyServerClient(&m_client);
    FeedSessionClient(m_client, room_golden::LoginReply(kSyncLocalPsid, 0));
    FeedSessionClient(m_client, room_golden::CreateReply(0, 0, 77, 2));
    Quietly([&] { m_client.Update(0.0f); });
    ASSERT_TRUE(m_client.IsInSession());
    Quietly([&] { m_recorder.SetHost(true); });
    m_pLocal = CActorPlayer::GetLocalPlayer();
    ASSERT_NE(m_pLocal, nullptr);
    m_pPeer = Mirror(kSyncPeerUid, kSyncPeerPsid, 1, kSyncPeer, 3.0f);
    m_pOther = Mirror(kSyncOtherUid, kSyncOtherPsid, 2, kSyncOther, 5.0f);
    ASSERT_TRUE(m_pPeer != nullptr && m_pOther != nullptr) << m_log;
    m_recorder.m_Sent.clear();
  }
  void TearDown() override {
    SetProxyServerClient(nullptr);
    g_RoomInfo.Reset();
    Quietly([] { SetLocalPSID(0xFFFFFFFFu); });
    DepotBattleTest::TearDown();
  }

  // The other device's player, seated in the room, introduced by its 6.
  CNetActorPlayer* Mirror(uint64_t uid, int32_t psid, int32_t seat, int32_t netId, float metres) {
    SPlayerRoomAttrib record;
    record.SetUid(uid);
    record.m_nPSID = psid;
    record.m_nSlotIndex = seat;
    record.SetNickname(psid == kSyncPeerPsid ? "peer" : "other");
    record.SetUserTitle("Sgt.");
    m_recorder.SetRoomPlayer(record);
    const SPlayerInit init = InitAhead(static_cast<int64_t>(uid), metres);
    SSyncPlayerEnterGameMsg entered;
    entered.m_Equip = init.m_Equip;
    entered.m_uUid = uid;
    for (int i = 0; i < 3; ++i) entered.m_vStartPosition[i] = init.m_afRevivePosition[i];
    Receive(netId, 6, WriteSyncMsgBody(entered));
    return CPlayerManager::GetSingleton()->GetRemotePlayer(netId);
  }
  int Receive(int32_t sender, uint16_t id, const HostBytes& body) {
    int handled = 0;
    m_log = Quietly([&] { handled = m_recorder.OnGameMessage(sender, id, body.data(), uint32_t(body.size())); });
    return handled;
  }
  // This device follows the peer's device as the host.
  void FollowPeer() {
    Quietly([&] { m_recorder.SetHostPSID(kSyncPeerPsid); });
    ASSERT_FALSE(m_recorder.IsHost());
    ASSERT_EQ(m_recorder.GetHostNetId(), kSyncPeer);
  }
  void Rules(int32_t mode) {
    Quietly([&] { ASSERT_EQ(m_recorder.CreateCompetitionRulesOfMode(mode), 0); });
    ASSERT_NE(m_recorder.GetCompetitionRules(), nullptr);
  }
  std::map<int32_t, uint8_t> Places() const {
    std::map<int32_t, uint8_t> places;
    // Mirrors by the net ids of their devices' players.
    const CPlayerManager* registry = CPlayerManager::GetSingleton();
    const CActorPlayer* players[] = {m_pLocal, m_pPeer, m_pOther};
    for (const CActorPlayer* player : players) {
      places[registry->GetNetId(player)] = static_cast<uint8_t>(player->GetStatistics().m_nPlacing);
    }
    return places;
  }
  const CSendRecordingRoom::SSent* Only(uint16_t id) const {
    const CSendRecordingRoom::SSent* found = nullptr;
    for (const auto& sent : m_recorder.m_Sent) {
      if (sent.id != id) continue;
      if (found != nullptr) return nullptr;
      found = &sent;
    }
    return found;
  }

  CSendRecordingRoom m_recorder;
  CSessionClient m_client;
  CActorPlayer* m_pLocal = nullptr;
  CNetActorPlayer* m_pPeer = nullptr;
  CNetActorPlayer* m_pOther = nullptr;
  std::string m_log;
};

// 301: the asker of an available item gets it (203) and it is taken; a
// taken item gets no answer; an item the host does not hold is deleted
// everywhere (106). Elsewhere than on the host nothing is answered.
TEST_F(HostSyncOnDepotTest, TheHostAnswersPickUpsAndANonHostNone) {
  CDropItemSystem* drops = CDropItemSystem::GetSingleton();
  ASSERT_NE(drops, nullptr);
  ASSERT_FALSE(drops->GetItems().empty()) << "the depot level plants its drops";
  const CRID item = drops->GetItems().begin()->first;
  Quietly([&] { drops->SetItemState(item, CActorDropItem::kStateAvailable); });
  m_recorder.m_Sent.clear();

  EXPECT_EQ(Receive(kSyncPeer, 301, IdBody(static_cast<int32_t>(item))), 1) << m_log;
  const CSendRecordingRoom::SSent* granted = Only(203);
  ASSERT_NE(granted, nullptr);
  EXPECT_EQ(granted->target, kSyncPeer);
  EXPECT_EQ(granted->body, IdBody(static_cast<int32_t>(item)));
  EXPECT_EQ(drops->GetItems().at(item)->GetState(), CActorDropItem::kStateTaken);

  m_recorder.m_Sent.clear();
  EXPECT_EQ(Receive(kSyncOther, 301, IdBody(static_cast<int32_t>(item))), 1);
  EXPECT_TRUE(m_recorder.m_Sent.empty()) << "a taken item is nobody's to take";

  EXPECT_EQ(Receive(kSyncOther, 301, IdBody(0x7654321)), 1);
  ASSERT_EQ(m_recorder.SentIds(), (std::vector<uint16_t>{106}));
  EXPECT_EQ(m_recorder.m_Sent[0].target, -1);
  EXPECT_EQ(m_recorder.m_Sent[0].body, IdBody(0x7654321));

  FollowPeer();
  Quietly([&] { drops->SetItemState(item, CActorDropItem::kStateAvailable); });
  m_recorder.m_Sent.clear();
  EXPECT_EQ(Receive(kSyncOther, 301, IdBody(static_cast<int32_t>(item))), 0);
  EXPECT_NE(m_log.find("非主体Host收到了一个Host请求类消息 msgID = 301, 发送者为12"), std::string::npos) << m_log;
  EXPECT_TRUE(m_recorder.m_Sent.empty());
  EXPECT_EQ(drops->GetItems().at(item)->GetState(), CActorDropItem::kStateAvailable);
}

// 305: the first asker of a free point gets it (208 result 1, the point's
// new user told to all by 114), the second is refused (result 0); answers
// go to the asking device, whatever player the body names.
TEST_F(HostSyncOnDepotTest, OfTwoRequestsForOnePointOnlyTheFirstIsGranted) {
  std::unique_ptr<CInteractPointManager> made;
  CInteractPointManager* points = CInteractPointManager::GetSingleton();
  if (points == nullptr) {
    made = std::make_unique<CInteractPointManager>();
    points = made.get();
  }
  IPlayerInteractPoints* before = g_PlayerNeighbours.points;
  g_PlayerNeighbours.points = points;
  SInteractPoint point;
  point.m_nId = kSyncPoint;
  point.m_bEnabled = 1;
  points->AddPoint(point);

  EXPECT_EQ(Receive(kSyncPeer, 305, PairBody(kSyncOther, kSyncPoint)), 1) << m_log;
  EXPECT_NE(m_log.find("2.1通知请求者，交互成功"), std::string::npos) << m_log;
  ASSERT_EQ(m_recorder.SentIds(), (std::vector<uint16_t>{208, 114}));
  EXPECT_EQ(m_recorder.m_Sent[0].target, kSyncPeer);
  EXPECT_EQ(m_recorder.m_Sent[0].body, PairBody(kSyncPoint, 1));
  const int32_t user = CActorPlayer::kPersonIdBase + 1;
  EXPECT_EQ(m_recorder.m_Sent[1].target, -1);
  EXPECT_EQ(m_recorder.m_Sent[1].body, PairBody(kSyncPoint, user));
  EXPECT_EQ(points->FindInteractPoint(kSyncPoint)->m_nUser, user);

  m_recorder.m_Sent.clear();
  EXPECT_EQ(Receive(kSyncOther, 305, PairBody(kSyncOther, kSyncPoint)), 1);
  EXPECT_NE(m_log.find("2.2通知请求者，交互失败"), std::string::npos) << m_log;
  ASSERT_EQ(m_recorder.SentIds(), (std::vector<uint16_t>{208}));
  EXPECT_EQ(m_recorder.m_Sent[0].target, kSyncOther);
  EXPECT_EQ(m_recorder.m_Sent[0].body, PairBody(kSyncPoint, 0));
  EXPECT_EQ(points->FindInteractPoint(kSyncPoint)->m_nUser, user);
  g_PlayerNeighbours.points = before;
}

// 303: the revive point is chosen for the asking device's player and sent
// to that device, whatever player the body names.
TEST_F(HostSyncOnDepotTest, ARevivePointGoesToTheAskingDevice) {
  ASSERT_EQ(CRevivePointManager::GetSingleton(), nullptr) << "the depot level has none of its own";
  EXPECT_EQ(Receive(kSyncOther, 303, IdBody(kSyncOther)), 0) << "no points, no answer";
  EXPECT_TRUE(m_recorder.m_Sent.empty());
  // The depot level is played alone: its points are free for anyone.
  CRevivePointManager points;
  Quietly([&] { points.AddSinglePoint(73, 64.0f, 0.0f, 0.0f, 0.0f); });
  EXPECT_EQ(Receive(kSyncOther, 303, IdBody(kSyncPeer)), 1) << m_log;
  ASSERT_EQ(m_recorder.SentIds(), (std::vector<uint16_t>{206}));
  EXPECT_EQ(m_recorder.m_Sent[0].target, kSyncOther);
  EXPECT_EQ(m_recorder.m_Sent[0].body, IdBody(73));
  EXPECT_NE(m_log.find("answered to the sender"), std::string::npos) << m_log;
}

// 103 from the host sets the rules' state and scores on a device that is
// not the host; from anyone else, or on the host itself, it changes
// nothing. A point release (115) is taken from nobody.
TEST_F(HostSyncOnDepotTest, OnlyNonHostsFollowTheHostsRulesState) {
  Rules(kModeTDM);
  const CCompetitionRulesBase* rules = m_recorder.GetCompetitionRules();
  const HostBytes countDown = WriteGameMessageBodyBytes(10, [](CSerializer& out) {
    uint8_t state = 2;
    int32_t red = 4;
    int32_t blue = 7;
    uint8_t round = 1;
    out.U8(state);
    out.I32(red);
    out.I32(blue);
    out.U8(round);
  });
  const int32_t state = rules->GetState();
  EXPECT_EQ(Receive(kSyncPeer, 103, countDown), 0);
  EXPECT_NE(m_log.find("错误：主体Host收到了一个Host同步类消息 msgID = 103"), std::string::npos) << m_log;
  EXPECT_EQ(rules->GetState(), state);

  FollowPeer();
  EXPECT_EQ(Receive(kSyncOther, 103, countDown), 0) << "only the host's net id speaks for the host";
  EXPECT_EQ(rules->GetState(), state);
  EXPECT_EQ(Receive(kSyncPeer, 103, countDown), 1) << m_log;
  EXPECT_EQ(rules->GetState(), 2);
  EXPECT_EQ(rules->GetRedScore(), 4);
  EXPECT_EQ(rules->GetBlueScore(), 7);

  // No device releases points by message: a release is dropped, even the host's.
  EXPECT_EQ(Receive(kSyncPeer, 115, PairBody(kSyncPoint, kSyncPeer)), 0);
  EXPECT_NE(m_log.find("dropped"), std::string::npos) << m_log;
}

// Places and scores A 1/5, B 2/3, C 3/1: C reaching 4 passes B only; the
// host tells all (117), and a device that follows it takes the host's list
// as it stands.
TEST_F(HostSyncOnDepotTest, AScoreMovesThePlayerAboveTheLowerScoresAndTheHostTellsAll) {
  Rules(kModeDM);
  Quietly([&] { m_recorder.GetCompetitionRules()->SetState(kCompetitionPlaying, true); });
  const int32_t a = m_pLocal->GetObjectId();
  EXPECT_EQ(Places(), (std::map<int32_t, uint8_t>{{kSyncPeer, 1}, {kSyncOther, 2}, {a, 3}}))
      << "ranked by net id as play starts";

  CActorPlayer* top = m_pLocal;
  CActorPlayer* second = m_pPeer;
  CActorPlayer* third = m_pOther;
  const std::map<int32_t, uint8_t> start = {{a, 1}, {kSyncPeer, 2}, {kSyncOther, 3}};
  m_recorder.ApplyPlayersTop(start);
  top->GetStatistics().m_nKills = 5;
  second->GetStatistics().m_nKills = 3;
  third->GetStatistics().m_nKills = 4;
  m_recorder.UpdatePlayersTop(third);
  const std::map<int32_t, uint8_t> after = {{a, 1}, {kSyncPeer, 3}, {kSyncOther, 2}};
  EXPECT_EQ(Places(), after);
  const CSendRecordingRoom::SSent* told = Only(117);
  ASSERT_NE(told, nullptr);
  EXPECT_EQ(told->target, -1);
  SSyncHostPlayersTopMsg list;
  ASSERT_TRUE(ReadSyncMsgBody(list, told->body.data(), uint32_t(told->body.size())));
  EXPECT_EQ(list.m_Places, after);
  // The record goes with the next clear of the sends.
  const HostBytes toldBody = told->body;

  // A device that follows the host tells nobody; the host's list wins.
  FollowPeer();
  m_recorder.ApplyPlayersTop(start);
  m_recorder.m_Sent.clear();
  m_recorder.UpdatePlayersTop(third);
  EXPECT_TRUE(m_recorder.m_Sent.empty());
  m_recorder.ApplyPlayersTop(start);
  EXPECT_EQ(Receive(kSyncOther, 117, toldBody), 0) << "not from the host";
  EXPECT_EQ(Places(), start);
  HostBytes overcounted = toldBody;
  overcounted[0] = 5;  // three entries follow
  EXPECT_EQ(Receive(kSyncPeer, 117, overcounted), 0) << "a count past the body's entries";
  EXPECT_EQ(Places(), start);
  SSyncHostPlayersTopMsg unknown;
  unknown.m_Places = after;
  unknown.m_Places[777] = 9;
  EXPECT_EQ(Receive(kSyncPeer, 117, WriteSyncMsgBody(unknown)), 1) << m_log;
  EXPECT_EQ(Places(), after) << "unknown net ids are skipped";
}

// A host under VIP rules gives a team without a VIP one at the next
// once-a-second check and tells all (112); a peer that knows only the red
// VIP is answered for blue; a dead VIP is told and replaced by another
// player of its team.
TEST_F(HostSyncOnDepotTest, TheHostKeepsAVIPOnEachTeamAndTellsWhoAsks) {
  Rules(kModeVIP);
  m_pLocal->SetTeam(kTeamBlue);
  m_pPeer->SetTeam(kTeamRed);
  m_pOther->SetTeam(kTeamRed);
  ASSERT_EQ(CPlayerManager::GetSingleton()->SetVIP(kSyncPeer), 1);
  for (int i = 0; i < 9; ++i) Quietly([&] { m_recorder.Update(0.1f); });
  EXPECT_EQ(Only(112), nullptr);
  EXPECT_EQ(m_pLocal->IsVIP(), 0);
  Quietly([&] { m_recorder.Update(0.1f); });
  const CSendRecordingRoom::SSent* chosen = Only(112);
  ASSERT_NE(chosen, nullptr) << "within the second";
  EXPECT_EQ(chosen->target, -1);
  EXPECT_EQ(chosen->body, IdBody(m_pLocal->GetObjectId()));
  EXPECT_NE(m_pLocal->IsVIP(), 0);

  m_recorder.m_Sent.clear();
  SRequireHostVIPInfoMsg ask;
  ask.m_nRequesterId = kSyncPeer;  // named, but the asker is the other device
  ask.m_bNeedRed = 0;
  ask.m_bNeedBlue = 1;
  EXPECT_EQ(Receive(kSyncOther, 304, WriteSyncMsgBody(ask)), 1) << m_log;
  ASSERT_EQ(m_recorder.SentIds(), (std::vector<uint16_t>{207}));
  EXPECT_EQ(m_recorder.m_Sent[0].target, kSyncOther);
  EXPECT_EQ(m_recorder.m_Sent[0].body, IdBody(m_pLocal->GetObjectId()));

  m_recorder.m_Sent.clear();
  Quietly([&] { m_recorder.OnPlayerDead(m_pPeer); });
  ASSERT_FALSE(m_recorder.GetBattleNotices().empty());
  EXPECT_EQ(m_recorder.GetBattleNotices().front().m_nKind, 39025) << "the enemy's VIP";
  EXPECT_EQ(m_recorder.GetBattleNotices().front().m_Text.rfind("The enemy VIP ", 0), 0u)
      << m_recorder.GetBattleNotices().front().m_Text;
  ASSERT_NE(Only(112), nullptr);
  EXPECT_EQ(Only(112)->body, IdBody(kSyncOther));
  EXPECT_EQ(m_pPeer->IsVIP(), 0);
  EXPECT_NE(m_pOther->IsVIP(), 0);
}

// A device that follows the host takes VIP choices only from it, and asks
// the host once a second for the VIPs it does not know.
TEST_F(HostSyncOnDepotTest, AFollowerTakesVIPsFromTheHostAndAsksForThoseItLacks) {
  Rules(kModeVIP);
  m_pLocal->SetTeam(kTeamBlue);
  m_pPeer->SetTeam(kTeamRed);
  m_pOther->SetTeam(kTeamBlue);
  FollowPeer();
  SSyncHostSelectVIPPlayerMsg choice;
  choice.m_nVIPId = kSyncOther;
  EXPECT_EQ(Receive(kSyncOther, 112, WriteSyncMsgBody(choice)), 0);
  EXPECT_EQ(m_pOther->IsVIP(), 0);
  EXPECT_EQ(Receive(kSyncPeer, 112, WriteSyncMsgBody(choice)), 1) << m_log;
  EXPECT_NE(m_pOther->IsVIP(), 0);

  for (int i = 0; i < 10; ++i) Quietly([&] { m_recorder.Update(0.1f); });
  const CSendRecordingRoom::SSent* asked = Only(304);
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(asked->target, kSyncPeer);
  SRequireHostVIPInfoMsg request;
  ASSERT_TRUE(ReadSyncMsgBody(request, asked->body.data(), uint32_t(asked->body.size())));
  EXPECT_EQ(request.m_nRequesterId, m_pLocal->GetObjectId());
  EXPECT_EQ(request.m_bNeedRed, 1);
  EXPECT_EQ(request.m_bNeedBlue, 0);
  EXPECT_EQ(Only(112), nullptr) << "only the host chooses";
}

}  // namespace
