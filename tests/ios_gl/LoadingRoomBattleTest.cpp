// The loading scene of a real-time room's level with the game running
// headless against the real server and its room server in this process:
// the level really loads, so the room's other member hears the load's end
// (room message 404) carrying the local session id, the game server gets
// the fight start, and code 0 enters the battle HUD scene.
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "UI/src/scene/GameUI_fightScene.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "ios/headless/CHeadlessBattle.h"
#include "net/http/CGameHttpWorker.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/CGameHttp_Server_Enter.h"
#include "net/requests/CGameServerRequests.h"
#include "net/requests/fight/CGameHttp_MultiFightStart.h"
#include "net/room/CProxyServerClient.h"
#include "net/room/CSessionClient.h"
#include "net/room/ProxyServerClientSlot.h"
#include "net/room/SocketLog.h"
#include "net/room/functions/RoomFunctions.h"
#include "net/room/records/RoomValueSets.h"
#include "net/room/records/SRoomInfo.h"
#include "net_requests/GameServerBed.h"
#include "net_requests/GuestLogin.h"
#include "net_requests/InProcessGameServer.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/shell/CGameUI_Scene_Loading.h"
#include "screens/shell/ShellScreens.h"
#include "server/room/CRoomServer.h"
#include "support/TempFolder.h"
#include "tests/screens/support/CEventLog.h"

namespace loading_room_battle_test {

// The content's real-time level on the depot's map.
constexpr int32_t kRoomLevel = 301;
constexpr uint32_t kLocalPSID = 1;
constexpr uint32_t kPeerPSID = 2;
constexpr uint16_t kLoadFinished = 404;

// The room's other member reduced to its session: the id and first field
// of every game message relayed to it.
class CLoadFinishPeer : public CSessionClient {
 public:
  ~CLoadFinishPeer() override { StopWorkers(); }
  struct SHeard {
    uint16_t id;
    int32_t field;
  };
  std::vector<SHeard> heard;

 protected:
  void OnRelayData(uint32_t bodySize) override {
    std::vector<uint8_t> data(bodySize);
    if (bodySize > 0) Read(data.data(), bodySize);
    // The header {i32 sender, u16 id, i32 target}, then the body.
    if (data.size() < 14) return;
    uint32_t field = 0;
    for (int i = 3; i >= 0; --i) field = (field << 8) | data[10 + i];
    heard.push_back({static_cast<uint16_t>(data[4] | (data[5] << 8)), static_cast<int32_t>(field)});
  }
};

class LoadingRoomBattleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Server.Start(ZORVO_CONTENT_DIR, true);
    if (HasFatalFailure()) return;
    g_AccountInfo.m_strApiBaseUrl = m_Server.BaseUrl() + CRequestPipeline::kApiBase;
    g_AccountInfo.m_strGameServerUrl = m_Server.ZoneUrl(1);
    SetSocketLogLevel(0);
    SetLocalPSID(kLocalPSID);
    SetProxyServerClient(&m_Client);
  }
  void TearDown() override {
    m_Client.Disconnect();
    m_Peer.Disconnect();
    SetProxyServerClient(nullptr);
    SetLocalPSID(0xFFFFFFFFu);
    SetSocketLogLevel(1);
    for (CGameHttpBase* request : CGameHttpBase::Registered()) GameServerBed::Deliver(request);
    CGameHttpWorker::Shared().Stop();
    ClearAllHttpRequestCaches();
    ClearScreenBuilders();
    g_GameNeighbours.serverRequests = nullptr;
    g_GameNeighbours.reporting = nullptr;
    g_AccountInfo.m_nUid = 0;
    g_AccountInfo.m_strLoginToken.clear();
    g_AccountInfo.m_strApiBaseUrl.clear();
    g_AccountInfo.m_strGameServerUrl.clear();
    g_RoomInfo.Reset();
    m_Server.Stop();
  }

  // Frames of the battle with the replies and both room sessions pumped.
  bool Until(CHeadlessBattle& battle, const std::function<bool()>& done) {
    return battle.RunUntil(
        [&] {
          DispatchAllHttpResponses();
          m_Client.Update(0.0f);
          m_Peer.Update(0.0f);
          usleep(1000);
          return done();
        },
        1500);
  }
  bool PeerHeard(uint16_t id) const {
    for (const CLoadFinishPeer::SHeard& message : m_Peer.heard) {
      if (message.id == id) return true;
    }
    return false;
  }

  InProcessGameServer m_Server;
  CGameServerRequests m_Requests;
  CEventLog m_Events;
  CProxyServerClient m_Client;
  CLoadFinishPeer m_Peer;
};

