// The loading scene headless through the real director, real taps and keys,
// against zorvo-server in this process: a guest logged in and its record
// entered, the fight-start requests sent by the real level load through the
// game's request seam, the battle HUD scene entered by the scene itself or
// by its continue button, and the error box leading back to a new cover.
#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/levels/CExcelLevel.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/support/TableTestFiles.h"
#include "ai/room/CNetRoomManager.h"
#include "UI/src/scene/GameUI_fightScene.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/CGameHttpWorker.h"
#include "net/http/SAccountInfo.h"
#include "net/http/UpdatePackage.h"
#include "net/requests/CGameHttp_Server_Enter.h"
#include "net/requests/CGameServerRequests.h"
#include "net/requests/arena/CGameHttp_AIPlayerData.h"
#include "net/requests/fight/CGameHttp_ArenaChallengeStart.h"
#include "net/requests/fight/CGameHttp_MultiFightStart.h"
#include "net/requests/fight/CGameHttp_SingleFightStart.h"
#include "net/room/records/RoomValueSets.h"
#include "net/room/records/SRoomInfo.h"
#include "net_requests/GameServerBed.h"
#include "net_requests/GuestLogin.h"
#include "net_requests/InProcessGameServer.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/widgets/CCSpriteUrl.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/shell/CGameUI_Scene_Cover.h"
#include "screens/shell/CGameUI_Scene_Loading.h"
#include "screens/shell/ShellScreens.h"
#include "server/http/CRequestPipeline.h"
#include "tests/screens/support/CEventLog.h"
#include "tests/screens/support/CRoomMembers.h"
#include "tests/screens/support/NodeFinders.h"
#include "tests/screens/support/ScreenLevelRows.h"
#include "tests/screens/support/ScreensTestBed.h"
#include "tests/screens/support/ShellDoubles.h"
#include "tools/lib/CPictureWriter.h"

