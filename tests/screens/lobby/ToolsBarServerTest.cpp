// The tool bar's capsule button against zorvo-server in this process, with
// a guest logged in and entered through the real requests and the server's
// clock as the client's: a free draw shows the free caption and pulses, a
// draw takes it away, a day later it comes back; the reply's flag changes
// only when the frame delivers it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "GameSystem/src/config/IFormulaAccessHost.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/CGameHttpWorker.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/CGameHttp_Server_Enter.h"
#include "net/requests/event/CGameHttp_Gashapon_Open.h"
#include "net/requests/event/CGameHttp_Gashapon_Query.h"
#include "net_requests/GameServerBed.h"
#include "net_requests/GuestLogin.h"
#include "net_requests/InProcessGameServer.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/lobby/menu/CGameUI_toolsBar.h"
#include "server/CServerClock.h"
#include "server/http/CRequestPipeline.h"
#include "tests/screens/support/MenuSceneDoubles.h"
#include "tests/screens/support/ScreensTestBed.h"
#include "tests/screens/support/ShellDoubles.h"

namespace tools_bar_server_test {

// In seconds, while the server's clock is set and advanced in milliseconds; the test therefore
// passes 86400 * 1000 = 86400000 to Advance.
constexpr int64_t kServerDay = 86400;

int NetworkUp() { return 1; }

// The server's clock as the client's.
class CBarServerClock : public IFormulaAccessHost {
 public:
  explicit CBarServerClock(CServerClock& clock) : m_Clock(clock) {}
  // Read anew on each call, so when a test moves the server's clock the client's time moves with
  // it and the two cannot drift apart.
  int64_t GetServerTime() const override { return m_Clock.NowSeconds(); }
  int IsVIPSureUpgrade() const override { return 0; }

 private:
  // Not owned. m_Server is declared before m_pClock in the fixture, so the clock referred to here
  // outlives this adapter.
  CServerClock& m_Clock;
};

using CServerToolsBarNeighbours = screens_test::CToolsBarMenuNeighbours;

class ToolsBarServerTest : public screens_test::ScreensTest {
 protected:
  // The order matters: the clock and both addresses are in place before the login, the login
  // supplies the uid for the enter request, and the menu's sources are set last. An ASSERT in a
  // called function returns only from that function, hence the HasFatalFailure checks.
  void SetUp() override {
    ScreensTest::SetUp();
    if (HasFatalFailure()) return;
    m_kit->texts["GAME_UI_MAINMENU_BTN_GASHAPON"] = "Capsules";
    m_kit->texts["GAME_UI_MAINMENU_BTN_FREE"] = "FREE";
    m_SavedNeighbours = g_GameNeighbours;
    g_GameNeighbours.platform = &m_Platform;
    m_Server.Start();
    if (HasFatalFailure()) return;
    // A fixed instant, so the outcome does not depend on when the test runs.
    m_Server.Server().Clock().Set(1765800000000LL);
    m_pClock = std::make_unique<CBarServerClock>(m_Server.Server().Clock());
    IFormulaAccessHost::Install(m_pClock.get());
    g_AccountInfo.m_strApiBaseUrl = m_Server.BaseUrl() + CRequestPipeline::kApiBase;
    g_AccountInfo.m_strGameServerUrl = m_Server.ZoneUrl(1);
    LogInGuest("device-tools-bar-1", GameServerBed::SendAndDeliver);
    m_Store.Init();
    CGameHttp_Server_Enter* enter = CGameHttp_Server_Enter::GetSharedInstance();
    enter->SetUid(g_AccountInfo.m_nUid);
    ASSERT_TRUE(GameServerBed::SendAndDeliver(enter));
    ASSERT_EQ(enter->GetCode(), 0) << enter->GetMsg();
    GameUI_freshGuide::GetSharedInstance()->SetGuideStep(5000);
    GameUI_normalScene::SetNetworkStatusSource(&NetworkUp);
    SetMenuNeighbours(&m_Neighbours);
  }
  void TearDown() override {
    // Requests still registered are delivered first, while the worker and the server are still up
    // to finish them.
    for (CGameHttpBase* request : CGameHttpBase::Registered()) GameServerBed::Deliver(request);
    ScreensTest::TearDown();
    CGameHttpWorker::Shared().Stop();
    m_Server.Stop();
    ClearAllHttpRequestCaches();
    SetMenuNeighbours(nullptr);
    GameUI_normalScene::SetNetworkStatusSource(nullptr);
    GameUI_freshGuide::GetSharedInstance()->ResetStep();
    // The installed host is a raw pointer to m_pClock's object, so it is taken out before the
    // fixture's members are destroyed.
    IFormulaAccessHost::Install(nullptr);
    g_AccountInfo.m_strApiBaseUrl.clear();
    g_AccountInfo.m_strGameServerUrl.clear();
    g_AccountInfo.m_nUid = 0;
    g_AccountInfo.m_strLoginToken.clear();
    g_RecordServerConfig = SRecordServerConfig();
    g_GameNeighbours = m_SavedNeighbours;
  }

