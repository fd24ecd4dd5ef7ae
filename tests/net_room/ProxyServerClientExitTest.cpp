// Another player leaving the room while the fighters stand on the depot
// map: the battle notice names the leaver (and the new owner when the owner
// left) from the fighters' own records, the VIP is chosen again, and the
// player registry keeps the leaver dead until the dead-object list deletes
// it. The room client is real; the room and host manager and the room-flow
// controller are recording doubles.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "GameSystem/player/PlayerOnDepot.h"
#include "GameSystem/src/player/CPlayerManager.h"
#include "GameSystem/src/player/remote/CNetActorPlayer.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "net/room/CProxyServerClient.h"
#include "net/room/NetRoomManagerSlot.h"
#include "net/room/ProxyServerClientSlot.h"
#include "net/room/RoomFlowControllerSlot.h"
#include "net/room/SocketLog.h"
#include "net/room/records/RoomValueSets.h"
#include "net/room/records/SRoomInfo.h"
#include "net_room/ProxyClientDoubles.h"
#include "net_room/SessionRings.h"
#include "support/RoomGoldenFrames.h"

// Named: the test files of a binary may be built as one unit.
namespace proxy_client_exit_test {

constexpr uint32_t kLocal = 40;

// Room records by uid: every fighter built takes its names from its own.
class CNamedPlayersBattle : public CTestPlayerBattle {
 public:
  using CTestPlayerBattle::CTestPlayerBattle;
  bool FindRoomPlayer(int64_t uid, SPlayerRoomRecord* out) override {
    auto found = m_Records.find(uid);
    if (found == m_Records.end()) return false;
    *out = found->second;
    return true;
  }
  // A fighter's net id is the person id of its slot.
  void Name(int64_t uid, int32_t slot, const char* title, const char* nickname, int32_t team) {
    SPlayerRoomRecord& record = m_Records[uid];
    record.m_nUid = uid;
    record.m_nSlot = slot;
    record.m_nTeam = team;
    std::strncpy(record.m_szTitle, title, sizeof record.m_szTitle - 1);
    std::strncpy(record.m_szNickname, nickname, sizeof record.m_szNickname - 1);
  }
  std::map<int64_t, SPlayerRoomRecord> m_Records;
};

class ProxyServerClientExitTest : public PlayerOnDepot {
 protected:
  void SetUp() override {
    PlayerOnDepot::SetUp();
    g_PlayerNeighbours.battle = &m_named;
    m_named.m_pTables = m_battle.m_pTables;
    m_named.Name(77, 0, "Captain", "Ana", kTeamColorBlue);
    ASSERT_EQ(Build(3.0f, 3.0f), 0) << m_log;
    Quietly([] { SetLocalPSID(kLocal); });
    SetSocketLogLevel(0);
    g_RoomInfo.Reset();
    SetProxyServerClient(&m_client);
    SetNetRoomManager(&m_manager);
    SetRoomFlowController(&m_flow);
    FeedSessionClient(m_client, room_golden::LoginReply(kLocal, 0));
    FeedSessionClient(m_client, room_golden::CreateReply(0, 1, 77, kTeamColorBlue));
    Quietly([&] { m_client.Update(0.0f); });
    ASSERT_TRUE(m_client.IsInSession());
  }
  void TearDown() override {
    SetRoomFlowController(nullptr);
    SetNetRoomManager(nullptr);
    SetProxyServerClient(nullptr);
    m_players.Release();
    g_RoomInfo.Reset();
    SetSocketLogLevel(1);
    Quietly([] { SetLocalPSID(0xFFFFFFFFu); });
    PlayerOnDepot::TearDown();
  }

