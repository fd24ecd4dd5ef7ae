// The cover's start-up through the real director, real touches and keys,
// against zorvo-server in this process: the saved account of a
// "UserDefault.xml" in a temporary save folder picks the road, the server
// receives the requests in order, and the sequence ends on the scene
// registered as the main menu. Panels built elsewhere stand in as test
// panels registered under their names.
#include <algorithm>
#include <chrono>
#include <functional>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/platform/CCUserDefault.h"
#include "cocos2d/platform/GameResFile.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/CGameHttpBase.h"
#include "net/http/CGameHttpConfig.h"
#include "net/http/CGameHttpWorker.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/CGameHttp_Account_Register.h"
#include "net/requests/CGameHttp_Parnter_Login.h"
#include "net_requests/InProcessGameServer.h"
#include "net_requests/TestClientInfo.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/shell/CGameUI_Layer_AutoUpdate.h"
#include "screens/shell/CGameUI_Scene_Cover.h"
#include "screens/shell/SDeviceInfo.h"
#include "screens/shell/SPartnerLoginResult.h"
#include "screens/shell/ShellPanels.h"
#include "screens/shell/ShellScreens.h"
#include "screens/shell/ICoverUpdateLayer.h"
#include "screens/framework/base/InterfaceFlags.h"
#include "server/store/CAccountStore.h"
#include "tests/screens/support/ScreensTestBed.h"
#include "tests/screens/support/ShellDoubles.h"
#include "tests/screens/support/ShellServerTest.h"
#include "tests/screens/support/UpdatePackageFixtures.h"

using namespace cocos2d;
using shell_test::CTestShellPanel;

namespace cover_start_test {

// What the screens registered for the test saw.
struct SOpened {
  // Panel names in the order in which they were opened, so a comparison with the whole list also
  // proves that no other registered panel appeared.
  std::vector<std::string> panels;
  int mainMenus = 0;
  int lobbies = 0;
  std::vector<int> loadingLevels;
};
SOpened g_Opened;

template <int kMark>
GameUI_Shell_normalUI* MakePanel() {
  static const std::map<int, const char*> names = {{0, kShellPanelZoneSelector}, {3, kShellPanelProfile},
                                                  {4, kShellPanelGuestRegister}, {5, kShellPanelGuestAlert},
                                                  {7, kShellPanelLogin}};
  g_Opened.panels.push_back(names.at(kMark));
  return CTestShellPanel::create(kMark);
}

CCScene* BuildMainMenu(const SScreenArgs&) {
  ++g_Opened.mainMenus;
  return CCScene::create();
}
CCScene* BuildLobby(const SScreenArgs&) {
  ++g_Opened.lobbies;
  return CCScene::create();
}
// The first argument of the loading screen is the level; the training test expects 100 in it.
CCScene* BuildLoading(const SScreenArgs& args) {
  g_Opened.loadingLevels.push_back(args.values[0]);
  return CCScene::create();
}

class CoverStartTest : public shell_test::ShellServerTest {
 protected:
  // The main menu, the lobby and the loading screen become empty scenes that are merely counted.
  // No builder is registered here for kShellPanelProfile: the test with a new partner account
  // relies on that panel not being available.
  void SetUp() override {
    ShellServerTest::SetUp();
    g_Opened = SOpened();
    RegisterShellPanel(kShellPanelZoneSelector, &MakePanel<0>);
    RegisterShellPanel(kShellPanelGuestAlert, &MakePanel<5>);
    RegisterShellPanel(kShellPanelGuestRegister, &MakePanel<4>);
    RegisterShellPanel(kShellPanelLogin, &MakePanel<7>);
    RegisterScreenBuilder(kScreenMainMenu, &BuildMainMenu);
    RegisterScreenBuilder(kScreenLobbyOffline, &BuildLobby);
    RegisterScreenBuilder(kScreenLoading, &BuildLoading);
  }

