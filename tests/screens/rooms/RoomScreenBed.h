#pragma once
// The room screens headless through the real director against zorvo-server's
// room server in this process: the game's room client, the room and host
// manager, the room flow and the UI bridge are the game's own; a logged-in
// record "Rook"; a level table of real-time levels; the other players are
// the server's members without a socket, which enter, send their record,
// change team and get ready through the server's test hooks. The screens
// the rooms lead to (card, lobbies, loading) are recorded by name. A shell
// platform on Wi-Fi stands in for the device; with RunGameFrames() the
// frames go through the game system, as in the game.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/functions/GameMessages.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/levels/CExcelLevel.h"
#include "GameSystem/support/TableTestFiles.h"
#include "ai/room/CNetRoomManager.h"
#include "net/CSerializer.h"
#include "net/http/CGameHttpBase.h"
#include "net/room/CProxyServerClient.h"
#include "net/room/ProxyServerClientSlot.h"
#include "net/room/SocketLog.h"
#include "net/room/functions/RoomFunctions.h"
#include "net/room/functions/SRoomView.h"
#include "net/room/records/RoomValueSets.h"
#include "net/room/records/SPlayerRoomAttrib.h"
#include "net/room/records/SRoomInfo.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/bridge/CGameUIBridge.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/rooms/CRTMPAgent.h"
#include "screens/rooms/CRoomFlowController.h"
#include "screens/rooms/GameUI_netInterface.h"
#include "screens/rooms/RoomScreens.h"
#include "screens/rooms/SRoomCreateSettings.h"
#include "server/CServerLog.h"
#include "server/room/CRoomServer.h"
#include "tests/screens/support/CContentGameSystem.h"
#include "tests/screens/support/CSnsShellPlatform.h"
#include "tests/screens/support/ScreenLevelRows.h"
#include "tests/screens/support/ScreensTestBed.h"

namespace room_screen_test {

constexpr uint32_t kLocalPsid = 1;
constexpr int64_t kMyUid = 8589934593LL;
// Team deathmatch, deathmatch and co-operative levels.
constexpr int32_t kTeamLevel = 3111;
constexpr int32_t kDeathmatchLevel = 3112;
constexpr int32_t kCoopLevel = 3113;
// An arena level: its score and time limits are columns 30 and 31.
constexpr int32_t kArenaLevel = 3114;

// The screens the rooms opened, by name, newest last.
inline std::vector<std::string>& Opened() {
  static std::vector<std::string> opened;
  return opened;
}
inline std::vector<int64_t>& CardUids() {
  static std::vector<int64_t> uids;
  return uids;
}
inline cocos2d::CCScene* RecordOpened(const char* name) {
  Opened().emplace_back(name);
  return cocos2d::CCScene::create();
}
inline cocos2d::CCScene* BuildRecordedCard(const SScreenArgs& args) {
  CardUids().push_back(args.id);
  return RecordOpened(kScreenUserInfo);
}
inline cocos2d::CCScene* BuildRecordedRealTimeLobby(const SScreenArgs&) { return RecordOpened(kScreenLobbyRealTime); }
inline cocos2d::CCScene* BuildRecordedCampaignLobby(const SScreenArgs&) { return RecordOpened(kScreenLobbyCampaign); }
inline cocos2d::CCScene* BuildRecordedLoading(const SScreenArgs&) { return RecordOpened(kScreenLoading); }

class RoomScreenBed : public screens_test::ScreensTest {
 protected:
  using Clock = std::chrono::steady_clock;

  void SetUp() override {
    ScreensTest::SetUp();
    if (HasFatalFailure()) return;
    // A game system on the built content: the room logic makes the local
    // room player from its store's logged-in record.
    m_pSystem = std::make_unique<shell_test::CContentGameSystem>(m_Save.path(), m_wide, m_high);
    ASSERT_TRUE(m_pSystem->IsLoaded());
    CWebSaveSystem* store = m_pSystem->System().GetWebSaveSystem();
    ASSERT_NE(store, nullptr);
    store->AddPlayerData(kMyUid, true);
    SWebSaveRoleInfo& role = store->GetMyOnlinePlayerDataPtr()->m_Role;
    role.m_nUid = kMyUid;
    role.SetNickname("Rook");
    SetSocketLogLevel(0);
    m_SavedSettings = g_GameSettings;
    m_SavedFormulas = g_FormulaConstants;
    g_GameSettings.b_MP_CompetitionMode_DM_Open = 1;
    g_GameSettings.b_MP_CompetitionMode_TDM_Open = 1;
    g_GameSettings.b_MP_CompetitionMode_Survive_Open = 1;
    g_FormulaConstants.f_RoomMasterBeginGameTimer = 5.0f;
    WriteLevelTable();
    SetRecordTables(&m_Tables);
    m_SavedNeighbours = g_GameNeighbours;
    g_GameNeighbours.ui = &m_Bridge;
    m_pManager = std::make_unique<CNetRoomManager>();
    g_GameNeighbours.room = m_pManager.get();
    g_GameNeighbours.platform = &m_Platform;

    std::string error;
    ASSERT_TRUE(m_Server.Start(CRoomServer::SSettings(), error)) << error;
    g_RoomInfo.Reset();
    SetLocalPSID(kLocalPsid);
    SetProxyServerClient(&m_Client);
    GameUI_netInterface::GetSharedInstance()->Reset();
    SRoomCreateSettings::Shared().Reset();
    CRoomFlowController::Install();
    RegisterRoomScreens();
    RegisterScreenBuilder(kScreenUserInfo, &BuildRecordedCard);
    RegisterScreenBuilder(kScreenLobbyRealTime, &BuildRecordedRealTimeLobby);
    RegisterScreenBuilder(kScreenLobbyCampaign, &BuildRecordedCampaignLobby);
    RegisterScreenBuilder(kScreenLoading, &BuildRecordedLoading);
    Opened().clear();
    CardUids().clear();
  }