  // A remote fighter in the slot, driven by the session, named by its room
  // record.
  CNetActorPlayer* Remote(int32_t slot, uint32_t psid, const char* title, const char* nickname) {
    SPlayerInit init = PersonAt(5.0f + slot, 3.0f);
    init.m_nUid = 100 + slot;
    init.m_nSessionId = static_cast<int32_t>(psid);
    m_named.Name(init.m_nUid, slot, title, nickname, kTeamColorRed);
    CNetActorPlayer* made = nullptr;
    m_log = Quietly([&] { made = m_players.CreateRemotePlayer(NetId(slot), init); });
    return made;
  }
  static int32_t NetId(int32_t slot) { return CActorPlayer::kPersonIdBase + slot; }
  void RoomPlayer(uint32_t psid) { m_manager.m_Players[psid].m_nPSID = static_cast<int32_t>(psid); }
  CallList CallsOf(const std::string& prefix) const {
    CallList found;
    for (const std::string& call : m_calls) {
      if (call.compare(0, prefix.size(), prefix) == 0) found.push_back(call);
    }
    return found;
  }
  void Leave(uint32_t psid, uint32_t newOwner, uint8_t reason) {
    m_calls.clear();
    FeedSessionClient(m_client, room_golden::ExitNotice(psid, kLocal, newOwner, reason));
    m_log = Quietly([&] { m_client.Update(0.0f); });
  }

  CNamedPlayersBattle m_named{&m_map};
  CPlayerManager m_players;
  CProxyServerClient m_client;
  CRecordingNetRoomManager m_manager{&m_calls};
  CRecordingRoomFlow m_flow{&m_calls};
};

TEST_F(ProxyServerClientExitTest, TheNoticeNamesTheLeaverAndTheNewOwnerWhenTheOwnerLeft) {
  struct SCase {
    bool ownerLeaves;
    uint8_t reason;
    const char* notice;  // "" none
  } const cases[] = {
      {true, 0, "manager AddSystemMessage 39004 Sergeant Bo Captain Ana"},
      {true, 1, "manager AddSystemMessage 39006 Sergeant Bo Captain Ana"},
      {false, 1, "manager AddSystemMessage 39005 Sergeant Bo"},
      {false, 0, "manager AddSystemMessage 39002 Sergeant Bo"},
      {false, 2, ""},
  };
  int32_t slot = 0;
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::string(c.ownerLeaves ? "owner " : "guest ") + std::to_string(c.reason));
    const uint32_t psid = 50 + ++slot;
    CNetActorPlayer* leaver = Remote(slot, psid, "Sergeant", "Bo");
    ASSERT_NE(leaver, nullptr) << m_log;
    ASSERT_EQ(leaver->GetObjectId(), NetId(slot));
    RoomPlayer(psid);
    g_RoomInfo.m_nOwner = c.ownerLeaves ? static_cast<int32_t>(psid) : static_cast<int32_t>(kLocal);
    Leave(psid, kLocal, c.reason);
    CallList expected = Split(c.notice);
    expected.push_back("manager SetHostPSID 40");
    expected.push_back("manager RemoveRoomPlayer " + std::to_string(psid));
    expected.push_back("manager StartBeginGameCountdown");
    EXPECT_EQ(CallsOf("manager"), expected);
    EXPECT_EQ(g_RoomInfo.m_nOwner, static_cast<int32_t>(kLocal));
    EXPECT_TRUE(leaver->IsDead()) << "kept dead for the dead-object list";
    EXPECT_EQ(m_players.GetRemotePlayer(NetId(slot)), leaver);
  }
}

TEST_F(ProxyServerClientExitTest, AVIPWhoLeftIsReplacedOnItsTeamNeverByItself) {
  CNetActorPlayer* leaver = Remote(7, 62, "Major", "Cy");
  ASSERT_NE(leaver, nullptr) << m_log;
  Quietly([&] { leaver->SetVIP(true); });
  g_RoomInfo.m_nOwner = kLocal;
  Leave(62, kLocal, 0);
  EXPECT_EQ(CallsOf("manager SelectVIP"), (CallList{"manager SelectVIP 1 " + std::to_string(NetId(7))}));
}

TEST_F(ProxyServerClientExitTest, ANewOwnerWithoutAnActorGivesNoNoticeButTheRestRuns) {
  CNetActorPlayer* leaver = Remote(8, 63, "Major", "Cy");
  ASSERT_NE(leaver, nullptr) << m_log;
  g_RoomInfo.m_nOwner = 63;
  Leave(63, 99, 0);
  EXPECT_EQ(CallsOf("manager AddSystemMessage"), CallList{});
  EXPECT_EQ(g_RoomInfo.m_nOwner, 99);
  EXPECT_EQ(CallsOf("manager RemoveRoomPlayer"), (CallList{"manager RemoveRoomPlayer 63"}));
  EXPECT_TRUE(leaver->IsDead());
}

}  // namespace proxy_client_exit_test