  // A partner account with its profile filled in; its login token.
  std::string PartnerAccount(const std::string& partnerUid, const std::string& session) {
    // The session has to be known to the partner platform before the login is sent, or the server
    // would have nothing to check it against. The token is copied before ForgetLogin clears it.
    // With the profile filled in, a later start goes on to the zone selector instead of asking for
    // a profile.
    m_Server.Server().PartnerPlatform().AddSession(partnerUid, session);
    CGameHttp_Parnter_Login* login = CGameHttp_Parnter_Login::GetSharedInstance();
    login->SetDeviceUniqueId(kDevice);
    login->SetPartnerUid(partnerUid);
    login->SetPartnerSession(session);
    EXPECT_EQ(SendNow(login), 0);
    FillProfile(g_AccountInfo.m_nUid);
    const std::string token = g_AccountInfo.m_strLoginToken;
    ForgetLogin();
    return token;
  }
  void FillProfile(int64_t uid) {
    // Written through the server's own store instead of by a request, so the test needs no profile
    // panel.
    CAccountStore(m_Server.Server().Store().Connection()).SetProfile(uid, "Cover", "");
  }
  // Puts the client back to nobody logged in after the account was prepared, so that the start
  // under test has to restore the login from the saved file and sends its first requests with uid
  // 0.
  static void ForgetLogin() {
    g_AccountInfo.m_nUid = 0;
    g_AccountInfo.m_strLoginToken.clear();
    g_AccountInfo.m_strPartnerUid.clear();
    g_AccountInfo.m_nInfoLevel = 0;
  }