namespace loading_scene_test {

using cocos2d::CCDirector;
using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCScene;
using cocos2d::CCSize;

// Each id has a row in WriteLevelTable, and the row's mode decides the path taken: 100 has mode 0
// and is offline, 201 is an arena level, 301 is real-time and 1001 has mode 101. Id and mode are
// separate values that only happen to match for 201 and 301.
constexpr int32_t kTraining = 100;
constexpr int32_t kArena = 201;
constexpr int32_t kRealTime = 301;
constexpr int32_t kCampaign = 1001;
// A real-time level the server does not know: it answers 5006.
constexpr int32_t kUnknownRealTime = 3099;

// A level row with its limits: time (column 16), score (23), arena score
// and time (30, 31).
std::vector<std::string> LoadingLevelRow(int32_t id, int mode, int battle, const char* time, int score,
                                         int arenaScore, const char* arenaTime) {
  // LevelRow fills the common columns and four of them are overwritten here. The row must have at
  // least 32 cells, because operator[] doesn't check and column 31 is written. kArena for example
  // gets 10 in column 30 and 630.0 in column 31, while columns 16 and 23 get -1.0 and 0.
  std::vector<std::string> cells = screens_test::LevelRow(id, mode, battle);
  cells[16] = time;
  cells[23] = std::to_string(score);
  cells[30] = std::to_string(arenaScore);
  cells[31] = arenaTime;
  return cells;
}

// The shell's platform with the resource host's loading-picture address.
class CLoadingPlatform : public shell_test::CShellPlatform {
 public:
  const char* GetLoadingPicUrlFormat() override { return format.c_str(); }
  std::string format;
};

// Each test gets a running server, a guest entered into zone 1 and its own level table. SetUp
// points the game's globals at members of this fixture, so TearDown has to point them away again
// before those members are destroyed.
class LoadingSceneTest : public screens_test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // An ASSERT in the base SetUp leaves only that function, so the failure is looked up here. The
    // second check further down does the same for WriteLevelTable and the server start.
    if (HasFatalFailure()) return;
    const std::pair<const char*, const char*> texts[] = {
        {"GAME_UI_LOADING_TIPS_FMT", "GAME_UI_LOADING_TIPS_%d"},
        {"GAME_UI_LOADING_TIPS_0", "Tip zero"},
        {"GAME_UI_LOADING_CONTINUE", "Continue"},
        {"GAME_UI_LOADING_LOADING", "Loading"},
        {"GAME_UI_LOADING_LAB_TIME_NONE", "No time limit"},
        {"GAME_UI_LOADING_LAB_TIME_LIMIT_M", "Time %d min"},
        {"GAME_UI_LOADING_LAB_TIME_LIMIT", "Time %d min %d s"},
        {"GAME_UI_LOADING_LAB_SCORE_LIMIT", "Score %d"},
        {"GAME_UI_GLOBAL_GAMEMODE_301", "Team Battle"},
        {"GAMEHTTP_COMMON_SYS_ERR", "System error"},
        {"GAME_UI_LOADING_LAB_AUTO_BALANCE_ON", "Balance on"},
        {"GAME_UI_LOADING_LAB_AUTO_AIM_OFF", "Aim off"},
    };
    for (const auto& text : texts) m_kit->texts[text.first] = text.second;
    WriteLevelTable();
    SetRecordTables(&m_Tables);
    // Copied before the first pointer is overwritten; TearDown puts the whole struct back,
    // including what LoadingRoomTest adds to it.
    m_SavedNeighbours = g_GameNeighbours;
    g_GameNeighbours.reporting = &m_Events;
    g_GameNeighbours.platform = &m_Platform;
    g_GameNeighbours.serverRequests = &m_Requests;
    m_Server.Start(ZORVO_SERVER_CONTENT, m_bWithRooms);
    if (HasFatalFailure()) return;
    // The addresses are read after Start, and the guest login needs them. Login comes before the
    // server entry because it fills m_nUid, which the entry request sends.
    g_AccountInfo.m_strApiBaseUrl = m_Server.BaseUrl() + CRequestPipeline::kApiBase;
    g_AccountInfo.m_strGameServerUrl = m_Server.ZoneUrl(1);
    LogInGuest("device-loading-1", GameServerBed::SendAndDeliver);
    // Entered into zone 1: my record is the stored one.
    m_Store.Init();
    CGameHttp_Server_Enter* enter = CGameHttp_Server_Enter::GetSharedInstance();
    enter->SetUid(g_AccountInfo.m_nUid);
    ASSERT_TRUE(GameServerBed::SendAndDeliver(enter));
    ASSERT_EQ(enter->GetCode(), 0) << enter->GetMsg();
    ASSERT_NE(m_Store.GetMyOnlinePlayerDataPtr(), nullptr);
    g_RoomInfo.Reset();
    RegisterShellScreens();
    CGameHttp_AIPlayerData::GetSharedInstance()->Reset();
  }

  void TearDown() override {
    // Outstanding replies are delivered while the scenes still exist and before the worker and the
    // server stop, so that no request carries one into the next test: the requests are shared
    // instances that outlive the fixture.
    for (CGameHttpBase* request : CGameHttpBase::Registered()) Deliver(request);
    ScreensTest::TearDown();
    CGameHttpWorker::Shared().Stop();
    m_Server.Stop();
    ClearScreenBuilders();
    ClearAllHttpRequestCaches();
    CGameHttp_AIPlayerData::GetSharedInstance()->Reset();
    g_AccountInfo.m_strApiBaseUrl.clear();
    g_AccountInfo.m_strGameServerUrl.clear();
    g_AccountInfo.m_nUid = 0;
    g_AccountInfo.m_strLoginToken.clear();
    g_RoomInfo.Reset();
    g_GameNeighbours = m_SavedNeighbours;
    SetRecordTables(nullptr);
    GameSystem()->SetGameMode(-1);
  }

  // Writes the rows to a real file because CExcelLevel loads from a path. The header row has to
  // come first. Times are seconds as text: 600.0 shows up as ten minutes in the time limit test,
  // and kArena carries its limits in the arena columns.
  void WriteLevelTable() {
    TableRows rows{screens_test::LevelHeaderRow()};
    rows.push_back(LoadingLevelRow(1, 0, -1, "-1.0", 0, 0, "-1"));
    rows.push_back(LoadingLevelRow(kTraining, 0, 0, "600.0", 0, 0, "-1"));
    rows.push_back(LoadingLevelRow(kArena, 201, 11, "-1.0", 0, 10, "630.0"));
    rows.push_back(LoadingLevelRow(kRealTime, 301, 100, "600.0", 50, 0, "-1"));
    rows.push_back(LoadingLevelRow(kCampaign, 101, -1, "630.0", 0, 0, "-1"));
    rows.push_back(LoadingLevelRow(kUnknownRealTime, 301, 100, "600.0", 0, 0, "-1"));
    const std::string path = m_TableFiles.WriteRows("LevelTable.txt", rows);
    ASSERT_EQ(m_Tables.AddTable("LevelTable.txt", new CExcelLevel(0, path.c_str(), nullptr)), 1);
  }

  static bool Deliver(CGameHttpBase* request) { return GameServerBed::Deliver(request); }
  // Frames with the replies delivered each frame, until `done` or 30 s.
  bool PumpUntil(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      Frame(1.0 / 60);
      DispatchAllHttpResponses();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // The loading scene of the level as the lobby opens it, running; kept
  // for the test to read.
  CGameUI_Scene_Loading* Open(int32_t level) {
    SScreenArgs args;
    args.values[0] = level;
    CCScene* scene = BuildScreen(kScreenLoading, args);
    EXPECT_NE(scene, nullptr);
    if (scene == nullptr) return nullptr;
    CCDirector::sharedDirector()->replaceScene(scene);
    Frame(1.0 / 60);
    return dynamic_cast<CGameUI_Scene_Loading*>(scene->getChildByTag(CGameUI_Scene_Loading::kNodeTag));
  }
  // The battle scene carries its tag itself, while the cover is a tagged child of the running
  // scene, which is why OnCover looks one level down.
  static bool InBattle() {
    CCScene* running = CCDirector::sharedDirector()->getRunningScene();
    return running != nullptr && running->getTag() == GameUI_fightScene::kSceneTag;
  }
  static bool OnCover() {
    CCScene* running = CCDirector::sharedDirector()->getRunningScene();
    return running != nullptr && running->getChildByTag(CGameUI_Scene_Cover::kNodeTag) != nullptr;
  }
  bool HasEvent(const std::string& line) const {
    for (const std::string& event : m_Events.m_Lines) {
      if (event == line) return true;
    }
    return false;
  }
  std::string Events() {
    std::string all;
    for (const std::string& event : m_Events.m_Lines) all += event + "\n";
    return all + m_Server.Log();
  }
  static CGameUI_messagebox* BoxOn(CCNode* parent) {
    CGameUI_messagebox* found = nullptr;
    cocos2d::CCObject* child = nullptr;
    CCARRAY_FOREACH(parent->getChildren(), child) {
      if (auto* box = dynamic_cast<CGameUI_messagebox*>(child)) found = box;
    }
    return found;
  }
  // The scene's error box, its title, then its only button: a new cover.
  void ExpectErrorBoxToCover(CGameUI_Scene_Loading* loading) {
    ASSERT_TRUE(PumpUntil([loading] { return BoxOn(loading) != nullptr; })) << Events();
    CGameUI_messagebox* box = BoxOn(loading);
    EXPECT_STREQ(box->GetTitleLabel()->getString(), "System error");
    EXPECT_FALSE(InBattle());
    Run(0.1);
    CCNode* ok = box->GetButton(1);
    if (ok == nullptr) ok = box->GetButton(0);
    ASSERT_NE(ok, nullptr);
    TapNode(ok);
    Run(0.1);
    EXPECT_TRUE(OnCover());
    EXPECT_FALSE(InBattle());
  }

  // Set by fixtures that need the server's room server.
  bool m_bWithRooms = false;
  TableTestFiles m_TableFiles;
  CTableMng m_Tables;
  CWebSaveSystem m_Store;
  CGameServerRequests m_Requests;
  CEventLog m_Events;
  CLoadingPlatform m_Platform;
  InProcessGameServer m_Server;
  SGameNeighbours m_SavedNeighbours;
};

