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
#include "net/room/functions/RoomFunctions.h"
#include "net/room/records/SRoomInfo.h"
#include "net_requests/GameServerBed.h"
#include "net_requests/GuestLogin.h"
#include "net_requests/InProcessGameServer.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/shell/CGameUI_Scene_Loading.h"
#include "screens/shell/ShellScreens.h"
#include "support/TempFolder.h"
#include "tests/screens/support/CEventLog.h"
#include "tests/screens/support/CRoomMembers.h"

namespace loading_room_battle_test {

// The content's real-time level on the depot's map.
constexpr int32_t kRoomLevel = 301;
constexpr uint32_t kLocalPSID = 1;
constexpr uint32_t kPeerPSID = 2;
constexpr uint16_t kLoadFinished = 404;

class LoadingRoomBattleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Server.Start(ZORVO_CONTENT_DIR, true);
    if (HasFatalFailure()) return;
    g_AccountInfo.m_strApiBaseUrl = m_Server.BaseUrl() + CRequestPipeline::kApiBase;
    g_AccountInfo.m_strGameServerUrl = m_Server.ZoneUrl(1);
    m_Members.Install(kLocalPSID);
  }
  void TearDown() override {
    m_Members.Remove();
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
          m_Members.Pump();
          usleep(1000);
          return done();
        },
        1500);
  }

  InProcessGameServer m_Server;
  CGameServerRequests m_Requests;
  CEventLog m_Events;
  screens_test::CRoomMembers m_Members;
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
  ASSERT_TRUE(m_Members.Join(port, kRoomLevel, kPeerPSID,
                             [&](const std::function<bool()>& done) { return Until(battle, done); }))
      << m_Server.Log();
  ASSERT_EQ(g_RoomInfo.m_nLevelId, kRoomLevel);

  // The room's own level, as the room flow opens it.
  RegisterShellScreens();
  SScreenArgs args;
  args.values[0] = -1;
  cocos2d::CCScene* scene = BuildScreen(kScreenLoading, args);
  ASSERT_NE(scene, nullptr);
  cocos2d::CCDirector::sharedDirector()->replaceScene(scene);
  ASSERT_TRUE(Until(battle, [&] { return m_Members.peer.Heard(kLoadFinished); })) << m_Server.Log();
  for (const screens_test::CRoomPeerSession::SHeard& message : m_Members.peer.heard) {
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