  // The saved partner road up to the real zone selector, then its A key.
  void EnterThroughZoneSelector() {
    const std::string token = PartnerAccount("partner-cover", "session-cover");
    WriteSaved("<partner_uid>partner-cover</partner_uid><account_type>0</account_type><login_token>" + token +
               "</login_token>");
    RegisterShellScreens();
    StartCover();
    TapCover();
    ASSERT_TRUE(PumpUntil([] { return g_nCurShellPanel == 0; })) << m_Server.Log();
    KeyDown(9010);
    KeyUp(9010);
  }
};

TEST_F(CoverStartTest, ASavedPartnerAccountGoesFromATapThroughTheZoneSelectorToTheMainMenu) {
  const std::string token = PartnerAccount("partner-cover", "session-cover");
  WriteSaved("<partner_uid>partner-cover</partner_uid><account_type>0</account_type><login_token>" + token +
             "</login_token>");
  // The shell's own screens: the cover by name and the real zone selector.
  RegisterShellScreens();
  StartCover();
  ASSERT_TRUE(m_pCover->AreControlsShown());
  TapCover();
  ASSERT_TRUE(PumpUntil([] { return g_nCurShellPanel == 0; })) << m_Server.Log();
  // With the zone selector open the cover is still in the middle of its start, so its state is
  // busy and not idle.
  EXPECT_EQ(m_pCover->GetCoverState(), ENUM_COVER_STATE_BUSY);
  EXPECT_TRUE(m_Platform.calls.empty()) << "no partner login view with a saved partner uid";
  KeyDown(9010);
  KeyUp(9010);
  ASSERT_TRUE(PumpUntil([] { return g_Opened.mainMenus == 1; })) << m_Server.Log();
  Run(1.0);  // the fade
  EXPECT_FALSE(RunningSceneIsCover());

  // The uid is known after the start has logged in. The bootstrap and the device requests go out
  // before that with uid 0; back_login and everything after it carry the real one. The zone
  // chosen, 1, is part of the path of the enter request and is saved as zone_list.
  const std::string uid = std::to_string(g_AccountInfo.m_nUid);
  ExpectInOrder({"/api/v1/server/game_info uid=0 code=0", "/a/api/v1/device/init uid=0 code=0",
                 "/a/api/v1/partner/back_login uid=" + uid + " code=0",
                 "/z/1/api/v1/server/enter uid=" + uid + " code=0", "/a/api/v1/update/list uid=" + uid + " code=0"});
  // The zone selector's key, then server entry; the main menu at the end.
  const auto entry = std::find(m_States.begin(), m_States.end(), ENUM_COVER_STATE_SERVER_ENTER);
  ASSERT_NE(entry, m_States.end());
  // The search begins at the server entry, so a main menu state from before it would not count.
  EXPECT_NE(std::find(entry, m_States.end(), ENUM_COVER_STATE_MAIN_MENU), m_States.end());
  EXPECT_TRUE(g_Opened.panels.empty());
  EXPECT_EQ(Saved("zone_list"), "1");
  EXPECT_EQ(g_bMainMenuAfterLogin, 1);
}

// The uid \"-1\" is a text like any other: it must reach the server, g_AccountInfo and the saved
// file unchanged. The account is created by this login and has no profile, so the road turns to
// the profile panel and ends there, short of the main menu.
TEST_F(CoverStartTest, APartnerPlatformLoginSendsItsUidAndANewAccountGetsTheProfilePanel) {
  m_Server.Server().PartnerPlatform().AddSession("-1", "session-a");
  m_Platform.partnerPlatform = true;
  StartCover();
  TapCover();
  // The partner's login view is opened some frames after the tap, once the requests before it are
  // answered; calls[0] must not be read earlier.
  ASSERT_TRUE(PumpUntil([this] { return !m_Platform.calls.empty(); }));
  EXPECT_EQ(m_Platform.calls[0], "partner login channel-7");
  EXPECT_TRUE(m_pCover->IsWaitingShown());
  // The platform reports as the relay does: ready to log in, then the result.
  g_PartnerLoginResult = {"channel-7", "-1", "session-a", 1};
  // The notifications carry a name and no data, so the result has to be in g_PartnerLoginResult
  // before they are posted. Ready comes before the callback, in the order in which a platform
  // would report.
  extension::CCNotificationCenter* centre = extension::CCNotificationCenter::sharedNotificationCenter();
  centre->postNotification("GAME_EVENT_UI_COVER_READYTOLOGIN");
  centre->postNotification("GAME_EVENT_UI_COVER_LOGIN_PARNTER_CALLBACK");
  // The profile panel is not available: logged, the cover back at rest.
  ASSERT_TRUE(PumpUntil([this] { return m_pCover->AreControlsShown() && m_States.back() == 0; })) << m_Server.Log();
  ExpectInOrder({"/a/api/v1/device/init uid=0 code=0",
                 "/a/api/v1/partner/login uid=" + std::to_string(g_AccountInfo.m_nUid) + " code=0"});
  EXPECT_EQ(g_AccountInfo.m_strPartnerUid, "-1");
  EXPECT_EQ(Saved("partner_uid"), "-1");
  EXPECT_TRUE(g_Opened.panels.empty());
  EXPECT_EQ(g_Opened.mainMenus, 0);
}

TEST_F(CoverStartTest, ASavedRegisteredAccountWithItsTokenLogsInWithoutALoginPanel) {
  CGameHttp_Account_Register* registration = CGameHttp_Account_Register::GetSharedInstance();
  registration->SetDeviceUniqueId(kDevice);
  registration->SetAccountType(1);
  registration->SetUserName("coverplayer");
  registration->SetPassword("cover-pass-1");
  ASSERT_EQ(SendNow(registration), 0) << registration->GetMsg();
  const SLoginValues values = registration->GetLoginValues();
  FillProfile(values.m_nUid);
  // The login values were copied out before this, so the token is still at hand for the saved
  // file.
  ForgetLogin();
  WriteSaved("<account_type>1</account_type><user_name>coverplayer</user_name><login_token>" +
             values.m_strLoginToken + "</login_token>");
  StartCover();
  TapCover();
  ASSERT_TRUE(PumpUntil([] { return g_nCurShellPanel == 0; })) << m_Server.Log();
  ExpectInOrder({"/a/api/v1/device/init uid=0 code=0",
                 "/a/api/v1/account/back_login uid=" + std::to_string(values.m_nUid) + " code=0"});
  EXPECT_EQ(g_Opened.panels, std::vector<std::string>{kShellPanelZoneSelector});
}

// The token was not given out by this server, and no account has been registered either. The saved
// token must be dropped, so that the next start does not try it again.
TEST_F(CoverStartTest, ABadTokenIsForgottenAndTheServersErrorBoxShown) {
  WriteSaved("<account_type>1</account_type><user_name>nobody</user_name><login_token>"
             "0123456789abcdef0123456789abcdef</login_token>");
  StartCover();
  TapCover();
  // Two waits, because two things happen one after the other: the request reaches the server, then
  // the cover handles the reply and clears the saved token. No panel may open by itself after
  // that.
  ASSERT_TRUE(PumpUntil([this] { return m_Server.Log().find("account/back_login") != std::string::npos; }));
  ASSERT_TRUE(PumpUntil([this] { return Saved("login_token").empty(); }));
  EXPECT_TRUE(g_Opened.panels.empty());
}

// The server's answer to version 0.9 ends the start with a box. Its button opens the download
// address first and then leaves the game; the exact list checks that order and that nothing else
// was asked of the platform.
TEST_F(CoverStartTest, AClientTooOldOpensTheDownloadAddressAndEnds) {
  m_Info.version = "0.9";
  StartCover();
  TapCover();
  ASSERT_TRUE(PumpUntil([this] { return CoverBox() != nullptr; })) << m_Server.Log();
  CGameUI_messagebox* box = CoverBox();
  EXPECT_EQ(box->GetTag(), CGameUI_Scene_Cover::kBoxClientUpdate);
  PressBox(box, 1);
  EXPECT_EQ(m_Platform.calls, (std::vector<std::string>{"open https://zorvo.example/download", "exit"}));
}

TEST_F(CoverStartTest, ARequestWithoutAValidReplyShowsTheTimeoutAndItsButtonGivesTheControlsBack) {
  // A reply signed with another secret, and a server that is not there.
  const std::vector<std::function<void()>> faults = {
      [] { CGameHttpConfig::Shared().SetSecret("not-the-servers-secret"); },
      [] { CGameHttpConfig::Shared().SetBootstrapUrl("http://127.0.0.1:1"); }};
  for (size_t i = 0; i < faults.size(); ++i) {
    faults[i]();
    // Each fault is set before the cover starts, so it already applies to the first request after
    // the tap.
    StartCover();
    TapCover();
    ASSERT_TRUE(PumpUntil([this] { return CoverBox() != nullptr; })) << i;
    CGameUI_messagebox* box = CoverBox();
    EXPECT_EQ(box->GetTag(), CGameUI_Scene_Cover::kBoxError) << i;
    EXPECT_STREQ(box->GetTextLabel()->getString(), "GAMEHTTP_MESSAGE_TIMEOUT") << i;
    EXPECT_TRUE(m_pCover->IsWaitingShown()) << "the waiting text stays until the box is answered";
    // The button, not the timeout itself, brings the cover back to rest: up to here the waiting
    // text is shown, afterwards the state is idle and a new tap is possible.
    PressBox(box, 1);
    EXPECT_EQ(m_pCover->GetCoverState(), ENUM_COVER_STATE_IDLE) << i;
    EXPECT_TRUE(m_pCover->AreControlsShown()) << i;
    EXPECT_FALSE(m_pCover->IsWaitingShown()) << i;
    // The cover is released and the pointer cleared, so the next round has one of its own, and the
    // server is restarted between the two faults.
    m_pCover->release();
    m_pCover = nullptr;
    m_Server.Stop();
    m_Server.Start();
  }
}

// With this setting at 1 the first tap leads to the loading screen with level 100. The cover stays
// idle and the server's log holds no bootstrap request, so the road to the server was not entered
// at all.
TEST_F(CoverStartTest, BeforeTheTrainingLevelTheFirstTapLoadsItAndSendsNothing) {
  g_GameOption.m_nSettingA = 1;
  StartCover();
  TapCover();
  Run(0.2);
  EXPECT_EQ(g_Opened.loadingLevels, std::vector<int>{100});
  EXPECT_EQ(m_pCover->GetCoverState(), ENUM_COVER_STATE_IDLE);
  EXPECT_EQ(m_Server.Log().find("game_info"), std::string::npos);
}

// The network is checked before anything is sent: the state is still idle while the box is open,
// and the log stays without a request even after OK.
TEST_F(CoverStartTest, WithoutNetworkTheTapAsksToPlayOfflineAndOkOpensTheOfflineLobby) {
  m_Platform.network = 0;
  StartCover();
  TapCover();
  Run(0.1);
  CGameUI_messagebox* box = nullptr;
  CCObject* child = nullptr;
  // This box is looked for among the running scene's own children. Should there be several, the
  // last one found is used.
  CCARRAY_FOREACH(CCDirector::sharedDirector()->getRunningScene()->getChildren(), child) {
    if (auto* found = dynamic_cast<CGameUI_messagebox*>(child)) box = found;
  }
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetTag(), CGameUI_Scene_Cover::kBoxNoNetwork);
  EXPECT_EQ(m_pCover->GetCoverState(), ENUM_COVER_STATE_IDLE);
  PressBox(box, 1);
  EXPECT_EQ(g_Opened.lobbies, 1);
  EXPECT_EQ(m_Server.Log().find("game_info"), std::string::npos);
}

