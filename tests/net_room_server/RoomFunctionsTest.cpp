// The room functions with the game's room client against zorvo-server's room
// server in this process: the level tests before any connection, the login
// wait and its time-out, reuse and reconnection of the client, team
// changes, room settings and the room view. The room and host manager's
// player side and the room-flow controller are recording doubles at their
// seams; the game system's room services are the real manager's.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "ai/room/CNetRoomManager.h"
#include "net/room/CProxyServerClient.h"
#include "net/room/INetRoomManager.h"
#include "net/room/IRoomFlowController.h"
#include "net/room/NetRoomManagerSlot.h"
#include "net/room/ProxyServerClientSlot.h"
#include "net/room/RoomFlowControllerSlot.h"
#include "net/room/SocketLog.h"
#include "net/room/functions/RoomConsoleCommands.h"
#include "net/room/functions/RoomFunctions.h"
#include "net/room/messages/_MSG_C2S_CREATE_SESSION.h"
#include "net/room/messages/_MSG_C2S_ENTER_SESSION.h"
#include "net/room/messages/_MSG_C2S_ENUM_SESSION.h"
#include "net/room/messages/_MSG_C2S_LOGIN.h"
#include "net/room/messages/_MSG_C2S_MODIFY_PLAYER_TEAM_COLOR.h"
#include "net/room/messages/_MSG_C2S_MODIFY_SESSION_PASSWORD.h"
#include "net/room/messages/_MSG_C2S_MODIFY_SESSION_SETTINGS.h"
#include "net/room/functions/SRoomView.h"
#include "net/room/records/RoomValueSets.h"
#include "net/room/records/SPlayerRoomAttrib.h"
#include "net/room/records/SRoomInfo.h"
#include "net/room/records/SRoomListItem.h"
#include "net_room/ProxyClientDoubles.h"
#include "server/CServerLog.h"
#include "server/room/CRoomServer.h"
#include "support/DemoTables.h"