TEST_F(LoadingSceneTest, RealTimeLevelSendsItsFightStartAfterOneSecondAndEntersOnCodeZero) {
  CGameUI_Scene_Loading* loading = Open(kRealTime);
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(GameSystem()->GetGameMode(), 301);
  EXPECT_STREQ(loading->GetTitleLabel()->getString(), "Team Battle");
  EXPECT_TRUE(loading->GetLoadingLabel()->isVisible());
  // Open has run one frame already: 1/60 + 0.9 is about 0.92 s, still under the second; the next
  // 0.2 brings it to about 1.12 s. Run hands out no reply, so the level can be loaded while the
  // battle is not yet entered.
  Run(0.9);
  EXPECT_EQ(m_Server.Log().find("multi/fight_start"), std::string::npos) << "sent before its second";
  EXPECT_FALSE(loading->IsLevelLoaded());
  Run(0.2);
  EXPECT_TRUE(loading->IsLevelLoaded());
  EXPECT_FALSE(loading->GetContinueButton()->isVisible());
  CGameHttp_MultiFightStart* start = CGameHttp_MultiFightStart::GetSharedInstance();
  EXPECT_EQ(start->GetMapId(), kRealTime);
  ASSERT_TRUE(PumpUntil([] { return InBattle(); })) << Events();
  EXPECT_EQ(start->GetCode(), 0);
  EXPECT_GT(start->GetUserFightId(), 0);
  EXPECT_TRUE(HasEvent("state_rtmp_level_start|301,Touch")) << Events();
  EXPECT_FALSE(GameSystem()->IsPaused());
}