TEST_F(LoadingRoomBattleTest, TheRoomsLevelLoadsTellsTheRoomAndEntersTheBattleOnCodeZero) {
  TempFolder save{"save"};
  CHeadlessBattle::SOptions options;
  options.resourceRoot = ZORVO_CONTENT_DIR;
  options.saveFolder = save.path();
  CHeadlessBattle battle(options);
  std::string error;
  ASSERT_TRUE(battle.Start(&error)) << error;
  g_GameNeighbours.serverRequests = &m_Requests;
  g_GameNeighbours.reporting = &m_Events;
  LogInGuest("device-loading-room", GameServerBed::SendAndDeliver);
  CGameHttp_Server_Enter* enter = CGameHttp_Server_Enter::GetSharedInstance();
  enter->SetUid(g_AccountInfo.m_nUid);
  ASSERT_TRUE(GameServerBed::SendAndDeliver(enter));
  ASSERT_EQ(enter->GetCode(), 0) << enter->GetMsg();

  // The other member's room of the level, which this device enters.
  const uint16_t port = static_cast<uint16_t>(m_Server.Server().RoomServer()->Port());
  ASSERT_TRUE(m_Peer.Connect(CRoomServer::kHost, port, 3));
  m_Peer.Login(kPeerPSID);
  ASSERT_TRUE(Until(battle, [&] { return m_Peer.IsLoggedIn(); }));
  m_Peer.CreateSession("Peer", "", kRoomLevel, 100, 0, kRoomStatusPrepare, 0xFF, 8, 1);
  ASSERT_TRUE(Until(battle, [&] { return m_Peer.IsInSession(); }));
  SRoomEnterParam param;
  param.m_nLevelId = kRoomLevel;
  param.m_nRoomId = static_cast<int32_t>(m_Peer.GetSessionId());
  ASSERT_EQ(GLI_EnterRoom(CRoomServer::kHost, port, param, 0), kRoomJoinSent);
  ASSERT_TRUE(Until(battle, [] { return GLI_IsInRoom(); })) << m_Server.Log();
  ASSERT_EQ(g_RoomInfo.m_nLevelId, kRoomLevel);

  // The room's own level, as the room flow opens it.
  RegisterShellScreens();
  SScreenArgs args;
  args.values[0] = -1;
  cocos2d::CCScene* scene = BuildScreen(kScreenLoading, args);
  ASSERT_NE(scene, nullptr);
  cocos2d::CCDirector::sharedDirector()->replaceScene(scene);
  ASSERT_TRUE(Until(battle, [&] { return PeerHeard(kLoadFinished); })) << m_Server.Log();
  for (const CLoadFinishPeer::SHeard& message : m_Peer.heard) {
    if (message.id == kLoadFinished) {
      EXPECT_EQ(message.field, static_cast<int32_t>(GetLocalPSID()));
    }
  }
  EXPECT_EQ(CGameHttp_MultiFightStart::GetSharedInstance()->GetMapId(), kRoomLevel);
  ASSERT_TRUE(Until(battle, [] {
    cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    return running != nullptr && running->getTag() == GameUI_fightScene::kSceneTag &&
           CGameUI_Scene_Loading::Showing() == nullptr && GameUI_fightScene::Current() != nullptr;
  })) << m_Server.Log();
  EXPECT_NE(m_Server.Log().find("multi/fight_start uid="), std::string::npos);
  EXPECT_EQ(CGameHttp_MultiFightStart::GetSharedInstance()->GetCode(), 0);
  bool reported = false;
  for (const std::string& event : m_Events.m_Lines) reported = reported || event == "state_rtmp_level_start|301,Touch";
  EXPECT_TRUE(reported);
}

}  // namespace loading_room_battle_test
