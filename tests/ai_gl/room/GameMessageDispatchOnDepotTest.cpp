// A player entering the depot battle while the room plays: the room's
// owner tells the newcomer the rules' state in the form of the rules' type
// (103, 109 or 116), and only then. The rules are the real ones of each
// mode; what the dispatch sends is recorded at the room's outgoing end.
#include <gtest/gtest.h>

#include <vector>

#include "Actor/src/world/CDropItemSystem.h"
#include "GameSystem/src/player/CPlayerManager.h"
#include "GameSystem/src/player/SPlayerInit.h"
#include "GameSystem/src/player/remote/CNetActorPlayer.h"
#include "GameSystem/src/player/remote/messages/PlayerEnterRecords.h"
#include "GameSystem/src/player/remote/messages/SyncMsgBodies.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem_gl/system/DepotBattleTest.h"
#include "ai/room/CGameMessageDispatch.h"
#include "ai/room/CSendRecordingRoom.h"
#include "ai/rules/CCompetitionRulesBase.h"
#include "net/room/records/SPlayerRoomAttrib.h"
#include "net/room/records/SRoomInfo.h"

namespace {

constexpr int32_t kPeerNetId = 9;
constexpr int32_t kPeerPsid = 11;
constexpr uint64_t kPeerUid = 501;

class GameMessageDispatchOnDepotTest : public DepotBattleTest {
 protected:
  GameMessageDispatchOnDepotTest() : DepotBattleTest(64, 48) {}

  void SetUp() override {
    DepotBattleTest::SetUp();
    if (HasFatalFailure()) return;
    g_GameNeighbours.room = &m_recorder;
    SPlayerRoomAttrib peer;
    peer.SetUid(kPeerUid);
    peer.m_nPSID = kPeerPsid;
    m_recorder.SetRoomPlayer(peer);
  }
  void TearDown() override {
    g_RoomInfo.Reset();
    DepotBattleTest::TearDown();
  }

  // The 6 of the peer's player, a few metres ahead of the local fighter.
  std::vector<uint8_t> EnterBody() {
    const SPlayerInit init = InitAhead(static_cast<int64_t>(kPeerUid), 3.0f);
    SSyncPlayerEnterGameMsg entered;
    entered.m_Equip = init.m_Equip;
    entered.m_uUid = kPeerUid;
    for (int i = 0; i < 3; ++i) entered.m_vStartPosition[i] = init.m_afRevivePosition[i];
    return WriteSyncMsgBody(entered);
  }

  CSendRecordingRoom m_recorder;
  CGameMessageDispatch m_dispatch{m_recorder};
};

TEST_F(GameMessageDispatchOnDepotTest, ThePlayingRoomsOwnerTellsANewcomerTheRulesState) {
  ASSERT_NE(CDropItemSystem::GetSingleton(), nullptr);
  ASSERT_FALSE(CDropItemSystem::GetSingleton()->GetItems().empty());
  const uint32_t local = GetLocalPSID();
  const struct {
    int32_t mode;
    int32_t status;
    uint32_t owner;
    std::vector<uint16_t> sent;
  } cases[] = {
      {101, 3, local, {101, 202, 103}},      // team deathmatch
      {105, 3, local, {101, 202, 103}},      // VIP
      {100, 3, local, {101, 202, 109}},      // deathmatch
      {108, 3, local, {101, 202, 116}},      // team kill
      {101, 2, local, {101, 202}},           // still waiting
      {101, 1, local, {101, 202}},           // preparing
      {101, 3, local + 1, {101, 202}},       // another's room
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " status " << c.status << " owner " << c.owner);
    ASSERT_EQ(m_recorder.CreateCompetitionRulesOfMode(c.mode), 0);
    ASSERT_NE(m_recorder.GetCompetitionRules(), nullptr);
    ASSERT_EQ(m_recorder.GetCompetitionRules()->GetType(), c.mode);
    g_RoomInfo.m_eStatus = c.status;
    g_RoomInfo.m_nOwner = static_cast<int32_t>(c.owner);
    m_recorder.m_Sent.clear();
    const std::vector<uint8_t> body = EnterBody();
    EXPECT_EQ(m_dispatch.OnGameMessage(kPeerNetId, 6, body.data(), static_cast<uint32_t>(body.size())), 1);
    // The host announces its drop items again after the rules: inits, then
    // states.
    std::vector<uint16_t> sent = c.sent;
    const size_t items = CDropItemSystem::GetSingleton()->GetItems().size();
    sent.insert(sent.end(), items, 104);
    sent.insert(sent.end(), items, 105);
    EXPECT_EQ(m_recorder.SentIds(), sent);
    CPlayerManager* players = CPlayerManager::GetSingleton();
    players->DeleteRemotePlayer(players->GetRemotePlayer(kPeerNetId));
  }
}

}  // namespace