TEST_F(LoadingSceneTest, RealTimeNoticeCodeStillEntersAndIsReported) {
  CGameUI_Scene_Loading* loading = Open(kUnknownRealTime);
  ASSERT_NE(loading, nullptr);
  ASSERT_TRUE(PumpUntil([] { return InBattle(); })) << Events();
  // The reply code decides where the scene goes: 0 and this 5006 enter the battle, while -1 and a
  // code from 1 to 999 end at the error box in the two tests after this.
  EXPECT_EQ(CGameHttp_MultiFightStart::GetSharedInstance()->GetCode(), 5006);
  EXPECT_TRUE(HasEvent("error_rtmp|CGameHttp_MultiFightStart(code=5006)")) << Events();
  EXPECT_TRUE(HasEvent("state_rtmp_level_start|3099,Touch")) << Events();
}

TEST_F(LoadingSceneTest, TransportFailureShowsTheErrorBoxAndItsButtonOpensANewCover) {
  CGameUI_Scene_Loading* loading = Open(kRealTime);
  ASSERT_NE(loading, nullptr);
  // Only one frame has passed since Open and the request goes out after a second, so it finds the
  // server gone.
  m_Server.Stop();
  ExpectErrorBoxToCover(loading);
  EXPECT_EQ(CGameHttp_MultiFightStart::GetSharedInstance()->GetCode(), -1);
}

TEST_F(LoadingSceneTest, RefusalBelowOneThousandEndsAtTheCoverToo) {
  // The server answers an unknown path with code 4.
  g_AccountInfo.m_strGameServerUrl = m_Server.ZoneUrl(1) + "/nowhere";
  CGameUI_Scene_Loading* loading = Open(kRealTime);
  ASSERT_NE(loading, nullptr);
  ExpectErrorBoxToCover(loading);
  const int32_t code = CGameHttp_MultiFightStart::GetSharedInstance()->GetCode();
  EXPECT_GE(code, 1);
  EXPECT_LE(code, 999);
}

