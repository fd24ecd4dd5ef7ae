// The matchmaking agent through the real director, its room list from
// zorvo-server in this process and its host room on the room server in this
// process: when each agent starts, the join agent's polls and the rooms it
// offers through the join prompt (a recording double: the prompt is not
// built yet), the silent stop off Wi-Fi, and the host agent's box and its
// return to the room scene. The frame tick dispatches the replies and
// updates the agent as the shell's does.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "ai/room/CNetRoomManager.h"
#include "cocos2d/extensions/CCControlButton.h"
#include "net/http/CGameHttpWorker.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/server/CGameHttp_roomList.h"
#include "net/room/CProxyServerClient.h"
#include "net/room/ProxyServerClientSlot.h"
#include "net/room/SocketLog.h"
#include "net/room/functions/RoomFunctions.h"
#include "net/room/records/SRoomInfo.h"
#include "net_requests/GuestLogin.h"
#include "net_requests/InProcessGameServer.h"
#include "screens/framework/base/CGameUI_Dialog_normalDialog.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/bridge/CGameUIBridge.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/rooms/CGameUI_PopJoinRoom.h"
#include "screens/rooms/CRTMPAgent.h"
#include "screens/rooms/CRTMPJoinAgent.h"
#include "server/CServerLog.h"
#include "server/room/CRoomServer.h"
#include "server/support/CFixedRoomDirectory.h"
#include "support/DemoTables.h"
#include "tests/screens/support/CHostedVersusRoom.h"
#include "tests/screens/support/ScreensTestBed.h"

namespace rtmp_agent_test {

using namespace cocos2d;

// The device's network and the analytics events ("event label").
class CAgentPlatform : public IGamePlatformBridge {
 public:
  int IsGamepadConnected() override { return 0; }
  int IsSecondaryInputDevice() override { return 0; }
  int IsDeviceMotionAvailable() override { return 0; }
  const char* GetChannelName() override { return ""; }
  int IsGoreDefaultOn() override { return 0; }
  int IsSnsBound(int) override { return 0; }
  int IsLowMemoryDevice() override { return 0; }
  void LogAnalyticsEvent(const char* event, const char* label) override {
    const std::string name = event != nullptr ? event : "";
    // Only the agents' events: the guide reports its steps too.
    if (name.find("agent") != std::string::npos) events.push_back(name + " " + (label != nullptr ? label : ""));
  }
  const char* GetBundleShortVersion() override { return "1.0"; }
  int GetNetworkStatus() override { return network; }

  int network = 1;
  std::vector<std::string> events;
};

// A plain dialog with its top bar, as the menus open them.
class CAgentDialog : public CGameUI_Dialog_normalDialog {
 public:
  static CAgentDialog* create() {
    CAgentDialog* dialog = new CAgentDialog();
    if (!dialog->init()) {
      delete dialog;
      return nullptr;
    }
    dialog->autorelease();
    return dialog;
  }
  bool init() override { return BuildDialog(2); }
};

// A room scene as the room screens' builders will make it.
int g_RoomScenesBuilt = 0;
CCScene* BuildTestRoomScene(const SScreenArgs&) {
  ++g_RoomScenesBuilt;
  return CCScene::create();
}

// What every agent test shares: Wi-Fi, a player past the guide, the agent
// fresh as at the start of the process, and the shell's frame tick.
class RTMPAgentTestBase : public screens_test::ScreensTest {
 protected:
  static constexpr int32_t kPastGuide = 3001;

  void SetUp() override {
    ScreensTest::SetUp();
    g_GameNeighbours.platform = &m_Platform;
    GameUI_freshGuide::GetSharedInstance()->SetGuideStep(kPastGuide);
    ResetAgent();
    m_Platform.events.clear();
    cocos2d::CCDirector::sharedDirector()->setFrameTickHook(&AgentTick);
  }
  void TearDown() override {
    if (CGameUI_PopJoinRoom* prompt = CGameUI_PopJoinRoom::GetInstance()) prompt->Close(true);
    ResetAgent();
    GameUI_freshGuide::GetSharedInstance()->ResetStep();
    g_GameNeighbours.platform = nullptr;
    ScreensTest::TearDown();
  }

