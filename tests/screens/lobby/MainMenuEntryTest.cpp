// The main menu's first entry with a guest logged in and entered through
// the real requests against zorvo-server in this process, its record
// holding points lost while away: the news dialog, then the lost-point
// notice, then the gift pop-up and the guide's box; a later main menu
// shows none of them.
#include <json-c/json.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "GameSystem/src/records/functions/LevelEntryChecks.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "net/http/COnlineClock.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/CGameHttp_Server_Enter.h"
#include "net/wire/CWireReader.h"
#include "net_requests/GuestLogin.h"
#include "screens/framework/base/IMenuNeighbours.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/lobby/menu/CGameUI_Scene_Mainmenu_Chart.h"
#include "screens/lobby/menu/CLostPointNotice.h"
#include "screens/lobby/menu/IMainMenuNeighbours.h"
#include "screens/lobby/LobbyScreens.h"
#include "server/store/CRecordStore.h"
#include "tests/screens/support/MenuSceneDoubles.h"
#include "tests/screens/support/NodeFinders.h"
#include "tests/screens/support/ShellServerTest.h"

namespace main_menu_entry_test {

using cocos2d::CCDirector;
using cocos2d::CCScene;

constexpr int kZone = 1;

// The reward screens' side: the news flag follows the test scene pushed
// under the news dialog's name; what the menu asks for is noted in order.
class CEntryNeighbours : public IMainMenuNeighbours {
 public:
  bool IsNewsDialogOpen() override { return newsOpen; }
  void ShowGiftPopup(cocos2d::CCNode*) override { asked.push_back("gift"); }
  bool newsOpen = false;
  std::vector<std::string> asked;
};

CEntryNeighbours* g_pEntryNeighbours = nullptr;

CCScene* BuildNewsScene(const SScreenArgs&) {
  g_pEntryNeighbours->newsOpen = true;
  g_pEntryNeighbours->asked.push_back("news");
  return CCScene::create();
}

class MainMenuEntryTest : public shell_test::ShellServerTest {
 protected:
  void SetUp() override {
    ShellServerTest::SetUp();
    m_kit->texts["GAME_UI_GUIDE_MSG_2000"] = "Lucky house";
    g_pEntryNeighbours = &m_Entry;
    SetMainMenuNeighbours(&m_Entry);
    SetMenuNeighbours(&m_Bar);
    GameUI_normalScene::SetNetworkStatusSource([] { return 1; });
    CGameUI_Scene_Mainmenu_Chart::ResetProcessFlags();
    RegisterLobbyScreens();
    RegisterScreenBuilder(kScreenNews, &BuildNewsScene);
  }
  void TearDown() override {
    ShellServerTest::TearDown();
    COnlineClock::Stop();
    SetMainMenuNeighbours(nullptr);
    SetMenuNeighbours(nullptr);
    GameUI_normalScene::SetNetworkStatusSource(nullptr);
    CGameUI_Scene_Mainmenu_Chart::ResetProcessFlags();
    GameUI_freshGuide::GetSharedInstance()->ResetStep();
    CLostPointNotice::SetNoticed(false);
    g_pEntryNeighbours = nullptr;
  }

  bool DeliverNow(CGameHttpBase* request) {
    UseServerApi();
    if (!request->Send()) return false;
    WaitFor([request] { return !request->IsInFlight(); });
    DispatchAllHttpResponses();
    return true;
  }
  void Enter() {
    CGameHttp_Server_Enter* enter = CGameHttp_Server_Enter::GetSharedInstance();
    enter->SetUid(g_AccountInfo.m_nUid);
    ASSERT_TRUE(DeliverNow(enter));
    ASSERT_EQ(enter->GetCode(), 0) << enter->GetMsg();
  }
  // A guest whose stored record says it lost points while away, entered
  // again so that the entry reports them.
  void EnterGuestWithLostPoints(int lost) {
    g_AccountInfo.m_strGameServerUrl = m_Server.ZoneUrl(kZone);
    LogInGuest("device-menu-1", [this](CGameHttpBase* request) { return DeliverNow(request); });
    Enter();
    CRecordStore records(m_Server.Server().Store().Connection());
    std::string body;
    ASSERT_TRUE(records.Find(g_AccountInfo.m_nUid, kZone, body));
    CWireReader::JsonPtr record = CWireReader::Parse(body);
    ASSERT_TRUE(record);
    json_object_object_add(record.get(), "lost_point", json_object_new_int(lost));
    ASSERT_TRUE(records.SaveRecord(g_AccountInfo.m_nUid, kZone, record.get(), std::time(nullptr)));
    Enter();
    ASSERT_EQ(CGameHttp_Server_Enter::GetSharedInstance()->GetLostPoint(), lost);
  }