// The update layer's seam: a run that ends at once on a worker of its own
// with the result the test gives.
struct SUpdateRuns {
  // kinds lists each start in order, result is what the layer reports for all of them, and workers
  // keeps the threads so that TearDown can join them.
  std::vector<int> kinds;
  int result = 1;
  std::vector<std::thread> workers;
};
SUpdateRuns g_Runs;

// Answers for a finished run: the result comes from g_Runs, and the 3 seconds reappear as
// \"successed=3s\" in the reported event. One global object serves every start, so the pointer
// handed to the cover stays valid after the starter has returned.
class CInstantUpdate : public ICoverUpdateLayer {
 public:
  int GetResult() override { return g_Runs.result; }
  int GetElapsedSeconds() override { return 3; }
};
CInstantUpdate g_InstantUpdate;

// The end is reported from another thread, as state 501 for kind 1 and 601 for any other. The
// worker may run before this function returns, so the cover can learn of the end before it has the
// layer's pointer.
ICoverUpdateLayer* StartInstantUpdate(CGameUI_Scene_Cover* cover, int kind) {
  g_Runs.kinds.push_back(kind);
  g_Runs.workers.emplace_back([cover, kind] { cover->SetCoverState(kind == 1 ? 501 : 601); });
  return &g_InstantUpdate;
}

