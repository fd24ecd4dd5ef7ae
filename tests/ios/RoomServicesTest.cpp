// The game services' real-time entries over the process's room client: the
// client put in a room by the room server's frames written into its receive
// ring, the director's hooks run as the director runs them, the room-flow
// controller a recording double (the screens' controller comes later).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "ios/AnalyticsBridge.h"
#include "ios/CGameServices.h"
#include "ios/GameEntryGlue.h"
#include "net/room/CProxyServerClient.h"
#include "net/room/IRoomFlowController.h"
#include "net/room/ProxyServerClientSlot.h"
#include "net/room/RoomFlowControllerSlot.h"
#include "net/room/SocketLog.h"
#include "net_room/SessionRings.h"
#include "platform/app/CManualClock.h"
#include "support/RoomGoldenFrames.h"
#include "tests/ios/ShellTestDoubles.h"

// Named: the test files of a binary may be built as one unit.
namespace room_services_test {

constexpr uint32_t kLocal = 40;

// Writes down each notification as its name and value, such as "socketDisconnect 2", so that a
// test can compare the calls and their order in one step.
class CFlowCalls : public IRoomFlowController {
 public:
  void createRoomCallBack(int result) override { Note("createRoomCallBack", result); }
  void joinRoomCallBack(int result) override { Note("joinRoomCallBack", result); }
  void socketDisconnect(int code) override { Note("socketDisconnect", code); }
  void NotifyAgentRoomJoined() override { Note("NotifyAgentRoomJoined", 0); }
  void StopRTMPAgent(int leaveRoom) override { Note("StopRTMPAgent", leaveRoom); }
  // This query and the one below leave no note, so calls to them never show up in an expected
  // list.
  bool TryStartRTMPJoinAgent() override { return false; }
  void ClearAgentJoinedFlag() override {}
  void Note(const char* call, int value) { m_Calls.push_back(std::string(call) + " " + std::to_string(value)); }
  std::vector<std::string> m_Calls;
};

class RoomServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetClock(&m_clock);
    StartAnalytics();
    ResetGameEntryGlue();
    SetSocketLogLevel(0);
    SetLocalPSID(kLocal);
    g_FormulaConstants = SFormulaConstants();
    // The controller goes into its slot before the client starts, so that nothing the client
    // reports can miss it.
    SetRoomFlowController(&m_flow);
    m_services.StartRoomClient();
    InstallGameEntry(&m_game, &m_services);
  }
  // The game entry is removed first, so that no hook can reach the services while the client
  // stops. The clock goes last because it is a member of this fixture and must not stay installed
  // after it.
  void TearDown() override {
    InstallGameEntry(nullptr, nullptr);
    m_services.StopRoomClient();
    SetRoomFlowController(nullptr);
    g_FormulaConstants = SFormulaConstants();
    SetLocalPSID(0xFFFFFFFFu);
    SetSocketLogLevel(1);
    ResetGameEntryGlue();
    platform::SetClock(nullptr);
  }

  // Valid only between StartRoomClient and StopRoomClient; after the stop the getter returns null.
  CProxyServerClient& Client() { return *m_services.GetRoomClient(); }
  // Both replies wait in the receive ring until the one Update handles them, login before room.
  // The calls made on the way in are cleared, so a test sees only what it causes itself.
  void EnterRoom() {
    FeedSessionClient(Client(), room_golden::LoginReply(kLocal, 0));
    FeedSessionClient(Client(), room_golden::CreateReply(0, 1, 77, 1));
    Client().Update(0.0f);
    m_flow.m_Calls.clear();
  }

  // Members are destroyed in reverse order, so the save folder and the clock outlive the services.
  ScopedSaveFolder m_folder{"room-services"};
  platform::CManualClock m_clock;
  FakeGameSystem m_game;
  CGameServices m_services;
  CFlowCalls m_flow;
};

TEST_F(RoomServicesTest, TheProcessHasOneRoomClientInTheSlotUntilItStops) {
  CProxyServerClient* first = m_services.GetRoomClient();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GetProxyServerClient(), first);
  m_services.StartRoomClient();
  EXPECT_EQ(m_services.GetRoomClient(), first) << "a second start keeps the first";
  // Stopping must empty both the process slot and the services' own pointer.
  m_services.StopRoomClient();
  EXPECT_EQ(GetProxyServerClient(), nullptr);
  EXPECT_EQ(m_services.GetRoomClient(), nullptr);
}

TEST_F(RoomServicesTest, TheRoomEntriesAnswerFromTheClientAndTheConfiguration) {
  EXPECT_FALSE(m_services.IsInRoom());
  EnterRoom();
  EXPECT_TRUE(m_services.IsInRoom());
  g_FormulaConstants.n_MultPlayerTimeOut = 9;
  EXPECT_EQ(m_services.GetMultiPlayerTimeOut(), 9);
  // The notice's code is handed to the controller unchanged.
  m_services.ShowSocketDisconnectNotice(1);
  EXPECT_EQ(m_flow.m_Calls, (std::vector<std::string>{"socketDisconnect 1"}));
  // Disconnecting ends the login as well as the room, so the client cannot rejoin on the old
  // login.
  m_services.Disconnect(2);
  EXPECT_FALSE(m_services.IsInRoom());
  EXPECT_FALSE(Client().IsLoggedIn());
}

TEST_F(RoomServicesTest, StayingAwayPastTheTimeOutInARoomLeavesItAndTellsTheController) {
  g_FormulaConstants.n_MultPlayerTimeOut = 2;
  EnterRoom();
  OnDirectorPause();
  // Pausing inside a room arms the time-out with the configured 2 seconds.
  EXPECT_EQ(GetBackgroundTimeOut(), 2.0f);
  OnDirectorFrameTick(1.0f, -1);
  EXPECT_TRUE(m_services.IsInRoom()) << "one second of two";
  // The clock moves by 2.5 seconds, the sum of the two ticks' 1.0 and 1.5.
  m_clock.AdvanceSeconds(2.5);
  // The first tick left 1 second of the 2, and 1.5 more passes the limit.
  OnDirectorFrameTick(1.5f, -1);
  EXPECT_FALSE(m_services.IsInRoom());
  EXPECT_FALSE(Client().IsLoggedIn());
  // A value of -1 means that no time-out is armed.
  EXPECT_EQ(GetBackgroundTimeOut(), -1.0f);
  // The order is part of the check: the agent is stopped before the controller hears of the
  // disconnect.
  EXPECT_EQ(m_flow.m_Calls, (std::vector<std::string>{"StopRTMPAgent 1", "socketDisconnect 2"}));

  // Outside a room the time-out is not armed.
  m_flow.m_Calls.clear();
  OnDirectorResume();
  OnDirectorPause();
  EXPECT_EQ(GetBackgroundTimeOut(), -1.0f);
  // Five seconds would be well past the limit of 2, yet no call may follow.
  OnDirectorFrameTick(5.0f, -1);
  EXPECT_TRUE(m_flow.m_Calls.empty());
}

}  // namespace room_services_test