  // A main menu as the running scene, its entry under way.
  CGameUI_Scene_Mainmenu_Chart* ShowMainMenu() {
    CCScene* scene = BuildScreen(kScreenMainMenu, SScreenArgs());
    if (scene == nullptr) return nullptr;
    CCDirector::sharedDirector()->replaceScene(scene);
    Run(0.2);
    return dynamic_cast<CGameUI_Scene_Mainmenu_Chart*>(scene->getChildByTag(CGameUI_Scene_Mainmenu_Chart::kNodeTag));
  }
  static CCScene* Running() { return CCDirector::sharedDirector()->getRunningScene(); }

  CEntryNeighbours m_Entry;
  screens_test::CTestMenuNeighbours m_Bar;
};

TEST_F(MainMenuEntryTest, TheFirstMenuShowsNewsThenLostPointsThenGiftAndGuideAndALaterMenuShowsNothing) {
  m_kit->texts["GAME_UI_LOST_POINT_CONTENT"] = "Lost %d";
  ASSERT_NO_FATAL_FAILURE(EnterGuestWithLostPoints(3));
  GameUI_freshGuide::GetSharedInstance()->SetGuideStep(1008);

  CGameUI_Scene_Mainmenu_Chart* menu = ShowMainMenu();
  ASSERT_NE(menu, nullptr);
  CCScene* menuScene = static_cast<CCScene*>(menu->getParent());
  EXPECT_EQ(m_Entry.asked, (std::vector<std::string>{"news"}));
  EXPECT_EQ(GLI_GetGameMode(), CGameUI_Scene_Mainmenu_Chart::kGameMode);
  EXPECT_NE(std::find(m_Reporting.events.begin(), m_Reporting.events.end(), "ui_mainmenu|Chart"),
            m_Reporting.events.end());
  EXPECT_NE(std::find(m_Bar.calls.begin(), m_Bar.calls.end(), "bar attached"), m_Bar.calls.end());
  Run(1.0);
  ASSERT_NE(Running(), menuScene) << "the news dialog is pushed over the menu";
  EXPECT_EQ(BoxIn(menuScene), nullptr) << "the notice waits for the news";

  m_Entry.newsOpen = false;
  CCDirector::sharedDirector()->popScene();
  Run(0.5);
  ASSERT_EQ(Running(), menuScene);
  CGameUI_messagebox* notice = BoxIn(menuScene);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->GetTag(), CGameUI_Scene_Mainmenu_Chart::kLostPointBoxTag);
  ASSERT_NE(notice->GetTextLabel(), nullptr);
  EXPECT_STREQ(notice->GetTextLabel()->getString(), "Lost 3");
  EXPECT_EQ(m_Entry.asked, (std::vector<std::string>{"news"})) << "the gift waits for the notice";

  PressBox(notice, 1);
  Run(0.5);
  EXPECT_TRUE(CLostPointNotice::IsNoticed());
  EXPECT_FALSE(CGameUI_Scene_Mainmenu_Chart::IsLostPointBoxOpen());
  EXPECT_EQ(m_Entry.asked, (std::vector<std::string>{"news", "gift"}));
  CGameUI_messagebox* guide = BoxIn(menu);
  ASSERT_NE(guide, nullptr);
  EXPECT_TRUE(shell_test::ShowsText(guide, "Lucky house"));
  EXPECT_EQ(GameUI_freshGuide::GetSharedInstance()->GetGuideStep(), 2000);
  EXPECT_EQ(menu->GetEntryState(), CGameUI_Scene_Mainmenu_Chart::kEntryDone);

  // A lobby went back to a new main menu.
  CGameUI_Scene_Mainmenu_Chart* again = ShowMainMenu();
  ASSERT_NE(again, nullptr);
  Run(1.0);
  EXPECT_EQ(m_Entry.asked, (std::vector<std::string>{"news", "gift"}));
  EXPECT_EQ(BoxIn(Running()), nullptr);
  EXPECT_EQ(again->GetEntryState(), CGameUI_Scene_Mainmenu_Chart::kEntryDone);
}

// Before the guide's step 34 no news opens, and a text that does not fit
// its value shows as it stands.
TEST_F(MainMenuEntryTest, ANoticeTextThatDoesNotFitItsValueShowsUnformattedWithoutNewsBeforeStep34) {
  m_kit->texts["GAME_UI_LOST_POINT_CONTENT"] = "Lost %s";
  ASSERT_NO_FATAL_FAILURE(EnterGuestWithLostPoints(3));
  GameUI_freshGuide::GetSharedInstance()->SetGuideStep(33);

  CGameUI_Scene_Mainmenu_Chart* menu = ShowMainMenu();
  ASSERT_NE(menu, nullptr);
  Run(0.2);
  EXPECT_TRUE(m_Entry.asked.empty());
  CGameUI_messagebox* notice = BoxIn(Running());
  ASSERT_NE(notice, nullptr);
  ASSERT_NE(notice->GetTextLabel(), nullptr);
  EXPECT_STREQ(notice->GetTextLabel()->getString(), "Lost %s");
}

}  // namespace main_menu_entry_test