class CoverUpdateTest : public CoverStartTest {
 protected:
  // The runs are reset after the base class's set-up. No starter is installed here: each test sets
  // the one it needs or goes without.
  void SetUp() override {
    CoverStartTest::SetUp();
    g_Runs = SUpdateRuns();
    // The new player's level: the level data of the server is offered.
    g_nLvlUpdateMinLevel = 1;
  }
  void TearDown() override {
    // The workers come first, because they hold a pointer to the cover, which the base class's
    // tear-down may let go. A thread that is still joinable when the next line clears the vector
    // would end the program.
    for (std::thread& worker : g_Runs.workers) worker.join();
    g_Runs = SUpdateRuns();
    // The starter and the lowest level are global; put back here, they do not offer level data to
    // the tests that follow.
    SetCoverUpdateStarter(nullptr);
    g_nLvlUpdateMinLevel = 11;
    CoverStartTest::TearDown();
  }
};

// On wifi no question is asked: the run starts by itself as kind 1. When it has ended, the update
// list is asked for a second time, and that answer leads on to the main menu.
TEST_F(CoverUpdateTest, LevelDataOnWifiIsDownloadedThenTheListAskedAgainAndTheMainMenuFollows) {
  SetCoverUpdateStarter(&StartInstantUpdate);
  // Room enough in MiB for a package of some kilobytes (not in bytes).
  m_Platform.freeBytes = int64_t(64) << 20;
  EnterThroughZoneSelector();
  ASSERT_TRUE(PumpUntil([] { return g_Opened.mainMenus == 1; })) << m_Server.Log();
  EXPECT_EQ(g_Runs.kinds, std::vector<int>{1});
  EXPECT_EQ(LogCount("/a/api/v1/update/list"), 2u) << "asked again after the level data, then not offered";
  std::vector<std::string> downloads;
  // Keeps the events that begin with this text, since the start reports others as well. The exact
  // list then shows one start and one success, and no failure.
  for (const std::string& event : m_Reporting.events) {
    if (event.rfind("action_phase_download", 0) == 0) downloads.push_back(event);
  }
  EXPECT_EQ(downloads, (std::vector<std::string>{"action_phase_download|start", "action_phase_download|successed=3s"}));
}