TEST_F(LoadingSceneTest, TheLoadingPictureComesFromTheResourceHostInPlaceOfTheDefault) {
  DrawWholeFrames();
  // The default: dark grey until the server's picture has come.
  tools::CPictureWriter grey;
  // Written under the default picture's name before the scene opens, so that the pixel check can
  // tell the two pictures apart: this one gives about 40, 40, 40, which fails both 40 > 70 and 40
  // > 50.
  std::istringstream description("size 16 8\nfill 40 40 40 255\n");
  std::string error;
  ASSERT_TRUE(grey.Read(description, &error) && grey.WriteJpeg(m_folder / "GameUI_bg_DefaultLoading.jpg", &error))
      << error;
  const SGameSettings kept = g_GameSettings;
  // Equal limits leave 3 as the only number to pick, which fixes the address. The settings are
  // global, so they are put back before the next ASSERT could leave the test.
  g_GameSettings.n_LoadingPicIndexMin = 3;
  g_GameSettings.n_LoadingPicIndexMax = 3;
  m_Platform.format = m_Server.BaseUrl() + "/down/loadingshow/loadingshow%d.jpg";
  CGameUI_Scene_Loading* loading = Open(kRealTime);
  g_GameSettings = kept;
  ASSERT_NE(loading, nullptr);
  cocos2d::CCSpriteUrl* picture = loading->GetLoadingPicture();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetUrl(), m_Server.BaseUrl() + "/down/loadingshow/loadingshow3.jpg");
  ASSERT_TRUE(PumpUntil([picture] { return !picture->IsDownloading(); }));
  Frame(1.0 / 60);
  // The outpost's grey-blue sky below the title bar, not the default's grey.
  const SPixel sky = Pixel(kWide / 2, kHigh - 50);
  EXPECT_GT(sky.r, 70);
  EXPECT_GT(sky.b, sky.r + 10);

  // The host hands out its loading pictures and nothing else on that path.
  const std::string kept1 = (m_folder / "kept1.jpg");
  const std::string kept2 = (m_folder / "kept2.json");
  EXPECT_EQ(DownloadFile(nullptr, (m_Server.BaseUrl() + "/down/loadingshow/loadingshow7.jpg").c_str(), kept1.c_str(),
                         nullptr),
            1);
  // With the slash written as %2F the name is a single path segment until it is decoded; the
  // download must fail, as it must for picture 9 below.
  EXPECT_EQ(DownloadFile(nullptr, (m_Server.BaseUrl() + "/down/loadingshow/..%2Fserver.json").c_str(), kept2.c_str(),
                         nullptr),
            0);
  EXPECT_EQ(DownloadFile(nullptr, (m_Server.BaseUrl() + "/down/loadingshow/loadingshow9.jpg").c_str(), kept2.c_str(),
                         nullptr),
            0);
}

// The continue button, by tap or by the controller's A key, enters before
// the fight-start reply; the late reply then reaches no freed scene.
class LoadingContinueTest : public LoadingSceneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LoadingContinueTest, CampaignContinuesBeforeTheReplyWithTheGamePaused) {
  const bool byKey = GetParam();
  // The pause checked below must come from the scene and not be left over from an earlier test.
  GameSystem()->Resume();
  CGameUI_Scene_Loading* loading = Open(kCampaign);
  ASSERT_NE(loading, nullptr);
  Run(1.1);  // no reply delivered: the test's frames do not dispatch
  ASSERT_TRUE(loading->IsLevelLoaded());
  EXPECT_FALSE(loading->IsReplyArrived());
  EXPECT_TRUE(GameSystem()->IsPaused());
  EXPECT_FALSE(loading->GetLoadingLabel()->isVisible());
  GameUI_customBtn* button = loading->GetContinueButton();
  ASSERT_TRUE(button->isVisible() && button->isEnabled());
  EXPECT_EQ(CGameUI_Scene_Loading::Showing(), loading);
  if (byKey) {
    KeyDown(9010);
    KeyUp(9010);
  } else {
    TapNode(button);
  }
  Run(0.5);
  ASSERT_TRUE(InBattle());
  EXPECT_EQ(CGameUI_Scene_Loading::Showing(), nullptr);
  EXPECT_FALSE(GameSystem()->IsPaused());
  EXPECT_TRUE(HasEvent("state_sp_level_start|1001,Touch")) << Events();
  // Drops the autoreleased references, so that they no longer keep the old loading scene when the
  // late reply is delivered.
  DrainPool();
  CGameHttp_SingleFightStart* start = CGameHttp_SingleFightStart::GetSharedInstance();
  ASSERT_TRUE(Deliver(start));
  EXPECT_EQ(start->GetCode(), 0) << Events();
  EXPECT_TRUE(InBattle());
}