  void TearDown() override {
    Run(0.6);
    GetRTMPAgent()->Stop();
    GetRTMPAgent()->SetRoomScreenShowing(false);
    CRoomFlowController::Uninstall();
    m_Client.Disconnect();
    SetProxyServerClient(nullptr);
    m_Server.Stop();
    g_RoomInfo.Reset();
    SetLocalPSID(0xFFFFFFFFu);
    for (const char* name : {kScreenRoomVS, kScreenRoomCP, kScreenRoomSettings, kScreenUserInfo,
                             kScreenLobbyRealTime, kScreenLobbyCampaign, kScreenLoading}) {
      RegisterScreenBuilder(name, nullptr);
    }
    ScreensTest::TearDown();
    g_GameNeighbours = m_SavedNeighbours;
    m_pManager.reset();
    m_pSystem.reset();
    SetRecordTables(nullptr);
    g_GameSettings = m_SavedSettings;
    g_FormulaConstants = m_SavedFormulas;
    SetSocketLogLevel(1);
  }

  // Levels with a score limit of 50 and a time limit of 300 s; the arena
  // level's own limits are 7 and 90 s.
  void WriteLevelTable() {
    TableRows rows{screens_test::LevelHeaderRow()};
    const struct {
      int32_t id;
      int mode;
      int competition;
    } levels[] = {{kTeamLevel, 301, 101}, {kDeathmatchLevel, 301, 100}, {kCoopLevel, 302, 201},
                  {kArenaLevel, 202, 10}};
    for (const auto& level : levels) {
      std::vector<std::string> row = screens_test::LevelRow(level.id, level.mode, level.competition);
      row[16] = "300";
      row[23] = "50";
      row[30] = "7";
      row[31] = "90";
      rows.push_back(row);
    }
    const std::string path = m_TableFiles.WriteRows("LevelTable.txt", rows);
    ASSERT_EQ(m_Tables.AddTable("LevelTable.txt", new CExcelLevel(0, path.c_str(), nullptr)), 1);
  }

