#pragma once
// The room flow headless through the real director against zorvo-server in
// this process: its game API lists the rooms and the free room servers of
// its own room server, which the game's room client joins. Other players
// are plain session clients; a second room server, full, answers creations
// with 11. The room and cover scenes are small test scenes registered under
// their names.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/system/hooks/GameFlowHooks.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/levels/CExcelLevel.h"
#include "ai/room/CNetRoomManager.h"
#include "net/http/CGameHttpWorker.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/server/CGameHttp_freePSList.h"
#include "net/requests/server/CGameHttp_roomList.h"
#include "net/room/CProxyServerClient.h"
#include "net/room/ProxyServerClientSlot.h"
#include "net/room/RoomFlowControllerSlot.h"
#include "net/room/SocketLog.h"
#include "net/room/records/RoomValueSets.h"
#include "net/room/records/SRoomInfo.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/bridge/CGameUIBridge.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/rooms/AutoMatchDialogState.h"
#include "screens/rooms/CRoomFlowController.h"
#include "screens/rooms/GameUI_netInterface.h"
#include "screens/rooms/SRoomCreateSettings.h"
#include "server/http/CRequestPipeline.h"
#include "server/room/CRoomServer.h"
#include "server/support/CFixedRoomDirectory.h"
#include "GameSystem/support/TableTestFiles.h"
#include "net_requests/GuestLogin.h"
#include "net_requests/InProcessGameServer.h"
#include "tests/screens/support/CEventLog.h"
#include "tests/screens/support/ScreenLevelRows.h"
#include "tests/screens/support/ScreensTestBed.h"
#include "net_requests/GameServerBed.h"

namespace room_flow_test {

using cocos2d::CCScene;
using Clock = std::chrono::steady_clock;

// Three versus levels of deathmatch in table order, and a versus level of
// team deathmatch; no co-operative level.
constexpr int32_t kLevelA = 3101;
constexpr int32_t kLevelB = 3102;
constexpr int32_t kLevelC = 3103;
constexpr int32_t kTeamLevel = 3104;
constexpr int kDeathmatch = 100;
constexpr int kTeamDeathmatch = 101;
constexpr uint32_t kLocalPSID = 1;

// The scenes the flow opened, by name, newest last.
inline std::vector<std::string> g_Opened;
inline std::vector<CCScene*> g_OpenedScenes;

inline CCScene* Opened(const char* name) {
  CCScene* scene = CCScene::create();
  g_Opened.emplace_back(name);
  g_OpenedScenes.push_back(scene);
  return scene;
}
inline CCScene* BuildVersusRoom(const SScreenArgs&) { return Opened("vs"); }
inline CCScene* BuildCoopRoom(const SScreenArgs&) { return Opened("cp"); }
inline CCScene* BuildCover(const SScreenArgs&) { return Opened("cover"); }

// Another player's device reduced to its session.
class CRoomFlowPeer : public CSessionClient {
 public:
  ~CRoomFlowPeer() override { StopWorkers(); }