INSTANTIATE_TEST_SUITE_P(TapOrKey, LoadingContinueTest, ::testing::Values(false, true));

// With the build's social networks off a campaign offers no share button,
// and the share key is left to the scene base.
TEST_F(LoadingSceneTest, CampaignOffersNoShareWhileTheNetworksAreOff) {
  CGameUI_Scene_Loading* loading = Open(kCampaign);
  ASSERT_NE(loading, nullptr);
  Run(1.1);
  ASSERT_TRUE(loading->GetContinueButton()->isEnabled());
  EXPECT_EQ(loading->GetShareButton(), nullptr);
  EXPECT_EQ(shell_test::LabelUnder(loading, "GAME_UI_REPORT_BTN_SHARE"), nullptr);
  KeyDown(9020);
  KeyUp(9020);
  Run(0.1);
  EXPECT_TRUE(shell_test::ChildrenOfKind<CGameUI_messagebox>(loading).empty());
  EXPECT_EQ(CGameUI_Scene_Loading::Showing(), loading);
  EXPECT_FALSE(InBattle());
}

TEST_F(LoadingSceneTest, TrainingLevelShowsABlankTitleAndReportsTrainingWithoutARequest) {
  CGameUI_Scene_Loading* loading = Open(kTraining);
  ASSERT_NE(loading, nullptr);
  EXPECT_STREQ(loading->GetTitleLabel()->getString(), " ");
  Run(1.1);
  ASSERT_TRUE(loading->IsLevelLoaded());
  // Offline levels send nothing: that counts as a positive reply.
  EXPECT_TRUE(loading->IsReplyArrived());
  EXPECT_EQ(loading->GetReplyCode(), 0);
  TapNode(loading->GetContinueButton());
  Run(0.5);
  EXPECT_TRUE(InBattle());
  EXPECT_TRUE(HasEvent("state_training_start|100,Touch")) << Events();
  EXPECT_EQ(m_Server.Log().find("fight_start"), std::string::npos);
}

TEST_F(LoadingSceneTest, ArenaChallengeNamesTheFirstOpponentAsDefenderOnlyWithOpponents) {
  CGameHttp_ArenaChallengeStart* start = CGameHttp_ArenaChallengeStart::GetSharedInstance();
  // Marker values: with no opponent the scene must leave the request untouched, so 0 and -1 have
  // to come back unchanged. SetUp has reset the opponent data.
  start->SetDefender(0);
  start->SetMapId(-1);
  ASSERT_NE(Open(kArena), nullptr);
  EXPECT_EQ(start->GetDefender(), 0);
  EXPECT_EQ(start->GetMapId(), -1);

  // 2147483649 is 2 above the largest signed 32-bit value, so a uid cut to that size would come
  // back negative. The second uid, 77, shows that the first is taken and not the last.
  CGameHttp_AIPlayerData::GetSharedInstance()->AddUid(2147483649LL);
  CGameHttp_AIPlayerData::GetSharedInstance()->AddUid(77);
  ASSERT_NE(Open(kArena), nullptr);
  EXPECT_EQ(start->GetDefender(), 2147483649LL);
  EXPECT_EQ(start->GetMapId(), kArena);
}

TEST_F(LoadingSceneTest, TimeLimitsGoThroughTheCheckedFormatter) {
  struct SCase {
    int seconds;
    const char* shown;
  };
  // A whole number of minutes takes the text without seconds: 600 is 10 min with nothing left, 630
  // leaves 30 and 59 gives 0 min 59 s. Zero means no limit, not 0 min.
  for (const SCase& c : {SCase{0, "No time limit"}, SCase{600, "Time 10 min"}, SCase{630, "Time 10 min 30 s"},
                         SCase{59, "Time 0 min 59 s"}}) {
    EXPECT_EQ(CGameUI_Scene_Loading::FormatTimeLimit(c.seconds), c.shown) << c.seconds;
  }
  // A language text that does not fit its values shows nothing of memory.
  m_kit->texts["GAME_UI_LOADING_LAB_TIME_LIMIT_M"] = "Time %s";
  // The minutes are a number and %s wants a pointer. The checked formatter must give up the whole
  // text, so not even the harmless first word appears.
  EXPECT_EQ(CGameUI_Scene_Loading::FormatTimeLimit(600).find("Time "), std::string::npos);

  // The real-time level's rule lines: its score and its ten minutes.
  m_kit->texts["GAME_UI_LOADING_LAB_TIME_LIMIT_M"] = "Time %d min";
  CGameUI_Scene_Loading* loading = Open(kRealTime);
  ASSERT_NE(loading, nullptr);
  std::vector<std::string> lines;
  for (cocos2d::CCLabelTTF* label : loading->GetRuleLabels()) lines.emplace_back(label->getString());
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Score 50");
  EXPECT_EQ(lines[1], "Time 10 min");
}