  static void ResetAgent() {
    CRTMPAgent* agent = GetRTMPAgent();
    agent->Stop();
    agent->ClearOfferedRooms();
    agent->ClearSomebodyJoined();
    agent->SetRoomScreenShowing(false);
    agent->ResetFirstStart();
  }
  static void AgentTick(float frameTime, int) {
    DispatchAllHttpResponses();
    UpdateRTMPAgent(frameTime);
    GameSystem()->Update(frameTime);
  }

  CAgentPlatform m_Platform;
  CWebSaveSystem m_Store;
};

// The join agent against the game server's room list.
class RTMPJoinAgentTest : public RTMPAgentTestBase {
 protected:
  static constexpr int32_t kMode = 301;
  static constexpr int32_t kMap = 2001;

  void SetUp() override {
    RTMPAgentTestBase::SetUp();
    if (HasFatalFailure()) return;
    m_Server.Start();
    if (HasFatalFailure()) return;
    g_AccountInfo.m_strApiBaseUrl = m_Server.BaseUrl() + CRequestPipeline::kApiBase;
    g_AccountInfo.m_strGameServerUrl = m_Server.ZoneUrl(1);
    LogInGuest("device-agent-1", [](CGameHttpBase* request) { return request->Send() && Delivered(request); });
    m_Store.AddPlayerData(g_AccountInfo.m_nUid, true);
    // The agents read the guide step from the record.
    GameUI_freshGuide::GetSharedInstance()->SetGuideStep(kPastGuide);
    SWebSaveRoleInfo& role = m_Store.GetMyOnlinePlayerDataPtr()->m_Role;
    role.SetLevel(4);
    role.m_nAgentMode = kMode;
    role.m_nAgentMapId = kMap;
    // Ten open rooms of my mode and map, and what the list leaves out for
    // the agent: a full room, a running one, another mode's.
    for (int64_t id = 1; id <= 13; ++id) {
      IRoomDirectory::SRoom room = CFixedRoomDirectory::Room(id);
      if (id == 11) room.currPlayers = room.maxPlayers;
      if (id == 12) room.gameStatus = ApiNames::Lobby::kRoomPlaying;
      if (id == 13) room.competitionMode = 302;
      m_Rooms.Add(room);
    }
    m_Server.Server().SetRoomDirectory(&m_Rooms);
  }
  void TearDown() override {
    for (CGameHttpBase* request : CGameHttpBase::Registered()) Delivered(request);
    DispatchAllHttpResponses();
    CGameHttpWorker::Shared().Stop();
    m_Server.Server().SetRoomDirectory(nullptr);
    m_Server.Stop();
    g_AccountInfo.m_strApiBaseUrl.clear();
    g_AccountInfo.m_strGameServerUrl.clear();
    g_AccountInfo.m_nUid = 0;
    g_AccountInfo.m_strLoginToken.clear();
    RTMPAgentTestBase::TearDown();
  }