 protected:
  void OnRelayData(uint32_t bodySize) override {
    std::string data(bodySize, '\0');
    if (bodySize > 0) Read(&data[0], bodySize);
  }
};

// Counts one notification's posts.
class CHeardPosts : public cocos2d::CCObject {
 public:
  void Heard(cocos2d::CCObject*) { ++m_nHeard; }
  int m_nHeard = 0;
};

using screens_test::LevelRow;

class RoomFlowTest : public screens_test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    if (HasFatalFailure()) return;
    SetSocketLogLevel(0);
    IDebugConsole::Install(&m_Console);
    m_SavedSettings = g_GameSettings;
    g_GameSettings.b_MP_CompetitionMode_DM_Open = 1;
    g_GameSettings.b_MP_CompetitionMode_TDM_Open = 1;
    WriteLevelTable();
    SetRecordTables(&m_Tables);
    m_SavedNeighbours = g_GameNeighbours;
    g_GameNeighbours.reporting = &m_Events;
    g_GameNeighbours.ui = &m_Bridge;
    g_GameNeighbours.room = &m_Manager;
    RegisterScreenBuilder(kScreenRoomVS, &BuildVersusRoom);
    RegisterScreenBuilder(kScreenRoomCP, &BuildCoopRoom);
    RegisterScreenBuilder(kScreenCover, &BuildCover);
    g_Opened.clear();
    g_OpenedScenes.clear();
    m_kit->texts["GAME_UI_MSG_ERROR_TITLE_FMT"] = "Error %d";
    StartServers();
    if (HasFatalFailure()) return;
    // The device logged in as a guest, my record named for the rooms it makes.
    g_AccountInfo.m_strApiBaseUrl = BaseUrl() + CRequestPipeline::kApiBase;
    g_AccountInfo.m_strGameServerUrl = BaseUrl() + CRequestPipeline::kZoneBase + "1";
    LogInGuest("device-room-flow", [](CGameHttpBase* request) { return request->Send() && Deliver(request); });
    m_Store.AddPlayerData(g_AccountInfo.m_nUid, true);
    m_Store.GetMyOnlinePlayerDataPtr()->m_Role.SetNickname("Rook");
    g_RoomInfo.Reset();
    SetLocalPSID(kLocalPSID);
    SetProxyServerClient(&m_Client);
    GameUI_netInterface::GetSharedInstance()->Reset();
    SRoomCreateSettings::Shared() = SRoomCreateSettings();
    CRoomFlowController::Install();
  }

  void TearDown() override {
    GameUI_netInterface::GetSharedInstance()->Reset();
    CRoomFlowController::Uninstall();
    m_Client.Disconnect();
    m_Peers.clear();
    SetProxyServerClient(nullptr);
    for (CGameHttpBase* request : CGameHttpBase::Registered()) Deliver(request);
    CGameHttpWorker::Shared().Stop();
    m_Server.Stop();
    m_Full.Stop();
    ClearAllHttpRequestCaches();
    g_AccountInfo.m_strApiBaseUrl.clear();
    g_AccountInfo.m_strGameServerUrl.clear();
    g_AccountInfo.m_nUid = 0;
    g_AccountInfo.m_strLoginToken.clear();
    g_RoomInfo.Reset();
    SetLocalPSID(0xFFFFFFFFu);
    for (const char* name : {kScreenRoomVS, kScreenRoomCP, kScreenCover}) RegisterScreenBuilder(name, nullptr);
    g_GameNeighbours = m_SavedNeighbours;
    SetRecordTables(nullptr);
    g_GameSettings = m_SavedSettings;
    SetSocketLogLevel(1);
    IDebugConsole::Install(nullptr);
    ScreensTest::TearDown();
  }

  virtual void WriteLevelTable() {
    TableRows rows{screens_test::LevelHeaderRow()};
    rows.push_back(LevelRow(1, 0, -1));
    for (int32_t level : {kLevelA, kLevelB, kLevelC}) rows.push_back(LevelRow(level, 301, kDeathmatch));
    rows.push_back(LevelRow(kTeamLevel, 301, kTeamDeathmatch));
    const std::string path = m_TableFiles.WriteRows("LevelTable.txt", rows);
    ASSERT_EQ(m_Tables.AddTable("LevelTable.txt", new CExcelLevel(0, path.c_str(), nullptr)), 1);
  }

  // The game server with its room server, and a room server whose one room
  // is taken.
  void StartServers() {
    m_Server.Start(ZORVO_SERVER_CONTENT, true);
    if (HasFatalFailure()) return;
    CRoomServer::SSettings full;
    full.maxRooms = 1;
    std::string error;
    ASSERT_TRUE(m_Full.Start(full, error)) << error;
    PeerRoom(m_Full, 90, kLevelA, 12);
  }

  // Both servers' logs, the game's and its analytics, for a failure's message.
  std::string ServerLog() {
    std::string lines = m_Server.Log();
    {
      std::lock_guard<std::mutex> hold(m_LogLock);
      lines += m_FullLog;
    }
    for (const std::string& line : m_Console.lines) lines += line;
    for (const std::string& line : m_Events.m_Lines) lines += line + "\n";
    return lines;
  }
  std::string BaseUrl() const { return m_Server.BaseUrl(); }
  CRoomServer& Rooms() { return *m_Server.Server().RoomServer(); }
  uint16_t RoomPort() { return static_cast<uint16_t>(Rooms().Port()); }

  // Waits for the request's reply and runs the frame's dispatch.
  static bool Deliver(CGameHttpBase* request) { return GameServerBed::Deliver(request); }
  // Frames (dispatch, room clients, director) until the condition holds.
  bool PumpUntil(const std::function<bool()>& done, double seconds = 10.0) {
    const Clock::time_point end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (;;) {
      DispatchAllHttpResponses();
      m_Client.Update(0.0f);
      for (auto& peer : m_Peers) peer->Update(0.0f);
      Frame(1.0 / 60);
      if (done()) return true;
      if (Clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  bool Opens(const std::string& name) {
    return PumpUntil([&] { return !g_Opened.empty() && g_Opened.back() == name; });
  }
  // The scene the flow opened last runs once its fade is over.
  void ExpectRunning(const std::string& name) {
    ASSERT_TRUE(Opens(name)) << ServerLog();
    Run(0.6);
    EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), g_OpenedScenes.back());
  }

  // A player's room of the level on the server; its session id.
  uint32_t PeerRoom(CRoomServer& server, uint32_t psid, int32_t levelId, uint8_t maxPlayers) {
    m_Peers.push_back(std::make_unique<CRoomFlowPeer>());
    CRoomFlowPeer& peer = *m_Peers.back();
    EXPECT_TRUE(peer.Connect(CRoomServer::kHost, static_cast<uint16_t>(server.Port()), 3));
    peer.Login(psid);
    EXPECT_TRUE(PumpUntil([&] { return peer.IsLoggedIn(); }));
    peer.CreateSession("Peer", "", static_cast<uint16_t>(levelId), kDeathmatch, 0, kRoomStatusPrepare, 0xFF,
                       maxPlayers, 1);
    EXPECT_TRUE(PumpUntil([&] { return peer.IsInSession(); }));
    return peer.GetSessionId();
  }

  // The box on the running scene, or null.
  static CGameUI_messagebox* OpenBox() {
    CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    if (scene == nullptr || scene->getChildren() == nullptr) return nullptr;
    CGameUI_messagebox* found = nullptr;
    for (unsigned int i = 0; i < scene->getChildren()->count(); ++i) {
      auto* box = dynamic_cast<CGameUI_messagebox*>(scene->getChildren()->objectAtIndex(i));
      if (box != nullptr) found = box;
    }
    return found;
  }
  void TapFirstButton(CGameUI_messagebox* box) {
    Run(0.1);
    cocos2d::CCNode* button = box->GetButton(1);
    ASSERT_NE(button, nullptr);
    const cocos2d::CCPoint middle = MiddleOf(button);
    Tap(middle.x, middle.y);
  }
  bool Logged(const std::string& event) const {
    for (const std::string& line : m_Events.m_Lines) {
      if (line == event) return true;
    }
    return false;
  }
  // Posts of the notification while `run` runs.
  int PostsDuring(const char* name, const std::function<void()>& run) {
    CHeardPosts heard;
    auto* centre = cocos2d::extension::CCNotificationCenter::sharedNotificationCenter();
    centre->addObserver(&heard, callfuncO_selector(CHeardPosts::Heard), name, nullptr);
    run();
    centre->removeObserver(&heard, name);
    return heard.m_nHeard;
  }

  // Outlives the server, which may list it.
  CFixedRoomDirectory m_Directory;
  InProcessGameServer m_Server;
  std::mutex m_LogLock;
  std::string m_FullLog;
  CServerLog m_FullServerLog{[this](const std::string& line) {
    std::lock_guard<std::mutex> hold(m_LogLock);
    m_FullLog += line + "\n";
  }};
  CRoomServer m_Full{m_FullServerLog};
  TableTestFiles m_TableFiles;
  CTableMng m_Tables;
  CWebSaveSystem m_Store;
  SGameSettings m_SavedSettings;
  SGameNeighbours m_SavedNeighbours;
  CEventLog m_Events;
  screens_test::LineConsole m_Console;
  CGameUIBridge m_Bridge;
  CNetRoomManager m_Manager;
  CProxyServerClient m_Client;
  std::vector<std::unique_ptr<CRoomFlowPeer>> m_Peers;
};

}  // namespace room_flow_test