class LoadingRoomTest : public LoadingSceneTest {
 protected:
  // Set in the constructor because the base SetUp passes it to m_Server.Start, and the test
  // framework constructs the fixture before it calls SetUp.
  LoadingRoomTest() { m_bWithRooms = true; }
  void SetUp() override {
    LoadingSceneTest::SetUp();
    if (HasFatalFailure()) return;
    // Has to follow the base SetUp, which saves the neighbours first; its TearDown then takes this
    // pointer out again before m_Manager is destroyed.
    g_GameNeighbours.room = &m_Manager;
    m_Members.Install(1);
  }
  void TearDown() override {
    // The members leave while the server still runs; the base TearDown stops it.
    m_Members.Remove();
    LoadingSceneTest::TearDown();
  }
  // Frames with the room sessions' updates and the replies delivered.
  bool PumpRoom(const std::function<bool()>& done) {
    // The members are updated inside the condition, so once per turn before done is asked, and the
    // limit of 30 seconds holds here too.
    return PumpUntil([&] {
      m_Members.Pump();
      return done();
    });
  }

  CNetRoomManager m_Manager;
  screens_test::CRoomMembers m_Members;
};

TEST_F(LoadingRoomTest, TheRoomsOwnLevelStartsItsFightFromInsideTheRoomAndEntersOnCodeZero) {
  const uint16_t port = static_cast<uint16_t>(m_Server.Server().RoomServer()->Port());
  ASSERT_TRUE(m_Members.Join(port, kRealTime, 2, [this](const std::function<bool()>& done) { return PumpRoom(done); }))
      << Events();

  // The room's own level, as the room flow opens it; the room's flags
  // become its rule lines.
  g_RoomInfo.m_uFlags = kRoomFlagTeamBalance;
  SScreenArgs args;
  // -1 names no level, so the scene has to take it from the room, which was joined with kRealTime;
  // GetLevelID shows the result.
  args.values[0] = -1;
  CCScene* scene = BuildScreen(kScreenLoading, args);
  ASSERT_NE(scene, nullptr);
  CCDirector::sharedDirector()->replaceScene(scene);
  Frame(1.0 / 60);
  auto* loading = dynamic_cast<CGameUI_Scene_Loading*>(scene->getChildByTag(CGameUI_Scene_Loading::kNodeTag));
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->GetLevelID(), kRealTime);
  std::vector<std::string> lines;
  for (cocos2d::CCLabelTTF* label : loading->GetRuleLabels()) lines.emplace_back(label->getString());
  // The first two lines come from the level row, score 50 and 600 seconds. The last two follow the
  // room's flags: only kRoomFlagTeamBalance is set, so balance is on and aim is off.
  EXPECT_EQ(lines, (std::vector<std::string>{"Score 50", "Time 10 min", "Balance on", "Aim off"}));
  ASSERT_TRUE(PumpRoom([] { return InBattle(); })) << Events();
  EXPECT_NE(m_Server.Log().find("multi/fight_start"), std::string::npos);
  EXPECT_EQ(CGameHttp_MultiFightStart::GetSharedInstance()->GetMapId(), kRealTime);
  EXPECT_TRUE(GLI_IsInRoom());
  EXPECT_TRUE(HasEvent("state_rtmp_level_start|301,Touch")) << Events();
}

}  // namespace loading_scene_test