  // The pushed scene becomes the running one only in the director's next frame, so a frame is run
  // before the bar is handed back. EXPECT with an early return is used because ASSERT needs a
  // function returning void.
  CGameUI_toolsBar* OpenMenu() {
    screens_test::CTestMenuScreen* screen =
        screens_test::CTestMenuScreen::create(GameUI_normalScene::kFullFrame, false, true);
    EXPECT_NE(screen, nullptr);
    if (screen == nullptr) return nullptr;
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    scene->addChild(screen);
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    Frame(1.0 / 60);
    return dynamic_cast<CGameUI_toolsBar*>(screen->GetToolsBar());
  }
  // The reply delivered as the frame does it, then a frame drawn.
  void PumpUntilAnswered(CGameHttpBase* request) {
    // Delivery updates the request; the frame after it lets the bar read the new state and change
    // its caption.
    EXPECT_TRUE(GameServerBed::Deliver(request));
    Frame(1.0 / 60);
  }
  std::string Caption(CGameUI_toolsBar* bar) { return bar->GetGashaponLabel()->getString(); }

  InProcessGameServer m_Server;
  std::unique_ptr<CBarServerClock> m_pClock;
  shell_test::CShellPlatform m_Platform;
  SGameNeighbours m_SavedNeighbours;
  CWebSaveSystem m_Store;
  CServerToolsBarNeighbours m_Neighbours;
};

TEST_F(ToolsBarServerTest, AFreeCapsuleDrawShowsTheFreeCaptionAndPulsesUntilItIsDrawn) {
  CGameHttp_Gashapon_Query* query = CGameHttp_Gashapon_Query::GetSharedInstance();
  // The request is a shared instance, so a flag left by an earlier test would show the free
  // caption from the start.
  query->ClearFlags();
  CGameUI_toolsBar* bar = OpenMenu();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->GetGashaponLabel(), nullptr);
  // The reply is not delivered yet, so the plain caption must stand even though this guest has a
  // free draw.
  EXPECT_EQ(Caption(bar), "Capsules");
  EXPECT_TRUE(query->IsPending()) << "entering asks the server";
  PumpUntilAnswered(query);
  EXPECT_EQ(query->GetCode(), 0) << query->GetMsg();
  EXPECT_EQ(Caption(bar), "FREE") << "never drawn";
  EXPECT_EQ(std::string(bar->GetGashaponShadow()->getString()), "FREE");
  EXPECT_TRUE(bar->IsButtonPulsing(CGameUI_toolsBar::kGashaponButton));

  CGameHttp_Gashapon_Open* draw = CGameHttp_Gashapon_Open::GetSharedInstance();
  draw->SetDrawCount(1);
  draw->SetFreeDraw(1);
  ASSERT_TRUE(GameServerBed::SendAndDeliver(draw));
  ASSERT_EQ(draw->GetCode(), 0) << draw->GetMsg();
  // The test sends no query between the draw and this frame: the caption must fall back on the
  // draw's reply alone.
  Frame(1.0 / 60);
  EXPECT_EQ(Caption(bar), "Capsules");
  EXPECT_FALSE(bar->IsButtonPulsing(CGameUI_toolsBar::kGashaponButton));

  // A day on the server's clock: free again, but only once the frame has
  // delivered the reply.
  m_Server.Server().Clock().Advance(kServerDay * 1000);
  ASSERT_TRUE(query->Send());
  // Sleeps instead of drawing frames, so nothing is delivered meanwhile. The limit is 20000 * 2
  // ms, about 40 seconds, after which the next assertion fails rather than the test hanging.
  for (int i = 0; i < 20000 && query->IsInFlight(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_FALSE(query->IsInFlight());
  EXPECT_FALSE(query->IsFreeAvailable()) << "the worker wrote nothing the frame reads";
  // This frame shows that an answer which has arrived but is not dispatched leaves the caption
  // alone.
  Frame(1.0 / 60);
  EXPECT_EQ(Caption(bar), "Capsules");
  // The hand-over point: only here does the finished reply reach the request's flag.
  DispatchAllHttpResponses();
  EXPECT_TRUE(query->IsFreeAvailable());
  Frame(1.0 / 60);
  EXPECT_EQ(Caption(bar), "FREE");
  EXPECT_TRUE(bar->IsButtonPulsing(CGameUI_toolsBar::kGashaponButton));
}

TEST_F(ToolsBarServerTest, WithoutNetworkTheMachineIsNotAsked) {
  // Replaces the source set in SetUp, and has to come before OpenMenu because entering the menu is
  // what sends the query.
  GameUI_normalScene::SetNetworkStatusSource([] { return 0; });
  CGameHttp_Gashapon_Query* query = CGameHttp_Gashapon_Query::GetSharedInstance();
  query->ClearFlags();
  CGameUI_toolsBar* bar = OpenMenu();
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(query->IsPending());
  // Half a second of frames, so a query sent later than on entering would have a chance to show.
  Run(0.5);
  EXPECT_EQ(Caption(bar), "Capsules");
}

}  // namespace tools_bar_server_test