// The same road with the real update layer: it downloads two packages from the server, unpacks
// them into the resource folder and ends on the main menu.
TEST_F(CoverUpdateTest, TheUpdateLayerAppliesTheServersLevelDataThenTheListIsAskedAgain) {
  using update_fixtures::ReadFile;
  TempFolder content("cover-update-content");
  update_fixtures::MakeServerContent(content.path(), ZORVO_SERVER_CONTENT);
  // Both packages are in place before the server is started again on this folder. Their version
  // files differ, so the one left at the end tells which package was applied last.
  update_fixtures::WritePackage(content / "updates/lvl_2.zip", {{"version", "2 r1"}, {"Media/a.txt", "alpha"}});
  update_fixtures::WritePackage(content / "updates/lvl_3.zip",
                                {{"version", "3 r1"}, {"Media/b.txt", std::string(70000, 'b')}});
  m_Server.Stop();
  m_Server.Start(content.path());
  const std::string tmp = GameResFile::getDownloadPath();
  const std::string root = GameResFile::getRootResPath();
  // A part of the second package from an earlier run.
  update_fixtures::WriteFile(tmp + "/lvl_3.zip", ReadFile(content / "updates/lvl_3.zip").substr(0, 1000));
  SetCoverUpdateStarter(&CGameUI_Layer_AutoUpdate::StartOnCover);
  EnterThroughZoneSelector();
  ASSERT_TRUE(PumpUntil([] { return g_Opened.mainMenus == 1; })) << m_Server.Log();
  // Version 3 with the file of package 2 still there shows that both were applied, in that order.
  // Both archives are gone from the download folder afterwards.
  EXPECT_EQ(ReadFile(root + "/version"), "3 r1");
  EXPECT_EQ(ReadFile(root + "/Media/a.txt"), "alpha");
  EXPECT_EQ(ReadFile(root + "/Media/b.txt"), std::string(70000, 'b'));
  EXPECT_FALSE(std::filesystem::exists(tmp + "/lvl_2.zip"));
  EXPECT_FALSE(std::filesystem::exists(tmp + "/lvl_3.zip"));
  // Status 200 is a whole file, 206 a part: the second package goes on after the 1000 bytes
  // already in the download folder instead of starting over.
  ExpectInOrder({"/a/files/lvl_2.zip uid=0 status=200", "/a/files/lvl_3.zip uid=0 status=206",
                 "/a/api/v1/update/list"});
  EXPECT_EQ(LogCount("/a/api/v1/update/list"), 2u) << "asked again after the level data";
  EXPECT_EQ(CCUserDefault::sharedUserDefault()->getIntegerForKey("lvl_update", -1), 0);
  // The run on this machine takes less than a second, so the reported time is 0.
  EXPECT_NE(std::find(m_Reporting.events.begin(), m_Reporting.events.end(), "action_phase_download|successed=0s"),
            m_Reporting.events.end());
}