namespace {

using Clock = std::chrono::steady_clock;

// In the content: a real-time level of competition mode 100, a real-time
// level of mode 1 (no switch), a campaign level and no level.
constexpr int32_t kRealTimeLevel = 1011;
constexpr int32_t kSwitchlessLevel = 1004;
constexpr int32_t kCampaignLevel = 1001;
constexpr int32_t kMissingLevel = 9999;
constexpr uint32_t kLocalPSID = 40;
constexpr int64_t kMyUid = 1234;

constexpr uint16_t kLoginId = _MSG_C2S_LOGIN::kId;
constexpr uint16_t kCreateId = _MSG_C2S_CREATE_SESSION::kId;
constexpr uint16_t kEnterId = _MSG_C2S_ENTER_SESSION::kId;
constexpr uint16_t kEnumId = _MSG_C2S_ENUM_SESSION::kId;
constexpr uint16_t kPasswordId = _MSG_C2S_MODIFY_SESSION_PASSWORD::kId;
constexpr uint16_t kSettingsId = _MSG_C2S_MODIFY_SESSION_SETTINGS::kId;
constexpr uint16_t kTeamColorId = _MSG_C2S_MODIFY_PLAYER_TEAM_COLOR::kId;

// Every line the game logged.
class CLineConsole : public IDebugConsole {
 public:
  void Print(int, const char* text) override { m_Lines.emplace_back(text); }
  // Finds the text anywhere within one line; text split over two Print calls is not matched.
  bool Mentions(const std::string& text) const {
    for (const std::string& line : m_Lines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::string> m_Lines;
};

// The room flow's begin-game test as the test sets it.
class CBeginManager : public CRecordingNetRoomManager {
 public:
  using CRecordingNetRoomManager::CRecordingNetRoomManager;
  // Replaces the room flow's own decision with a flag, so a test can refuse or allow the start
  // without building a room that meets the real conditions.
  bool CanBeginGame() override { return m_bCanBegin; }
  // A room player of the team and state.
  void Add(uint32_t psid, int32_t team, int32_t state = kInRoomPrepare) {
    // Indexing creates the record on first use and finds it again afterwards, so calling Add twice
    // for one PSID moves that player to a new team or state and leaves the other fields as they
    // were.
    SPlayerRoomAttrib& player = m_Players[psid];
    player.m_nPSID = static_cast<int32_t>(psid);
    player.m_eTeam = team;
    player.m_eStateInRoom = state;
  }
  bool m_bCanBegin = true;
};

SRoomCreateParam CreateParam(int32_t levelId) {
  SRoomCreateParam param;
  param.m_nLevelId = levelId;
  return param;
}

SRoomEnterParam EnterParam(int32_t levelId, int32_t roomId = 1) {
  SRoomEnterParam param;
  param.m_nLevelId = levelId;
  param.m_nRoomId = roomId;
  return param;
}

// Runs the room functions against a live server in the same process. SetUp points process-wide
// slots and globals at the fixture's members and TearDown clears or restores them, because the
// members die with each test while the globals live on into the next one. The doubles share one
// call list, which lets a test check what was called and in what order.
class RoomFunctionsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { CDemoTables::Load(); }
  static void TearDownTestSuite() { CDemoTables::Unload(); }

  void SetUp() override {
    SetSocketLogLevel(0);
    SetRecordTables(CDemoTables::Get());
    // Tests overwrite single constants and switches, so both structs are copied before the first
    // change and put back whole in TearDown.
    m_SavedConstants = g_FormulaConstants;
    m_SavedSettings = g_GameSettings;
    g_FormulaConstants.n_MultPlayerTimeOut = 3;
    g_FormulaConstants.n_LoginProxyServerTimeOut = 3;
    // Opens the competition mode that the real-time level belongs to. With this at 0 entering that
    // level is refused, as the level test shows.
    g_GameSettings.b_MP_CompetitionMode_DM_Open = 1;
    g_GameNeighbours.room = &m_RoomServices;
    g_GameNeighbours.ui = &m_UI;
    SetNetRoomManager(&m_Manager);
    SetRoomFlowController(&m_Flow);
    IDebugConsole::Install(&m_Console);
    SetLocalPSID(kLocalPSID);
    g_RoomInfo.Reset();
    g_RoomView = SRoomView();
    SetProxyServerClient(&m_Client);
    // My online record names the rooms this device makes.
    m_Store.AddPlayerData(kMyUid, true);
    // Mine() dereferences the store's pointer without a check, so the record has to be added
    // before this line.
    Mine().m_Role.SetNickname("Rook");
    // Enough power to pay for a game, so that going Ready is not refused for energy. The
    // short-energy test sets it back to zero.
    Mine().m_Role.m_nPower = 1000;
    std::string error;
    ASSERT_TRUE(m_Server.Start(CRoomServer::SSettings(), error)) << error;
  }
  void TearDown() override {
    // The client disconnects while the flow, manager and UI slots are still set, so whatever it
    // reports on the way out reaches doubles that are still alive.
    m_Client.Disconnect();
    SetProxyServerClient(nullptr);
    m_Server.Stop();
    g_GameNeighbours.room = nullptr;
    g_GameNeighbours.ui = nullptr;
    SetRoomFlowController(nullptr);
    IDebugConsole::Install(nullptr);
    // Clears the slot only if it still holds this fixture's double; another manager installed
    // since then is left in place.
    if (GetNetRoomManager() == &m_Manager) SetNetRoomManager(nullptr);
    g_RoomInfo.Reset();
    g_FormulaConstants = m_SavedConstants;
    g_GameSettings = m_SavedSettings;
    SetLocalPSID(0xFFFFFFFFu);
    SetRecordTables(nullptr);
    SetSocketLogLevel(1);
  }

  // Received frames are handled on the test's own thread inside Update, so nothing the server
  // answers takes effect until someone pumps. The condition is tested after each Update and before
  // the clock, so it gets at least one try even with a zero limit. On time-out the result is false
  // and nothing is reported, which leaves the assertion to the caller.
  bool PumpUntil(const std::function<bool()>& done, double seconds = 3.0) {
    // A duration in fractional seconds does not convert implicitly to the clock's integer ticks,
    // hence the explicit cast.
    const Clock::time_point end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (;;) {
      m_Client.Update(0.0f);
      if (done()) return true;
      if (Clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  SWebSavePlayerData& Mine() { return *m_Store.GetMyOnlinePlayerDataPtr(); }
  uint16_t Port() const { return static_cast<uint16_t>(m_Server.Port()); }
  // This device made a room of the real-time level and is its owner.
  void OwnRoom() {
    // A failed ASSERT leaves only this helper: the failure is recorded, but the calling test
    // carries on with its next line.
    ASSERT_EQ(GLI_CreateRoom(CRoomServer::kHost, Port(), CreateParam(kRealTimeLevel), 0), kRoomJoinSent);
    // kRoomJoinSent means only that the request went out. The session exists for the client once
    // the server's answer has been pumped.
    ASSERT_TRUE(PumpUntil([&] { return m_Client.IsInSession(); }));
    ASSERT_TRUE(g_RoomInfo.IsLocalOwner());
  }
  // The calls of one double ("manager ", "flow ", "ui "), without the prefix.
  CallList Calls(const std::string& prefix) const {
    CallList out;
    for (const std::string& call : m_Calls) {
      // Compares just the start of the entry: with prefix "ui ", the entry "ui NotifyRoomUpdate"
      // yields "NotifyRoomUpdate" and "flow ..." entries are passed over.
      if (call.compare(0, prefix.size(), prefix) == 0) out.push_back(call.substr(prefix.size()));
    }
    return out;
  }
  // The frames of the id the server received, oldest first.
  std::vector<std::string> Received(uint16_t id) {
    std::vector<std::string> frames;
    // The log covers the server's whole life and is not cleared between steps, so tests that act
    // repeatedly compare counts before and after.
    for (const IRoomTestHooks::SFrame& frame : m_Server.TestHooks().FrameLog()) {
      if (frame.incoming && frame.id == id) frames.push_back(frame.bytes);
    }
    return frames;
  }
  // Received frames of the id once the client's sender had time to send.
  size_t CountReceived(uint16_t id) {
    // That nothing was sent has no event to wait for, so the sender is woken and given a fixed 100
    // ms. Update is not called here, so answers that arrive in the meantime stay unhandled until
    // the next pump.
    m_Client.KickSender();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return Received(id).size();
  }

  SFormulaConstants m_SavedConstants;
  SGameSettings m_SavedSettings;
  CServerLog m_Log{[](const std::string&) {}};
  // Built on m_Log, so it is declared after it: members are destroyed in reverse order and the log
  // outlives the server.
  CRoomServer m_Server{m_Log};
  CNetRoomManager m_RoomServices;
  // Every call of the doubles: "manager ...", "flow ...", "ui ...".
  CallList m_Calls;
  CLineConsole m_Console;
  // This double and the next two keep the address of m_Calls, which is why the list is declared
  // ahead of them.
  CBeginManager m_Manager{&m_Calls};
  CRecordingRoomFlow m_Flow{&m_Calls};
  CRecordingUI m_UI{&m_Calls};
  CWebSaveSystem m_Store;
  CProxyServerClient m_Client;
};

TEST_F(RoomFunctionsTest, LevelTestsAnswerBeforeAnyConnection) {
  struct SCase {
    bool create;
    int32_t levelId;
    int expected;
  };
  // The campaign level is judged differently by the two calls: creating answers kRoomJoinBadLevel,
  // entering answers kRoomJoinNotRealTimeLevel. A level missing from the tables is
  // kRoomJoinBadLevel for both.
  const SCase cases[] = {
      {true, kCampaignLevel, kRoomJoinBadLevel},     {true, kMissingLevel, kRoomJoinBadLevel},
      {false, kMissingLevel, kRoomJoinBadLevel},     {false, kCampaignLevel, kRoomJoinNotRealTimeLevel},
      {false, kSwitchlessLevel, kRoomJoinModeClosed},
  };
  for (const SCase& c : cases) {
    // Emptied for each case, so the single StopRTMPAgent expected below belongs to this call even
    // though the call itself is refused.
    m_Calls.clear();
    const int code = c.create ? GLI_CreateRoom(CRoomServer::kHost, Port(), CreateParam(c.levelId), 0)
                              : GLI_EnterRoom(CRoomServer::kHost, Port(), EnterParam(c.levelId), 0);
    EXPECT_EQ(code, c.expected) << c.create << " " << c.levelId;
    EXPECT_EQ(Calls("flow "), std::vector<std::string>{"StopRTMPAgent 1"}) << "the agent stops first";
  }
  // The same level entered with the switch at 1 goes through in other tests, so the refusal here
  // comes from the switch alone.
  g_GameSettings.b_MP_CompetitionMode_DM_Open = 0;
  EXPECT_EQ(GLI_EnterRoom(CRoomServer::kHost, Port(), EnterParam(kRealTimeLevel), 0), kRoomJoinModeClosed);
  EXPECT_FALSE(m_Client.IsConnected());
  // Checked on the server's side too: the refusals came before a socket was opened, not after one
  // was opened and closed again.
  EXPECT_TRUE(m_Server.TestHooks().ConnectionPorts().empty());
}

TEST_F(RoomFunctionsTest, WithoutAClientOrAServerTheCodesSaySo) {
  SetProxyServerClient(nullptr);
  EXPECT_EQ(GLI_CreateRoom(CRoomServer::kHost, Port(), CreateParam(kRealTimeLevel), 0), kRoomJoinNoClient);
  EXPECT_EQ(GLI_EnterRoom(CRoomServer::kHost, Port(), EnterParam(kRealTimeLevel), 0), kRoomJoinNoClient);
  EXPECT_FALSE(GLI_IsInRoom());
  SetProxyServerClient(&m_Client);
  // Read while the server still runs, then used after Stop, so the connect goes to a port where
  // this server no longer listens.
  const uint16_t closedPort = Port();
  m_Server.Stop();
  EXPECT_EQ(GLI_CreateRoom(CRoomServer::kHost, closedPort, CreateParam(kRealTimeLevel), 0), kRoomJoinConnectFailed);
  SRoomListItem item;
  item.m_nLevelId = kRealTimeLevel;
  std::strcpy(item.m_szServerAddress, CRoomServer::kHost);
  // Cut to 16 bits this would become 70000 - 65536 = 4464, a valid port of something else, so the
  // range has to be tested before the cast.
  item.m_nServerPort = 70000;
  EXPECT_EQ(GLI_EnterRoom(item, 0), kRoomJoinConnectFailed) << "a port beyond 16 bits is refused, not cut";
  EXPECT_FALSE(m_Client.IsConnected());
}

TEST_F(RoomFunctionsTest, AWithheldLoginTimesOutAfterItsSecondsAndDisconnects) {
  g_FormulaConstants.n_LoginProxyServerTimeOut = 2;
  m_Server.TestHooks().ScriptReply(0, kLoginId, "");
  // The call blocks while it waits for the login, so the time around it measures that wait.
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(GLI_CreateRoom(CRoomServer::kHost, Port(), CreateParam(kRealTimeLevel), 0), kRoomJoinLoginTimeOut);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  // The limits are wide around the two seconds set above: 1.5 shows that the wait really took
  // place, and 6 allows for a slow machine.
  EXPECT_GE(seconds, 1.5);
  EXPECT_LT(seconds, 6.0);
  EXPECT_FALSE(m_Client.IsConnected());
  EXPECT_EQ(Received(kLoginId).size(), 1u);
  // One login and no create: the room request is held back until the login has been answered.
  EXPECT_TRUE(Received(kCreateId).empty());
}

TEST_F(RoomFunctionsTest, CreatingMakesTheRoomFromTheParametersUnderTheOverridingPSID) {
  SRoomCreateParam param = CreateParam(kRealTimeLevel);
  param.m_bTeamBalance = 0;
  param.m_bAimAssist = 1;
  param.m_bLevelChoiceA = 1;
  std::strcpy(param.m_szPassword, "Zq7pw");
  const Clock::time_point start = Clock::now();
  // A non-zero last argument replaces the local PSID, here 40 by 77. The other tests pass 0 and
  // keep 40.
  ASSERT_EQ(GLI_CreateRoom(CRoomServer::kHost, Port(), param, 77), kRoomJoinSent);
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 1.0) << "a quick login ends the wait";
  EXPECT_EQ(GetLocalPSID(), 77u);
  EXPECT_TRUE(m_Client.IsLoggedIn());
  // Balance was set to 0, so its bit is missing while the other three are there. The record is
  // checked before any pumping by the test, so it is already filled in when the call returns.
  EXPECT_EQ(g_RoomInfo.m_uFlags, kRoomFlagAimAssist | kRoomFlagPassword | kRoomFlagLevelChoiceA);
  EXPECT_STREQ(g_RoomInfo.m_szPassword, "Zq7pw");
  EXPECT_EQ(g_RoomInfo.m_eStatus, kRoomStatusPrepare);
  EXPECT_EQ(g_RoomInfo.m_nLevelId, kRealTimeLevel);
  ASSERT_TRUE(PumpUntil([&] { return GLI_IsInRoom(); }));
  EXPECT_EQ(Received(kCreateId).size(), 1u);
  EXPECT_FALSE(m_Console.Mentions("Zq7pw")) << "passwords stay out of the log";
}

TEST_F(RoomFunctionsTest, EnteringWhileInARoomAnswersThreeAndSendsNothing) {
  OwnRoom();
  // Making the room has already logged in once, so the check is that this count does not grow.
  const size_t logins = Received(kLoginId).size();
  EXPECT_EQ(GLI_EnterRoom(CRoomServer::kHost, Port(), EnterParam(kRealTimeLevel), 0), kRoomJoinAlreadyInRoom);
  EXPECT_EQ(CountReceived(kLoginId), logins);
  EXPECT_TRUE(Received(kEnterId).empty());
  EXPECT_TRUE(GLI_IsInRoom()) << "the room stays";
}

TEST_F(RoomFunctionsTest, AClientIsReusedForItsServerAndReconnectedForAnother) {
  ASSERT_TRUE(m_Client.Connect(CRoomServer::kHost, Port(), 3));
  // The server takes the connection on its own time, so its list may still be empty just after
  // Connect returns.
  ASSERT_TRUE(PumpUntil([&] { return m_Server.TestHooks().ConnectionPorts().size() == 1; }));
  const uint16_t first = m_Server.TestHooks().ConnectionPorts()[0];
  ASSERT_EQ(GLI_CreateRoom(CRoomServer::kHost, Port(), CreateParam(kRealTimeLevel), 0), kRoomJoinSent);
  // The port here is the client's end of the connection. A reconnect would normally bring a new
  // one, so an unchanged port shows that the old connection carried the request.
  EXPECT_EQ(m_Server.TestHooks().ConnectionPorts(), std::vector<uint16_t>{first}) << "the same server: kept";
  ASSERT_TRUE(PumpUntil([&] { return m_Client.IsInSession(); }));
  // Reason 2: the confirmation only disconnects.
  ASSERT_TRUE(GLI_ExitRoom(2));
  ASSERT_TRUE(PumpUntil([&] { return !m_Client.IsConnected(); }));

  CRoomServer other(m_Log);
  std::string error;
  ASSERT_TRUE(other.Start(CRoomServer::SSettings(), error)) << error;
  // Puts the client on a different server, so the next enter finds it connected, but to the wrong
  // port.
  ASSERT_TRUE(m_Client.Connect(CRoomServer::kHost, other.Port(), 3));
  ASSERT_EQ(GLI_EnterRoom(CRoomServer::kHost, Port(), EnterParam(kRealTimeLevel, 5), 0), kRoomJoinSent);
  EXPECT_TRUE(m_Client.IsConnectedTo(CRoomServer::kHost, Port()));
  // One login came from the create and one from this enter: a login counts for its connection
  // only, so the new connection needs its own.
  EXPECT_EQ(Received(kLoginId).size(), 2u) << "the login went to the server asked for";
  EXPECT_TRUE(PumpUntil([&] { return other.TestHooks().ConnectionPorts().empty(); })) << "the other closed";
  other.Stop();
}

TEST_F(RoomFunctionsTest, ATeamChangeAsksForTheOtherColourUnlessBalanceForbidsIt) {
  OwnRoom();
  struct SCase {
    int32_t mine;
    int red;
    int blue;
    bool balance;
    int expectedTeam;  // -1: nothing sent
    bool refused;
  };
  // The counts include the local player. Red at 2 to 2 would leave 1 to 3, so balance refuses it;
  // red at 3 to 1 gives 2 to 2 and is let through. With balance off the first position is allowed
  // as well. A player who is neither red nor blue has no other colour to ask for, and gets no
  // error either.
  const SCase cases[] = {
      {kTeamColorRed, 2, 2, true, -1, true},           {kTeamColorRed, 3, 1, true, kTeamColorBlue, false},
      {kTeamColorBlue, 1, 3, true, kTeamColorRed, false}, {kTeamColorRed, 2, 2, false, kTeamColorBlue, false},
      {kTeamColorNeutral, 1, 1, false, -1, false},     {kTeamColorEvil, 1, 1, false, -1, false},
  };
  for (const SCase& c : cases) {
    m_Manager.m_Players.clear();
    m_Calls.clear();
    // The local player (PSID 40) and the others, 1..n.
    uint32_t psid = 1;
    // The local player is added separately below, so one is taken off the count of their own team.
    int red = c.red - (c.mine == kTeamColorRed ? 1 : 0);
    int blue = c.blue - (c.mine == kTeamColorBlue ? 1 : 0);
    for (; red > 0; --red) m_Manager.Add(psid++, kTeamColorRed);
    for (; blue > 0; --blue) m_Manager.Add(psid++, kTeamColorBlue);
    m_Manager.Add(kLocalPSID, c.mine);
    // Only the local record is changed and the server is not told, so the balance rule is applied
    // on this device before anything is sent.
    g_RoomInfo.m_uFlags = c.balance ? kRoomFlagTeamBalance : 0;
    const size_t before = CountReceived(kTeamColorId);
    GLI_RequestChangeTeam();
    ASSERT_EQ(CountReceived(kTeamColorId) - before, c.expectedTeam >= 0 ? 1u : 0u) << c.mine << c.red << c.blue;
    if (c.expectedTeam >= 0) {
      // The frame's last byte is the colour asked for, and back() of the list is the newest frame.
      EXPECT_EQ(Received(kTeamColorId).back().back(), static_cast<char>(c.expectedTeam));
    }
    EXPECT_EQ(Calls("ui "), c.refused ? std::vector<std::string>{"ShowChangeTeamError 2"} : std::vector<std::string>{});
  }
  // Balance is still off from the last case, and a red player in Prepare may change then, so the
  // Ready state alone is what stops this request.
  m_Manager.Add(kLocalPSID, kTeamColorRed, kInRoomReady);
  const size_t before = CountReceived(kTeamColorId);
  GLI_RequestChangeTeam();
  EXPECT_EQ(CountReceived(kTeamColorId), before) << "only while Prepare";
}

TEST_F(RoomFunctionsTest, TheOwnersSettingsGoToTheServerOnlyWhenTheyChange) {
  OwnRoom();
  ASSERT_NE(g_RoomInfo.m_uFlags & kRoomFlagTeamBalance, 0);
  // The value is already on: the result 0 means nothing was changed, and no frame goes out.
  EXPECT_EQ(GLI_SetRoomTeamBalance(true), 0);
  EXPECT_EQ(CountReceived(kSettingsId), 0u);
  EXPECT_EQ(GLI_SetRoomTeamBalance(false), 1);
  EXPECT_EQ(GLI_SetRoomAimAssist(false), 1);
  // The count is a running total: one frame for each of the two changes above.
  EXPECT_EQ(CountReceived(kSettingsId), 2u);
  EXPECT_EQ(g_RoomInfo.m_uFlags & (kRoomFlagTeamBalance | kRoomFlagAimAssist), 0);

  EXPECT_EQ(GLI_SetRoomPassword("secret"), 1);
  EXPECT_EQ(CountReceived(kPasswordId), 1u);
  // The log notes that a password was set without showing it, which the next line checks from the
  // other side.
  EXPECT_TRUE(m_Console.Mentions("(set)"));
  EXPECT_FALSE(m_Console.Mentions("secret")) << "passwords stay out of the log";
  EXPECT_EQ(GLI_SetRoomPasswordEnabled(false), 1);
  EXPECT_EQ(GLI_SetRoomPassword("other"), 0) << "no password flag, nothing stored";
  // Switching the flag off does not erase the stored text, and the refused call did not overwrite
  // it.
  EXPECT_STREQ(g_RoomInfo.m_szPassword, "secret");

  // Handing the owner's place to PSID 5 in the local record turns this device into a guest without
  // another client.
  g_RoomInfo.m_nOwner = 5;
  const uint16_t flags = g_RoomInfo.m_uFlags;
  const size_t settingsSent = CountReceived(kSettingsId);
  // Balance is off at this point, so true would be a real change; the 0 comes from not being the
  // owner. The level below differs from the current one for the same reason.
  EXPECT_EQ(GLI_SetRoomTeamBalance(true), 0);
  EXPECT_EQ(GLI_SetRoomLevel(kSwitchlessLevel), 0);
  EXPECT_EQ(g_RoomInfo.m_uFlags, flags) << "a guest changes nothing";
  EXPECT_EQ(g_RoomInfo.m_nLevelId, kRealTimeLevel);
  EXPECT_EQ(CountReceived(kSettingsId), settingsSent);
}

TEST_F(RoomFunctionsTest, RoomViewShowsOwnerTeamsAndCutTexts) {
  // No room is made here: the view is built from the room record and the manager's players alone,
  // so both are filled by hand.
  g_RoomInfo.m_nOwner = 7;
  g_RoomInfo.SetName("Depot");
  g_RoomInfo.m_uFlags = kRoomFlagAimAssist;
  g_RoomInfo.m_nLevelId = kRealTimeLevel;
  const std::string longName(300, 'n');
  const std::string longUrl(1100, 'u');
  struct SCase {
    uint32_t psid;
    int32_t team;
    int32_t state;
    int32_t display;
  };
  // The owner shows as kOwner although Ready, loading and gaming both show as playing, and a
  // player in the report state counts as not ready. The PSIDs ascend because the view is compared
  // with this table index by index.
  const SCase cases[] = {
      {3, kTeamColorRed, kInRoomPrepare, SRoomViewEntry::kNotReady},
      {5, kTeamColorBlue, kInRoomLoading, SRoomViewEntry::kPlaying},
      {6, kTeamColorNeutral, kInRoomGaming, SRoomViewEntry::kPlaying},
      {7, kTeamColorRed, kInRoomReady, SRoomViewEntry::kOwner},
      {9, kTeamColorBlue, kInRoomReady, SRoomViewEntry::kReady},
      {11, kTeamColorRed, kInRoomReport, SRoomViewEntry::kNotReady},
  };
  for (const SCase& c : cases) m_Manager.Add(c.psid, c.team, c.state);
  SPlayerRoomAttrib& owner = m_Manager.m_Players[7];
  owner.m_uUid = 0x123456789ABCDEF0ull;
  owner.m_nLevel = 31;
  // Stops one byte short so that the last byte can end the string. The view must then hold at most
  // 255 characters of the name and 1023 of the address.
  std::memset(owner.m_szNickname, 'n', sizeof(owner.m_szNickname) - 1);
  std::memset(owner.m_szAvatarUrl, 'u', sizeof(owner.m_szAvatarUrl) - 1);
  owner.SetUserTitle("Captain");

  RefreshRoomView();
  ASSERT_EQ(g_RoomView.m_AllPlayers.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(g_RoomView.m_AllPlayers[i].m_nDisplayState, cases[i].display) << cases[i].psid;
    EXPECT_EQ(g_RoomView.m_AllPlayers[i].m_eTeam, cases[i].team) << cases[i].psid;
  }
  // Red holds PSIDs 3, 7 and 11, blue holds 5 and 9. The neutral player 6 appears only in the full
  // list, so the two teams need not add up to it.
  EXPECT_EQ(g_RoomView.m_RedPlayers.size(), 3u);
  EXPECT_EQ(g_RoomView.m_BluePlayers.size(), 2u);
  // Index 3 is PSID 7, the owner whose texts were filled above.
  const SRoomViewEntry& shown = g_RoomView.m_AllPlayers[3];
  EXPECT_EQ(shown.m_uUid, 0x123456789ABCDEF0ull);
  EXPECT_EQ(shown.m_nLevel, 31);
  EXPECT_STREQ(shown.m_szUserTitle, "Captain");
  EXPECT_EQ(std::strlen(shown.m_szNickname), 255u);
  EXPECT_EQ(std::strlen(shown.m_szAvatarUrl), 1023u);
  EXPECT_EQ(g_RoomView.m_bTeamBalance, 0);
  EXPECT_EQ(g_RoomView.m_bAimAssist, 1);
  EXPECT_STREQ(g_RoomView.m_szRoomName, "Depot");
  EXPECT_EQ(g_RoomView.m_nLevelId, kRealTimeLevel);
  EXPECT_EQ(Calls("ui "), std::vector<std::string>{"NotifyRoomUpdate"});

  // A second refresh over the filled view shows that the lists are rebuilt and not added to.
  m_Manager.m_Players.clear();
  RefreshRoomView();
  EXPECT_TRUE(g_RoomView.m_AllPlayers.empty() && g_RoomView.m_RedPlayers.empty() && g_RoomView.m_BluePlayers.empty());
}

TEST_F(RoomFunctionsTest, ReadyAndUnreadyMoveOnlyAGuestBetweenPrepareAndReady) {
  OwnRoom();
  // OwnRoom made this device the owner, and an owner cannot go Ready, so the place goes to PSID 5.
  g_RoomInfo.m_nOwner = 5;
  m_Calls.clear();
  m_Manager.Add(kLocalPSID, kTeamColorBlue, kInRoomPrepare);
  GLI_SetPlayerStateInRoom_Enter_Ready();
  EXPECT_EQ(m_Manager.GetLocalRoomPlayer()->m_eStateInRoom, kInRoomReady);
  GLI_SetPlayerStateInRoom_Enter_Ready();
  GLI_SetPlayerStateInRoom_Enter_UnReady();
  EXPECT_EQ(m_Manager.GetLocalRoomPlayer()->m_eStateInRoom, kInRoomPrepare);
  GLI_SetPlayerStateInRoom_Enter_UnReady();
  // Four calls leave three entries: the first Ready sets state 2 and the second does nothing, then
  // the first UnReady sets state 1 and restarts the countdown at 15 and the second does nothing.
  const std::vector<std::string> expected = {"SetLocalPlayerState 2", "SetLocalPlayerState 1", "SetCountdown 15"};
  EXPECT_EQ(Calls("manager "), expected);

  g_RoomInfo.m_nOwner = static_cast<int32_t>(kLocalPSID);
  m_Calls.clear();
  GLI_SetPlayerStateInRoom_Enter_Ready();
  GLI_SetPlayerStateInRoom_Enter_UnReady();
  EXPECT_TRUE(Calls("manager ").empty()) << "the owner is never Ready";
}

TEST_F(RoomFunctionsTest, ShortEnergyToastsAndKeepsTheLocalPlayerPreparing) {
  OwnRoom();
  // If the mode cost nothing, zero energy would be enough and the refusal below could not occur.
  ASSERT_GT(Mine().m_Role.GetFatigueCost(g_RoomInfo.m_eGameMode), 0);
  Mine().m_Role.m_nPower = 0;
  Mine().m_Role.m_nEnergy = 0;
  m_Calls.clear();
  GLI_SetPlayerStateInRoom_Enter_Ready();
  EXPECT_EQ(Calls("ui "), std::vector<std::string>{"ShowToastText GAME_UI_ROOM_ENTER_READY_FAILED_NOT_STAMINA"})
      << "even for the owner";
  // The refusal does more than show a text: it puts the player back to Prepare and starts the
  // countdown at 15 again.
  std::vector<std::string> expected = {"SetLocalPlayerState 1", "SetCountdown 15"};
  EXPECT_EQ(Calls("manager "), expected);

  m_Calls.clear();
  // Energy is still zero, yet direct entry goes to state 2 without asking for it. The countdown is
  // taken from this constant, which is why 9 turns up below.
  g_FormulaConstants.f_RoomGuestEnterGameTimer = 9.0f;
  GLI_EnterGameDirectly();
  EXPECT_EQ(Calls("ui "), std::vector<std::string>{"ShowToastText GAME_UI_DIRECTLY_ENTER_GAME"});
  expected = {"SetLocalPlayerState 2", "SetCountdown 9"};
  EXPECT_EQ(Calls("manager "), expected);
  EXPECT_EQ(g_RoomInfo.m_bDirectEntry, 0);
}

TEST_F(RoomFunctionsTest, BeginningNeedsTheOwnerAndTheRoomFlowsConsent) {
  OwnRoom();
  struct SCase {
    bool owner;
    int32_t state;
    bool canBegin;
    bool begins;
  };
  // The first three rows each break one condition, in turn owner, state and consent, and the last
  // meets them all.
  const SCase cases[] = {
      {false, kInRoomPrepare, true, false},
      {true, kInRoomGaming, true, false},
      {true, kInRoomPrepare, false, false},
      {true, kInRoomPrepare, true, true},
  };
  for (const SCase& c : cases) {
    g_RoomInfo.m_nOwner = c.owner ? static_cast<int32_t>(kLocalPSID) : 5;
    // Add overwrites the same player's state, so no row inherits it from the one before.
    m_Manager.Add(kLocalPSID, kTeamColorBlue, c.state);
    m_Manager.m_bCanBegin = c.canBegin;
    m_Calls.clear();
    GLI_BeginGame();
    EXPECT_EQ(Calls("manager "), c.begins ? std::vector<std::string>{"SendPlayersWithMasterEnterGame"}
                                          : std::vector<std::string>{})
        << c.owner << c.state << c.canBegin;
  }
}

TEST_F(RoomFunctionsTest, RoleAndTeamFollowTheRoomRecord) {
  // After Reset the record describes no room, which gives -1 and not the guest's role.
  EXPECT_EQ(GLI_GetLocalRoomRole(), -1);
  g_RoomInfo.m_nLevelId = kRealTimeLevel;
  g_RoomInfo.m_nOwner = static_cast<int32_t>(kLocalPSID);
  EXPECT_EQ(GLI_GetLocalRoomRole(), 0);
  // The same guest is 1 while the room prepares and 2 once it is gaming; the owner's 0 above is
  // tested before either.
  g_RoomInfo.m_nOwner = 5;
  g_RoomInfo.m_eStatus = kRoomStatusPrepare;
  EXPECT_EQ(GLI_GetLocalRoomRole(), 1);
  g_RoomInfo.m_eStatus = kRoomStatusGaming;
  EXPECT_EQ(GLI_GetLocalRoomRole(), 2);

  m_Manager.Add(kLocalPSID, kTeamColorRed, kInRoomPrepare);
  EXPECT_EQ(GLI_GetLocalRoomTeam(), kTeamColorRed);
  // Only the state differs from the call above: a red player who is Ready is reported as neutral.
  m_Manager.Add(kLocalPSID, kTeamColorRed, kInRoomReady);
  EXPECT_EQ(GLI_GetLocalRoomTeam(), kTeamColorNeutral);
}

TEST_F(RoomFunctionsTest, DisconnectRestartsTheAgentAndResetsTheRoomPlayersInModeOne) {
  OwnRoom();
  m_Manager.Add(3, kTeamColorRed);
  m_Calls.clear();
  GLI_Disconnect(1);
  // The order matters: the agent is stopped and its joined flag cleared before a new join is
  // tried.
  const std::vector<std::string> flow = {"StopRTMPAgent 1", "ClearAgentJoinedFlag", "TryStartRTMPJoinAgent"};
  EXPECT_EQ(Calls("flow "), flow);
  EXPECT_FALSE(m_Client.IsConnected());
  EXPECT_EQ(Calls("manager "), std::vector<std::string>{"ResetRoomPlayers"});
  EXPECT_FALSE(GLI_ExitRoom(0)) << "no session left";

  m_Calls.clear();
  // The client is already disconnected here, so this also shows that a repeated call leaves the
  // players alone.
  GLI_Disconnect(2);
  EXPECT_TRUE(Calls("manager ").empty()) << "other modes only disconnect";
}

TEST_F(RoomFunctionsTest, AFailedLevelLoadReportsNothing) {
  EXPECT_FALSE(GLI_LoadRoomLevel(-1));
  EXPECT_TRUE(Calls("manager ").empty());
}

TEST_F(RoomFunctionsTest, ConsoleCommandsGoThroughTheRoomFunctionsWithCheckedPorts) {
  EXPECT_FALSE(EnumTestRooms()) << "not logged in";
  // Cut to 16 bits, 65536 + Port() is exactly the running server's port, so a cut would connect
  // and show up in the checks below. The -1 in the next call covers the other end of the range.
  CreateTestRoom(kRealTimeLevel, CRoomServer::kHost, 65536 + Port());
  EnterTestRoom(1, kRealTimeLevel, CRoomServer::kHost, -1);
  EXPECT_FALSE(m_Client.IsConnected()) << "ports beyond 16 bits are refused, not cut";
  EXPECT_TRUE(m_Server.TestHooks().ConnectionPorts().empty());

  CreateTestRoom(kRealTimeLevel, CRoomServer::kHost, Port());
  ASSERT_TRUE(PumpUntil([&] { return GLI_IsInRoom(); }));
  EXPECT_TRUE(EnumTestRooms());
  // Just one request in all: the attempt before the login sent nothing.
  EXPECT_EQ(CountReceived(kEnumId), 1u);
  // The port is valid this time, so being in a room is what keeps the enter request back.
  EnterTestRoom(1, kRealTimeLevel, CRoomServer::kHost, Port());
  EXPECT_TRUE(Received(kEnterId).empty()) << "already in a room";
}

}  // namespace
