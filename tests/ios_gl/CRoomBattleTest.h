#pragma once
// A real-time room battle run headless against the real server and its
// room server in this process: a guest logged in, the room of another
// member (a bare room session) entered, the room's level loaded through
// the loading scene until the battle HUD scene runs. The steps are the
// tests' own; every frame pumps the replies and the room sessions.
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <memory>
#include <string>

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

class CRoomBattleTest : public ::testing::Test {
 protected:
  // The content's real-time level on the depot's map.
  static constexpr int32_t kRoomLevel = 301;
  static constexpr uint32_t kLocalPSID = 1;
  static constexpr uint32_t kPeerPSID = 2;

  void SetUp() override {
    m_Server.Start(ZORVO_CONTENT_DIR, true);
    if (HasFatalFailure()) return;
    g_AccountInfo.m_strApiBaseUrl = m_Server.BaseUrl() + CRequestPipeline::kApiBase;
    g_AccountInfo.m_strGameServerUrl = m_Server.ZoneUrl(1);
    m_Members.Install(kLocalPSID);
  }
  void TearDown() override {
    m_pBattle.reset();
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

  // The headless game with no level yet, the server's requests and the
  // reports wired, a guest of that device logged in.
  void StartGame(const char* device) {
    CHeadlessBattle::SOptions options;
    options.resourceRoot = ZORVO_CONTENT_DIR;
    options.saveFolder = m_Save.path();
    options.onePixel = true;  // no frame is read back
    m_pBattle = std::make_unique<CHeadlessBattle>(options);
    std::string error;
    ASSERT_TRUE(m_pBattle->Start(&error)) << error;
    g_GameNeighbours.serverRequests = &m_Requests;
    g_GameNeighbours.reporting = &m_Events;
    LogInGuest(device, GameServerBed::SendAndDeliver);
  }
  void EnterGameServer() {
    CGameHttp_Server_Enter* enter = CGameHttp_Server_Enter::GetSharedInstance();
    enter->SetUid(g_AccountInfo.m_nUid);
    ASSERT_TRUE(GameServerBed::SendAndDeliver(enter));
    ASSERT_EQ(enter->GetCode(), 0) << enter->GetMsg();
  }
  // The other member's room of the level, which this device enters.
  void JoinPeersRoom() {
    ASSERT_TRUE(m_Members.Join(RoomPort(), kRoomLevel, kPeerPSID, Waiter())) << m_Server.Log();
    ASSERT_EQ(g_RoomInfo.m_nLevelId, kRoomLevel);
  }
  // The room's own level, as the room flow opens it.
  void OpenRoomLevel() {
    RegisterShellScreens();
    SScreenArgs args;
    args.values[0] = -1;
    cocos2d::CCScene* scene = BuildScreen(kScreenLoading, args);
    ASSERT_NE(scene, nullptr);
    cocos2d::CCDirector::sharedDirector()->replaceScene(scene);
  }
  static bool InBattleScene() {
    cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    return running != nullptr && running->getTag() == GameUI_fightScene::kSceneTag &&
           CGameUI_Scene_Loading::Showing() == nullptr && GameUI_fightScene::Current() != nullptr;
  }

  // Frames of the battle with both room sessions pumped, and the server's
  // replies unless `replies` is false (a request then stays in flight).
  bool Until(const std::function<bool()>& done, bool replies = true) {
    return m_pBattle->RunUntil(
        [&] {
          if (replies) DispatchAllHttpResponses();
          m_Members.Pump();
          usleep(1000);
          return done();
        },
        1500);
  }
  screens_test::CRoomMembers::Until Waiter() {
    return [this](const std::function<bool()>& done) { return Until(done); };
  }
  uint16_t RoomPort() { return static_cast<uint16_t>(m_Server.Server().RoomServer()->Port()); }

  InProcessGameServer m_Server;
  CGameServerRequests m_Requests;
  CEventLog m_Events;
  screens_test::CRoomMembers m_Members;
  TempFolder m_Save{"save"};
  std::unique_ptr<CHeadlessBattle> m_pBattle;
};