  // Waits for the request's reply on the worker and runs the dispatch.
  static bool Delivered(CGameHttpBase* request) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (request->IsInFlight()) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    DispatchAllHttpResponses();
    return true;
  }
  // The agent's room list comes back and the next frame hands it over.
  void AwaitRoomList() {
    CGameHttp_roomList* list = CGameHttp_roomList::GetSharedInstance();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (list->IsInFlight() && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    Frame(1.0 / 60);
    ASSERT_FALSE(GetRTMPAgent()->IsRequestInFlight());
  }
  static std::vector<int32_t> PendingIds() {
    std::vector<int32_t> ids;
    for (const SRoomListItem& room : GetRTMPAgent()->GetPendingRooms()) ids.push_back(room.m_nRoomId);
    return ids;
  }
  // How many room lists the server answered.
  size_t RoomListsServed() {
    const std::string log = m_Server.Log();
    size_t count = 0;
    for (size_t at = log.find("server/room_list"); at != std::string::npos; at = log.find("server/room_list", at + 1)) {
      ++count;
    }
    return count;
  }

  InProcessGameServer m_Server;
  CFixedRoomDirectory m_Rooms;
};

TEST_F(RTMPJoinAgentTest, OnlyAPlayerPastTheGuideOnWiFiStartsTheJoinAgent) {
  struct SCase {
    int32_t level;
    int32_t step;
    int network;
    bool started;
  };
  const SCase cases[] = {{4, 3001, 1, true},  {3, 3001, 1, false}, {4, 3000, 1, false},
                         {4, 3001, 2, false}, {4, 3001, 0, false}};
  for (const SCase& c : cases) {
    m_Store.GetMyOnlinePlayerDataPtr()->m_Role.SetLevel(c.level);
    GameUI_freshGuide::GetSharedInstance()->SetGuideStep(c.step);
    m_Platform.network = c.network;
    EXPECT_EQ(TryStartRTMPJoinAgent(), c.started) << c.level << " " << c.step << " " << c.network;
    EXPECT_EQ(GetRTMPAgent()->GetMode(), c.started ? 2 : 0);
    EXPECT_EQ(TryStartRTMPJoinAgent(), c.started) << "a running agent answers yes again";
    GetRTMPAgent()->Stop();
  }
  // The early guide keeps both agents off; from step 34 they may run.
  m_Platform.network = 1;
  GameUI_freshGuide::GetSharedInstance()->SetGuideStep(33);
  EXPECT_FALSE(TryStartRTMPJoinAgent());
  EXPECT_FALSE(GetRTMPAgent()->StartJoinAgent());
  EXPECT_FALSE(TryStartRTMPHostAgent());
  EXPECT_EQ(GetRTMPAgent()->GetMode(), 0);
  GameUI_freshGuide::GetSharedInstance()->SetGuideStep(34);
  EXPECT_TRUE(GetRTMPAgent()->StartJoinAgent());
  EXPECT_FALSE(TryStartRTMPHostAgent()) << "not in a room";
  GetRTMPAgent()->Stop();

  m_Store.RemovePlayerData(g_AccountInfo.m_nUid);
  GameUI_freshGuide::GetSharedInstance()->SetGuideStep(kPastGuide);
  EXPECT_FALSE(TryStartRTMPJoinAgent()) << "no online record";
  g_FormulaConstants.b_JoinAgent_Enable = 0;
  EXPECT_FALSE(GetRTMPAgent()->StartJoinAgent()) << "switched off in the configuration";
  g_FormulaConstants.b_JoinAgent_Enable = 1;
}

TEST_F(RTMPJoinAgentTest, TheFirstStartPollsOnTheNextFrameAndARestartWaitsTheInterval) {
  ASSERT_TRUE(TryStartRTMPJoinAgent());
  EXPECT_EQ(m_Platform.events, std::vector<std::string>{"action_jion_agent start"});
  EXPECT_FALSE(GetRTMPAgent()->IsRequestInFlight());
  Frame(1.0 / 60);
  EXPECT_TRUE(GetRTMPAgent()->IsRequestInFlight());
  AwaitRoomList();
  // A page of eight of the ten rooms for my mode and map that can be joined.
  EXPECT_EQ(GetRTMPAgent()->GetRoomCount(), 10);
  EXPECT_EQ(PendingIds(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  const SRoomListItem& first = GetRTMPAgent()->GetPendingRooms().front();
  EXPECT_STREQ(first.m_szServerAddress, "127.0.0.1");
  EXPECT_EQ(first.m_nServerPort, 7000);
  EXPECT_EQ(first.m_nLevelId, kMap);
  EXPECT_EQ(RoomListsServed(), 1u);

  EXPECT_EQ(StopRTMPJoinAgent(), 0);
  EXPECT_TRUE(GetRTMPAgent()->GetPendingRooms().empty());
  EXPECT_EQ(m_Platform.events.back(), "action_jion_agent stop");
  ASSERT_TRUE(TryStartRTMPJoinAgent());
  Run(19.5);
  EXPECT_FALSE(GetRTMPAgent()->IsRequestInFlight());
  EXPECT_EQ(RoomListsServed(), 1u) << "a restart waits the interval";
  Run(1.0);
  EXPECT_TRUE(GetRTMPAgent()->IsRequestInFlight() || !GetRTMPAgent()->GetPendingRooms().empty());
}

TEST_F(RTMPJoinAgentTest, APollRefusedWhileAnotherCallersListWaitsLeavesNothingPendingUntilTheNextInterval) {
  ASSERT_TRUE(TryStartRTMPJoinAgent());
  Frame(1.0 / 60);
  AwaitRoomList();
  ASSERT_FALSE(GetRTMPAgent()->GetPendingRooms().empty());
  // The room list screen's own send, not yet dispatched when the agent polls.
  int otherOutcomes = 0;
  CGameHttp_roomList* list = CGameHttp_roomList::GetSharedInstance();
  ASSERT_TRUE(list->SendWith([&otherOutcomes](bool) { ++otherOutcomes; }));
  GetRTMPAgent()->Update(20.5f);
  GetRTMPAgent()->Update(1.0f / 60);
  EXPECT_FALSE(GetRTMPAgent()->IsRequestInFlight());
  EXPECT_TRUE(GetRTMPAgent()->GetPendingRooms().empty());
  EXPECT_FLOAT_EQ(GetRTMPAgent()->GetPollTimer(), 20.0f);
  AwaitRoomList();
  EXPECT_EQ(otherOutcomes, 1);
  EXPECT_TRUE(GetRTMPAgent()->GetPendingRooms().empty()) << "the other caller's reply is not the agent's";
}

TEST_F(RTMPJoinAgentTest, OffWiFiTheAgentStopsAtTheNextFrameWithoutAStopEvent) {
  ASSERT_TRUE(TryStartRTMPJoinAgent());
  Frame(1.0 / 60);
  AwaitRoomList();
  m_Platform.network = 2;
  Frame(1.0 / 60);
  EXPECT_EQ(GetRTMPAgent()->GetMode(), 0);
  EXPECT_EQ(m_Platform.events, std::vector<std::string>{"action_jion_agent start"});
  EXPECT_EQ(PendingIds().size(), 8u) << "its lists stay";
  EXPECT_FALSE(TryStartRTMPJoinAgent());
}

TEST_F(RTMPJoinAgentTest, ARoomThePromptTookIsNeverOfferedAgainUntilTheOfferedRoomsAreCleared) {
  // Without a prompt nothing is offered and the room stays.
  ASSERT_TRUE(TryStartRTMPJoinAgent());
  Frame(1.0 / 60);
  AwaitRoomList();
  UpdateRTMPAgentPrompt(m_menu, CCPoint(10, 10));
  EXPECT_EQ(PendingIds().size(), 8u);

  UpdateRTMPAgentPrompt(m_menu, CCPoint(10, 10));
  ASSERT_NE(CGameUI_PopJoinRoom::GetInstance(), nullptr);
  CGameUI_PopJoinRoom* first = CGameUI_PopJoinRoom::GetInstance();
  UpdateRTMPAgentPrompt(m_menu, CCPoint(10, 10));
  EXPECT_EQ(CGameUI_PopJoinRoom::GetInstance(), first) << "one prompt at a time";
  EXPECT_EQ(first->GetRoom().m_nRoomId, 1);
  // Refused: offered. Room 2 is taken out without an offer.
  first->OnClose(nullptr, 0);
  EXPECT_TRUE(TakePendingRoom(0));
  UpdateRTMPAgentPrompt(m_menu, CCPoint(10, 10));
  ASSERT_NE(CGameUI_PopJoinRoom::GetInstance(), nullptr);
  EXPECT_EQ(CGameUI_PopJoinRoom::GetInstance()->GetRoom().m_nRoomId, 3);
  CGameUI_PopJoinRoom::GetInstance()->Close(true);

  // The next poll: the server still lists room 1.
  Run(20.5);
  AwaitRoomList();
  EXPECT_EQ(PendingIds(), (std::vector<int32_t>{2, 3, 4, 5, 6, 7, 8}));
  ASSERT_EQ(GetRTMPAgent()->GetOfferedRooms().size(), 1u);
  EXPECT_EQ(GetRTMPAgent()->GetOfferedRooms()[0].m_nRoomId, 1);

  // A new start of the game (the dialogs' agent) forgets the offers.
  CRTMPJoinAgent dialogsAgent;
  dialogsAgent.ClearOfferedRooms();
  Run(20.5);
  AwaitRoomList();
  EXPECT_EQ(PendingIds().front(), 1);
  EXPECT_EQ(dialogsAgent.GetAgentMode(), 2);
  while (TakePendingRoom(1)) {
  }
  EXPECT_FALSE(TakePendingRoom(1)) << "nothing pending";
}

TEST_F(RTMPJoinAgentTest, TheDialogsStartTheAgentOnClosingAndOfferItsRoomUnderTheirTopBar) {
  CRTMPJoinAgent dialogsAgent;
  SetJoinAgent(&dialogsAgent);
  ASSERT_TRUE(CGameUI_Dialog_normalDialog::ShowInOwnScene(CAgentDialog::create()));
  Run(0.1);
  KeyDown(9063);  // back: the dialog closes
  Run(0.1);
  EXPECT_EQ(dialogsAgent.GetAgentMode(), 2) << "closing a dialog starts the join agent";
  AwaitRoomList();

  CAgentDialog* dialog = CAgentDialog::create();
  ASSERT_TRUE(CGameUI_Dialog_normalDialog::ShowInOwnScene(dialog));
  Run(0.1);
  CGameUI_PopJoinRoom* prompt = CGameUI_PopJoinRoom::GetInstance();
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->GetRoom().m_nRoomId, 1);
  EXPECT_EQ(prompt->getParent(), dialog);
  const CCSize win = CCDirector::sharedDirector()->getWinSize();
  const CCSize size = prompt->getContentSize();
  EXPECT_FLOAT_EQ(prompt->getPosition().x + size.width, win.width);
  EXPECT_FLOAT_EQ(prompt->getPosition().y + size.height, win.height - dialog->GetTopBar()->getContentSize().height);
  m_Store.GetMyOnlinePlayerDataPtr()->m_Role.m_nPower = 1000;
  m_Platform.events.clear();
  // The battle's join key sees only a showing prompt.
  CGameUIBridge battleUI;
  prompt->setVisible(false);
  EXPECT_FALSE(battleUI.HasJoinRoomPrompt());
  EXPECT_FALSE(battleUI.JoinPromptedRoom());
  EXPECT_TRUE(m_Platform.events.empty());
  prompt->setVisible(true);
  EXPECT_TRUE(battleUI.HasJoinRoomPrompt());
  KeyDown(9043);
  EXPECT_EQ(CGameUI_PopJoinRoom::GetInstance(), nullptr) << "the trigger joins through the showing prompt";
  EXPECT_EQ(m_Platform.events, std::vector<std::string>{"action_jion_agent jion"});
  EXPECT_FALSE(battleUI.HasJoinRoomPrompt());
  SetJoinAgent(nullptr);
  EXPECT_FALSE(battleUI.JoinPromptedRoom()) << "no agent";
}

TEST_F(RTMPJoinAgentTest, ARoomIdBeyondTheRoomServersRangeIsNeverPending) {
  SRoomListRow wide;
  wide.m_nRoomId = 4294967297LL;
  SRoomListRow plain;
  plain.m_nRoomId = 5;
  plain.m_Name = "a name longer than the nineteen bytes of the field";
  plain.m_RoomSetting = "01";
  GetRTMPAgent()->TakeRoomList(2, {wide, plain});
  ASSERT_EQ(PendingIds(), std::vector<int32_t>{5});
  const SRoomListItem& room = GetRTMPAgent()->GetPendingRooms()[0];
  EXPECT_EQ(std::string(room.m_szName), std::string(plain.m_Name, 0, SRoomListItem::kNameSize - 1));
  EXPECT_EQ(room.m_bSettingA, 0) << "team balance: the first character";
  EXPECT_EQ(room.m_bSettingB, 1) << "aim assist: the second";
}

// The host agent of a room this device made on the room server.
class RTMPHostAgentTest : public RTMPAgentTestBase {
 protected:
  static constexpr uint32_t kLocalPSID = 40;

  static void SetUpTestSuite() { CDemoTables::Load(); }
  static void TearDownTestSuite() { CDemoTables::Unload(); }

  void SetUp() override {
    RTMPAgentTestBase::SetUp();
    if (HasFatalFailure()) return;
    m_Store.AddPlayerData(1234, true);
    GameUI_freshGuide::GetSharedInstance()->SetGuideStep(kPastGuide);
    m_Store.GetMyOnlinePlayerDataPtr()->m_Role.SetNickname("Rook");
    RegisterScreenBuilder(kScreenRoomVS, &BuildTestRoomScene);
    g_RoomScenesBuilt = 0;
    // This device makes a room of the versus level and owns it.
    m_Room.Open(kLocalPSID);
  }
  void TearDown() override {
    if (GameSystem()->IsRunning()) GameSystem()->Stop();
    GameSystem()->Pause();
    ShowHttpWaiting(0);
    RegisterScreenBuilder(kScreenRoomVS, nullptr);
    m_Room.Close();
    RTMPAgentTestBase::TearDown();
  }

  bool PumpUntil(const std::function<bool()>& done) { return m_Room.PumpUntil(done); }
  // The box the agent showed on the menu layer, if any.
  CGameUI_messagebox* HostBox() {
    CCArray* children = m_menu->getChildren();
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
      if (auto* box = dynamic_cast<CGameUI_messagebox*>(children->objectAtIndex(i))) return box;
    }
    return nullptr;
  }
  void TapButton(CGameUI_messagebox* box, int result) {
    CCNode* button = box->GetButton(result);
    ASSERT_NE(button, nullptr) << result;
    const CCPoint middle = MiddleOf(button);
    Tap(middle.x, middle.y);
  }
  // The owner left the room screen through the agent choice.
  void LeaveRoomScreenWithTheAgent() {
    ASSERT_TRUE(TryStartRTMPHostAgent());
    GetRTMPAgent()->SaveRoomRecord();
    GameSystem()->Start();
    GameSystem()->Resume();
  }

  screens_test::CHostedVersusRoom m_Room;
};

TEST_F(RTMPHostAgentTest, ANewcomerShowsTheBoxAndPausesAndButtonOneReturnsToTheRoomAfterHalfASecond) {
  LeaveRoomScreenWithTheAgent();
  EXPECT_EQ(m_Platform.events, std::vector<std::string>{"action_host_agent start"});
  EXPECT_EQ(StopRTMPJoinAgent(), 1) << "a host agent stays";
  EXPECT_FALSE(TryStartRTMPJoinAgent()) << "in a room";

  // While the room screen shows, the mark is dropped and nothing shows.
  GetRTMPAgent()->SetRoomScreenShowing(true);
  NotifyAgentRoomJoined();
  UpdateRTMPAgentPrompt(m_menu, CCPoint(0, 0));
  EXPECT_FALSE(GetRTMPAgent()->IsSomebodyJoined());
  EXPECT_EQ(HostBox(), nullptr);
  GetRTMPAgent()->SetRoomScreenShowing(false);

  NotifyAgentRoomJoined();
  EXPECT_TRUE(GetRTMPAgent()->IsSomebodyJoined());
  UpdateRTMPAgentPrompt(m_menu, CCPoint(0, 0));
  EXPECT_FALSE(GetRTMPAgent()->IsSomebodyJoined());
  CGameUI_messagebox* box = HostBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(m_Platform.events.back(), "action_host_agent inform");
  EXPECT_FALSE(GameSystem()->IsNotPaused());
  const std::string first = box->GetButton(1)->getTitleForState(extension::CCControlStateNormal)->getCString();
  EXPECT_NE(first.find("(10s)"), std::string::npos) << first << ": button 1 counts down the configured seconds";

  // The room record changed meanwhile; the return restores the saved one.
  g_RoomInfo.SetName("changed");
  Run(0.1);
  TapButton(box, 1);
  EXPECT_TRUE(GetRTMPAgent()->IsReturning());
  EXPECT_TRUE(IsHttpWaitingShown());
  Run(0.4);
  EXPECT_EQ(g_RoomScenesBuilt, 0);
  Run(0.15);
  EXPECT_EQ(g_RoomScenesBuilt, 1);
  EXPECT_EQ(GetRTMPAgent()->GetMode(), 0);
  EXPECT_EQ(m_Platform.events.back(), "action_host_agent stop");
  EXPECT_FALSE(IsHttpWaitingShown());
  EXPECT_STREQ(g_RoomInfo.m_szName, GetRTMPAgent()->GetSavedRoomRecord().m_szName);
  EXPECT_TRUE(GameSystem()->IsNotPaused()) << "the game system resumed";
  EXPECT_TRUE(GLI_IsInRoom()) << "still in the room";
}

TEST_F(RTMPHostAgentTest, AnyOtherButtonLeavesTheRoomAndTheAgentKeepsHosting) {
  LeaveRoomScreenWithTheAgent();
  NotifyAgentRoomJoined();
  UpdateRTMPAgentPrompt(m_menu, CCPoint(0, 0));
  CGameUI_messagebox* box = HostBox();
  ASSERT_NE(box, nullptr);
  Run(0.1);
  TapButton(box, -1);
  EXPECT_TRUE(GameSystem()->IsNotPaused());
  EXPECT_FALSE(GetRTMPAgent()->IsReturning());
  EXPECT_TRUE(PumpUntil([this] { return !m_Room.Client().IsInSession(); })) << "the room is left";
  EXPECT_EQ(GetRTMPAgent()->GetMode(), 1);
  Run(1.0);
  EXPECT_EQ(g_RoomScenesBuilt, 0);
  // A stop that leaves the room has nothing left to leave.
  StopRTMPAgent(1);
  EXPECT_EQ(GetRTMPAgent()->GetMode(), 0);
}

TEST_F(RTMPHostAgentTest, AStopWithLeaveRoomLeavesTheWatchedRoomFirst) {
  LeaveRoomScreenWithTheAgent();
  StopRTMPAgent(0);
  EXPECT_TRUE(GLI_IsInRoom()) << "kept without leaveRoom";
  ASSERT_TRUE(TryStartRTMPHostAgent());
  StopRTMPAgent(1);
  EXPECT_EQ(GetRTMPAgent()->GetMode(), 0);
  EXPECT_TRUE(PumpUntil([this] { return !m_Room.Client().IsInSession(); }));
}

}  // namespace rtmp_agent_test