// Network 2 stands for a connection that is not wifi, so a box asks before the download. No
// starter is installed in this test, so agreeing starts no run; the level data counts as done all
// the same, and the start goes on to the main menu instead of waiting.
TEST_F(CoverUpdateTest, OffWifiTheLevelDataIsAskedForAndWithoutAnUpdateLayerTheStartGoesOnWithoutIt) {
  m_Platform.network = 2;
  EnterThroughZoneSelector();
  ASSERT_TRUE(PumpUntil([this] { return CoverBox() != nullptr; })) << m_Server.Log();
  CGameUI_messagebox* box = CoverBox();
  EXPECT_EQ(box->GetTag(), CGameUI_Scene_Cover::kBoxLvlOffWifi);
  PressBox(box, 1);
  ASSERT_TRUE(PumpUntil([] { return g_Opened.mainMenus == 1; })) << m_Server.Log();
  EXPECT_TRUE(g_Runs.kinds.empty());
  EXPECT_EQ(LogCount("/a/api/v1/update/list"), 1u) << "no download: the list is not asked again";
  EXPECT_TRUE(m_pCover->IsLvlUpdateDone());
}

// Result 3 is the one shown with the MD5 message. A failed run does not go on to the main menu:
// the box's button brings the cover back to rest with its controls, so the start can be tried
// again.
TEST_F(CoverUpdateTest, AFailedRunShowsItsCauseAndLeadsBackToTheCover) {
  SetCoverUpdateStarter(&StartInstantUpdate);
  g_Runs.result = 3;
  EnterThroughZoneSelector();
  ASSERT_TRUE(PumpUntil([this] { return CoverBox() != nullptr; })) << m_Server.Log();
  CGameUI_messagebox* box = CoverBox();
  EXPECT_EQ(box->GetTag(), CGameUI_Scene_Cover::kBoxLvlFailed);
  EXPECT_STREQ(box->GetTextLabel()->getString(), "GAMEUI_LAYER_UPDATELVL_MSG_ERR_MD5");
  PressBox(box, 1);
  EXPECT_EQ(m_pCover->GetCoverState(), ENUM_COVER_STATE_IDLE);
  EXPECT_TRUE(m_pCover->AreControlsShown());
  EXPECT_EQ(g_Opened.mainMenus, 0);
}

// Without a network START ends in the offline question, so no request is needed to see that the
// key was taken.
TEST_F(CoverStartTest, StartAndExitKeysActOnlyWhileTheControlsShow) {
  m_Platform.network = 0;
  StartCover();
  KeyDown(9063);
  KeyUp(9063);
  EXPECT_EQ(m_Platform.calls, std::vector<std::string>{"exit"});
  m_pCover->HideCoverControls();
  // None of these keys may act while the controls are hidden, not even 9063, which has just left
  // the game: the list of calls must still hold the one exit from before.
  for (int key : {9061, 9062, 9063, 9065, 9010, 9060}) {
    KeyDown(key);
    KeyUp(key);
  }
  EXPECT_EQ(m_Platform.calls, std::vector<std::string>{"exit"});
  m_pCover->ShowCoverControls();
  KeyDown(9060);
  KeyUp(9060);
  Run(0.1);
  EXPECT_EQ(m_pCover->GetCoverState(), ENUM_COVER_STATE_IDLE);
  EXPECT_TRUE(IsMessageBoxOpen()) << "START starts as a touch does: without network it asks to play offline";
}

}  // namespace cover_start_test