  // Frames (room client, director and its game tick) until the condition holds.
  bool PumpUntil(const std::function<bool()>& done, double seconds = 5.0) {
    const Clock::time_point end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (;;) {
      GameFrame();
      if (done()) return true;
      if (Clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // Frames for the seconds, the room's countdown running.
  void Pump(double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) GameFrame();
  }
  // One frame: the room client, the game server's answers, the room's
  // countdown (or the whole game system's frame) and the director.
  void GameFrame() {
    m_Client.Update(0.0f);
    DispatchAllHttpResponses();
    if (m_bGameFrames) {
      m_pSystem->System().Update(1.0f / 60);
    } else {
      m_pManager->RoomCountdownTick(1.0f / 60);
    }
    Frame(1.0 / 60);
  }
  // From now on the frames run the started game system.
  void RunGameFrames() {
    m_pSystem->System().Start();
    m_pSystem->System().Resume();
    m_bGameFrames = true;
  }

  // The device creates a room of the level; the room flow opens its screen.
  template <class Screen>
  Screen* CreateRoom(int32_t level) {
    SRoomCreateParam param;
    param.m_nLevelId = level;
    param.m_bTeamBalance = 1;
    param.m_bAimAssist = 1;
    EXPECT_EQ(GLI_CreateRoom(CRoomServer::kHost, static_cast<uint16_t>(m_Server.Port()), param, 0), kRoomJoinSent);
    Screen* screen = nullptr;
    EXPECT_TRUE(PumpUntil([&] { return (screen = RunningLayer<Screen>()) != nullptr; }));
    Run(0.6);
    // The room record of the logged-in device, as the room logic keeps it.
    if (SPlayerRoomAttrib* local = m_pManager->GetLocalRoomPlayer()) {
      local->SetNickname("Rook");
      local->SetUid(static_cast<uint64_t>(kMyUid));
      RefreshRoomView();
    }
    return screen;
  }

  // A member without a socket enters the device's room and tells its record.
  bool AddMember(uint32_t psid, uint64_t uid, const char* nickname, int32_t team) {
    // The device greets a newcomer with its own record.
    const size_t greeted = SentCount(kSendToPlayer);
    if (!m_Server.TestHooks().AddVirtualMember(m_Client.GetSessionId(), psid)) return false;
    if (!PumpUntil([&] { return SentCount(kSendToPlayer) > greeted; })) return false;
    SPlayerRoomAttrib record;
    record.m_nPSID = static_cast<int32_t>(psid);
    record.SetUid(uid);
    record.SetNickname(nickname);
    record.SetUserTitle("Iron Wolves");
    record.m_nLevel = 9;
    record.m_eTeam = team;
    const std::vector<uint8_t> body =
        WriteGameMessageBodyBytes(2048, [&record](CSerializer& out) { record.Serialize(out); });
    std::string message = U32(0xFFFFFFFFu) + U16(kRecordMessage) + U32(kLocalPsid);
    message.append(body.begin(), body.end());
    if (!m_Server.TestHooks().InjectFromVirtual(psid, 210, message)) return false;
    return PumpUntil([&] {
      const SPlayerRoomAttrib* kept = m_pManager->FindRoomPlayerByPSID(psid);
      return kept != nullptr && kept->GetUid() == uid;
    });
  }
  // The member's team (1 Red, 2 Blue) as the server tells an accepted change.
  bool MoveMember(uint32_t psid, uint8_t team) {
    return m_Server.TestHooks().InjectFromVirtual(psid, 212, U32(psid) + std::string{static_cast<char>(team), '\x01'});
  }
  bool SetMemberState(uint32_t psid, uint8_t state) {
    return m_Server.TestHooks().InjectFromVirtual(psid, 213, U32(psid) + std::string(1, static_cast<char>(state)));
  }

  // Frames the device sent to the room server with the id.
  size_t SentCount(uint16_t id) {
    size_t count = 0;
    for (const IRoomTestHooks::SFrame& frame : m_Server.TestHooks().FrameLog()) {
      count += frame.incoming && frame.id == id ? 1 : 0;
    }
    return count;
  }
  std::vector<std::string> SentFrames(uint16_t id) {
    std::vector<std::string> frames;
    for (const IRoomTestHooks::SFrame& frame : m_Server.TestHooks().FrameLog()) {
      if (frame.incoming && frame.id == id) frames.push_back(frame.bytes);
    }
    return frames;
  }

  // The newest message box on the layer, or null.
  static CGameUI_messagebox* BoxOn(cocos2d::CCNode* layer) {
    CGameUI_messagebox* found = nullptr;
    if (layer == nullptr || layer->getChildren() == nullptr) return nullptr;
    for (unsigned i = 0; i < layer->getChildren()->count(); ++i) {
      if (auto* box = dynamic_cast<CGameUI_messagebox*>(layer->getChildren()->objectAtIndex(i))) found = box;
    }
    return found;
  }

  static std::string U16(uint16_t value) {
    return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
  }
  static std::string U32(uint32_t value) { return U16(value & 0xFFFF) + U16(value >> 16); }

  static constexpr uint16_t kRecordMessage = 402;
  static constexpr uint16_t kSendToPlayer = 112;

  std::string ServerLog() {
    std::lock_guard<std::mutex> hold(m_LogLock);
    return m_Log;
  }

  std::mutex m_LogLock;
  std::string m_Log;
  CServerLog m_ServerLog{[this](const std::string& line) {
    std::lock_guard<std::mutex> hold(m_LogLock);
    m_Log += line + "\n";
  }};
  CRoomServer m_Server{m_ServerLog};
  TableTestFiles m_TableFiles;
  CTableMng m_Tables;
  TempFolder m_Save{"room-screens"};
  shell_test::CSnsShellPlatform m_Platform;
  bool m_bGameFrames = false;
  std::unique_ptr<shell_test::CContentGameSystem> m_pSystem;
  SGameSettings m_SavedSettings;
  SFormulaConstants m_SavedFormulas;
  SGameNeighbours m_SavedNeighbours;
  CGameUIBridge m_Bridge;
  std::unique_ptr<CNetRoomManager> m_pManager;
  CProxyServerClient m_Client;
};

}  // namespace room_screen_test
