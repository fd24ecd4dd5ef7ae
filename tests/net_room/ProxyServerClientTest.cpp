// The game's room client without a socket: the room server's frames are
// written into its receive ring and dispatched by its own Update, and what
// it queued is read back from its send ring. It runs over a real game
// system and the content's level table, with the room records (g_RoomInfo)
// real; the room and host manager, the room-flow controller and the user
// interface are recording doubles at their seams.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/system/functions/GameMessages.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/system/GameSystemFixture.h"
#include "net/CSerializer.h"
#include "net/room/CProxyServerClient.h"
#include "net/room/INetRoomManager.h"
#include "net/room/IRoomFlowController.h"
#include "net/room/NetRoomManagerSlot.h"
#include "net/room/ProxyServerClientSlot.h"
#include "net/room/RoomFlowControllerSlot.h"
#include "net/room/SocketLog.h"
#include "net/room/records/RoomValueSets.h"
#include "net/room/records/SPlayerRoomAttrib.h"
#include "net/room/records/SRoomInfo.h"
#include "net_room/ProxyClientDoubles.h"
#include "net_room/SessionRings.h"
#include "support/DemoTables.h"
#include "support/RoomGoldenFrames.h"

// Named: the test files of a binary may be built as one unit.
namespace proxy_client_test {

using room_golden::Bytes;

// The three PSIDs differ, so a recorded call such as "manager SetHostPSID 2" or "manager
// SetHostPSID 40" shows by itself whose id was used.
constexpr uint32_t kLocal = 40;
constexpr uint32_t kHost = 2;
constexpr uint32_t kNewcomer = 3;
// A real-time level offered to client types 0 and 1 only (16 players in
// the table, 12 in a room); a campaign level.
constexpr int32_t kCrowdLevel = 1011;
constexpr int kCampaignMode = 101;

// A session block naming host, owner, level and status; "Docks" with the
// password given.
Bytes Block(uint32_t hostId, uint32_t ownerId, uint16_t status, const std::string& password = "") {
  // The 8 and the 2 are read back as m_uMaxPlayers and m_uCurPlayers once a client has taken the
  // block, so changing them here breaks the record checks of the entry, notice and room list
  // tests.
  Bytes block = room_golden::SessionBlock(hostId, ownerId, "Docks", password, kCrowdLevel, 8, 2);
  // Status at 90, after the ids, the two texts, level, mode and settings.
  block[90] = static_cast<uint8_t>(status);
  // The status travels as two bytes, low byte first. The offset holds for passwords of different
  // length, such as "pw" and "s3cret", because the texts take a fixed space in the block.
  block[91] = 0;
  return block;
}

// The room server's relay: the game header (sender, id, target), the body.
Bytes RelayFrame(int32_t sender, uint16_t id, int32_t target, const Bytes& body) {
  // The header takes 4 + 2 + 4 = 10 bytes, so a relay with less data than that cannot be split
  // into header and body. A target of -1 goes out as 0xFFFFFFFF.
  Bytes data;
  room_golden::PutU32(data, static_cast<uint32_t>(sender));
  room_golden::PutU16(data, id);
  room_golden::PutU32(data, static_cast<uint32_t>(target));
  data.insert(data.end(), body.begin(), body.end());
  return room_golden::Relay(data);
}

// The manager, flow, interface, reporting and room doubles are all given the same m_calls list, so
// a test can check the order of calls across them and not just within one. The client talks to
// them through global slots that SetUp fills and TearDown empties.
class ProxyServerClientTest : public GameSystemTest {
 protected:
  // The tables are loaded once for the whole suite. SetUp points the record services at them and
  // TearDown takes that pointer away again, so nothing refers to the tables when they are
  // unloaded.
  static void SetUpTestSuite() { CDemoTables::Load(); }
  static void TearDownTestSuite() { CDemoTables::Unload(); }

  // The base fixture is set up first and torn down last, so the room globals installed here exist
  // only while the base's part is in place.
  void SetUp() override {
    GameSystemTest::SetUp();
    InstallAll();
    g_GameNeighbours.room = &m_clientRoom;
    g_GameNeighbours.ui = &m_roomUI;
    g_GameNeighbours.reporting = &m_reporting;
    SetRecordTables(CDemoTables::Get());
    SetLocalPSID(kLocal);
    // The room record is global to the process. It is reset at both ends of a test, so a name,
    // owner or level left by one test cannot decide another.
    g_RoomInfo.Reset();
    // The replies read below would be logged to "Socket.log".
    SetSocketLogLevel(0);
    SetProxyServerClient(&m_client);
    SetNetRoomManager(&m_manager);
    SetRoomFlowController(&m_flow);
  }
  // The slots hold addresses of this fixture's members, which die with the fixture, so they are
  // set to null here. The local PSID and the log level are global as well and are given fixed
  // values again.
  void TearDown() override {
    SetRoomFlowController(nullptr);
    SetNetRoomManager(nullptr);
    SetProxyServerClient(nullptr);
    SetSocketLogLevel(1);
    g_RoomInfo.Reset();
    SetLocalPSID(0xFFFFFFFFu);
    SetRecordTables(nullptr);
    GameSystemTest::TearDown();
  }

  // Receive just puts bytes into the ring; nothing is dispatched before Update. Several frames can
  // therefore be queued and handled in a single Update, which the two-entry and relay tests depend
  // on.
  void Receive(const Bytes& frame) { FeedSessionClient(m_client, frame); }
  void Update() { m_client.Update(0.0f); }
  void ReceiveNow(const Bytes& frame) {
    Receive(frame);
    Update();
  }
  // Taking the bytes also empties the send ring, so a second call returns what was queued since
  // the first.
  Bytes Sent() { return TakeSessionClientSent(m_client); }
  // Logged in as the local PSID, then in a room of its own (slot 1, Red).
  void LogIn() {
    ReceiveNow(room_golden::LoginReply(kLocal, 0));
    ASSERT_TRUE(m_client.IsLoggedIn());
  }
  void EnterOwnRoom() {
    LogIn();
    ReceiveNow(room_golden::CreateReply(0, 1, 77, kTeamColorRed));
    ASSERT_TRUE(m_client.IsInSession());
    // The frames, calls and log lines of log-in and creation are thrown away, so that a test which
    // starts here sees just its own effects.
    Sent();
    m_calls.clear();
    m_console.m_Lines.clear();
  }
  // A player of the room known to the manager.
  SPlayerRoomAttrib& RoomPlayer(uint32_t psid, int32_t team) {
    // Indexing the map adds the player when it is missing. For a known player the call sets PSID
    // and team again and leaves its other fields alone, which lets a loop restore the team for
    // each case.
    SPlayerRoomAttrib& player = m_manager.m_Players[psid];
    player.m_nPSID = static_cast<int32_t>(psid);
    player.m_eTeam = team;
    return player;
  }
  // A battle of the game mode: a registered battle state.
  void StartBattle(int mode) {
    m_system->SetGameMode(mode);
    // An ASSERT inside the lambda leaves just the lambda, so IsInBattle is asserted again
    // afterwards in the helper itself.
    Quietly([&] { ASSERT_EQ(m_system->CreateGameState(), 1); });
    ASSERT_TRUE(IsInBattle());
  }
  bool Logged(const std::string& text) const { return ConsoleHas(text); }

  CProxyServerClient m_client;
  CRecordingNetRoomManager m_manager{&m_calls};
  CRecordingRoomFlow m_flow{&m_calls};
  CRoomClientUI m_roomUI{&m_calls};
  CRecordingAnalytics m_reporting{&m_calls};
  // This double keeps the client's address. A test that works with a client of its own has to
  // redirect both m_pClient and the global client slot, and put both back before that client is
  // gone.
  CClientRoom m_clientRoom{&m_calls, &m_client, &m_manager};
};

// The refusal and the accepted reply go to the same client one after the other, which shows that a
// refused creation leaves it logged in and able to take a room. On success the controller is told
// last, after the local record, the manager and the interface have been brought up to date.
TEST_F(ProxyServerClientTest, ACreatedRoomPutsTheLocalPlayerInItsSlotAndTellsTheController) {
  LogIn();
  EXPECT_TRUE(Logged("Login ProxyServer Success"));
  // A refusal (11: try the next server) goes to the controller alone.
  m_calls.clear();
  ReceiveNow(room_golden::CreateReply(11, 0, 0, 0));
  EXPECT_EQ(m_calls, (CallList{"flow createRoomCallBack 11"}));
  EXPECT_FALSE(m_client.IsInSession());

  m_calls.clear();
  ReceiveNow(room_golden::CreateReply(0, 4, 77, kTeamColorRed));
  // Indexing would add an empty record if the client had made none, so the proof lies in slot 4
  // and team Red, both taken from the reply.
  SPlayerRoomAttrib& local = m_manager.m_Players[kLocal];
  EXPECT_EQ(local.m_nSlotIndex, 4);
  EXPECT_EQ(local.m_eTeam, kTeamColorRed);
  EXPECT_EQ(local.m_eStateInRoom, kInRoomPrepare);
  EXPECT_EQ(m_calls, (CallList{"manager ResetOnce", "manager SetLocalPlayerState 1", "ui NotifyRoomUpdate",
                               "flow createRoomCallBack 0"}));
  EXPECT_TRUE(Sent().empty()) << "the team came from the server";
}

// The second value of the login reply is the result: 0 lets the client in, and 1 is logged as an
// invalid version.
TEST_F(ProxyServerClientTest, ARefusedLoginIsLoggedAndLeavesTheClientOut) {
  ReceiveNow(room_golden::LoginReply(kLocal, 1));
  EXPECT_FALSE(m_client.IsLoggedIn());
  EXPECT_TRUE(Logged("Login ProxyServer Fail Invalid Version"));
}

// A change request needs a session, and if a battle is running it must be a real-time one. The
// room with no battle at all passes too, so the battle mode is a bar just while a battle exists.
TEST_F(ProxyServerClientTest, RoomChangesPassOnlyWhileTheRealTimeRoomGameRuns) {
  struct SCase {
    const char* what;
    bool inSession;
    int battleMode;  // 0: no battle
    int sent;
  } const cases[] = {
      {"in a room, no battle", true, 0, 1},
      {"in a room, real-time battle", true, 301, 1},
      {"in a room, campaign battle", true, kCampaignMode, 0},
      {"logged in, no room", false, 0, 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Log-in and session are state of the client, so each case gets a new one. The last case would
    // otherwise still be in the room of the cases before it.
    CProxyServerClient client;
    SetProxyServerClient(&client);
    m_clientRoom.m_pClient = &client;
    FeedSessionClient(client, room_golden::LoginReply(kLocal, 0));
    if (c.inSession) FeedSessionClient(client, room_golden::CreateReply(0, 1, 77, kTeamColorRed));
    client.Update(0.0f);
    TakeSessionClientSent(client);
    if (c.battleMode != 0) StartBattle(c.battleMode);
    // The column sent has two uses: it is the return value expected from each of the seven calls,
    // and 0 also means that the send ring must stay empty after all of them.
    EXPECT_EQ(client.ModifySessionStatus(kRoomStatusGaming), c.sent);
    EXPECT_EQ(client.ModifySessionName("x"), c.sent);
    EXPECT_EQ(client.ModifySessionPassword("x"), c.sent);
    EXPECT_EQ(client.ModifySessionSettings(3), c.sent);
    EXPECT_EQ(client.ModifySessionMapId(kCrowdLevel), c.sent);
    EXPECT_EQ(client.ModifyPlayerTeamColor(kTeamColorBlue), c.sent);
    EXPECT_EQ(client.ModifyPlayerStateInRoom(kInRoomReady), c.sent);
    EXPECT_EQ(TakeSessionClientSent(client).empty(), c.sent == 0);
    // The battle is ended and the mode set back to 0, because the next case may expect to run with
    // no battle.
    if (c.battleMode != 0) Quietly([&] { m_system->ExitBattle(0); });
    m_system->SetGameMode(0);
  }
  // The loop's last client has been destroyed by now, so both pointers go back to the fixture's
  // client.
  m_clientRoom.m_pClient = &m_client;
  SetProxyServerClient(&m_client);
}

TEST_F(ProxyServerClientTest, ARoomIsCreatedFromTheRoomRecordWithTheLevelsClientTypes) {
  LogIn();
  g_RoomInfo.SetLevelAndPrepare(kCrowdLevel);
  g_RoomInfo.SetName("Docks");
  g_RoomInfo.m_uFlags = kRoomFlagsDefault | kRoomFlagPassword;
  g_RoomInfo.SetPassword("hunter2");
  // No reply has been fed yet, so the owner and the player count of 1 checked below are written by
  // CreateRoom itself when it asks, not when the server answers.
  ASSERT_EQ(m_client.CreateRoom(), 1);
  EXPECT_EQ(g_RoomInfo.m_nOwner, static_cast<int32_t>(kLocal));
  EXPECT_EQ(g_RoomInfo.m_uCurPlayers, 1);

  Bytes body;
  // The order of these fields is the wire format: four 16-bit values, two bytes and one 32-bit
  // value, 8 + 2 + 4 = 14 bytes ahead of the two texts. The whole frame is compared, so moving or
  // widening a field fails the test.
  room_golden::PutU16(body, kCrowdLevel);
  room_golden::PutU16(body, 100);  // the level's competition mode
  room_golden::PutU16(body, kRoomFlagsDefault | kRoomFlagPassword);
  room_golden::PutU16(body, kRoomStatusPrepare);
  body.push_back(0xC3);  // client types 0 and 1, and the top two bits
  // The level table allows 16 players but a room holds 12, so the smaller number is sent.
  body.push_back(12);    // the room's limit
  room_golden::PutU32(body, 1);  // no "version" file: 1
  room_golden::PutText32(body, "Docks");
  room_golden::PutText32(body, "hunter2");
  EXPECT_EQ(Sent(), room_golden::Frame(103, body));
  EXPECT_TRUE(Logged("密码[(set)]"));
  EXPECT_FALSE(Logged("hunter2")) << "a room password never reaches the log";

  // No level: nothing asked.
  m_console.m_Lines.clear();
  g_RoomInfo.Reset();
  EXPECT_EQ(m_client.CreateRoom(), 0);
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(Logged("创建的房间信息中的关卡ID无效，创建失败！！"));
  // Reset had put the owner back to -1. That it is still -1 shows that the level is checked before
  // the record is claimed for the local player.
  EXPECT_EQ(g_RoomInfo.m_nOwner, -1);
}

// The status in the server's block decides two things for the guest: its own state and which timer
// starts. Prepare leaves it unready with the ready timer; Waiting and Gaming make it ready at
// once, with the enter-game timer.
TEST_F(ProxyServerClientTest, EnteringARoomTakesItsRecordAndArmsTheGuestCountdownByItsStatus) {
  struct SCase {
    uint16_t status;
    int32_t localState;
    const char* calls;
  } const cases[] = {
      {kRoomStatusPrepare, kInRoomPrepare, "manager SetCountdown 15"},
      {kRoomStatusWaiting, kInRoomReady, "manager SetLocalPlayerState 2|manager SetCountdown 12.5"},
      {kRoomStatusGaming, kInRoomReady, "manager SetLocalPlayerState 2|manager SetCountdown 12.5"},
  };
  // The two timers get different values so that the recorded countdown, 15 or 12.5, tells which of
  // them was chosen.
  g_FormulaConstants.f_RoomGuestEnterRoomReadyTimer = 15.0f;
  g_FormulaConstants.f_RoomGuestEnterGameTimer = 12.5f;
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.status);
    CProxyServerClient client;
    SetProxyServerClient(&client);
    m_clientRoom.m_pClient = &client;
    m_manager.m_Players.clear();
    g_RoomInfo.Reset();
    FeedSessionClient(client, room_golden::LoginReply(kLocal, 0));
    // The entry names the local PSID, so the client treats it as its own: slot 3 and team Blue go
    // to the local record, and the block becomes the room record.
    FeedSessionClient(client, room_golden::EnterReply(0, kLocal, 3, 77, Block(kHost, kHost, c.status), kTeamColorBlue));
    m_calls.clear();
    client.Update(0.0f);
    EXPECT_TRUE(client.IsInSession());
    EXPECT_EQ(g_RoomInfo.m_nOwner, static_cast<int32_t>(kHost));
    EXPECT_STREQ(g_RoomInfo.m_szName, "Docks");
    EXPECT_EQ(g_RoomInfo.m_nLevelId, kCrowdLevel);
    EXPECT_EQ(g_RoomInfo.m_eStatus, c.status) << "a guest takes the server's status";
    EXPECT_EQ(g_RoomInfo.m_uFlags, 3);
    EXPECT_EQ(g_RoomInfo.m_uMaxPlayers, 8);
    EXPECT_EQ(g_RoomInfo.m_uCurPlayers, 2);
    const SPlayerRoomAttrib& local = m_manager.m_Players[kLocal];
    EXPECT_EQ(local.m_nSlotIndex, 3);
    EXPECT_EQ(local.m_eTeam, kTeamColorBlue);
    EXPECT_EQ(local.m_eStateInRoom, c.localState);
    // The host is named before the manager is reset, and the countdown comes last. For Waiting the
    // joined string gives four calls: SetHostPSID 2, ResetOnce, SetLocalPlayerState 2,
    // SetCountdown 12.5.
    EXPECT_EQ(CallsStartingWith("manager"), Split(std::string("manager SetHostPSID 2|manager ResetOnce|") + c.calls));
    EXPECT_EQ(CallsStartingWith("flow"), (CallList{"flow joinRoomCallBack 0"}));
    EXPECT_TRUE(TakeSessionClientSent(client).empty());
  }
  m_clientRoom.m_pClient = &m_client;
  SetProxyServerClient(&m_client);
}

// Both frames are handled by one Update in the order received. An entry with another PSID is
// answered with the local player's record, while an entry with the local PSID sets up the room.
TEST_F(ProxyServerClientTest, TwoEntriesInOneFrameGreetTheNewcomerBeforeTheRoomIsSetUp) {
  EnterOwnRoom();
  SPlayerRoomAttrib& local = *m_manager.GetLocalRoomPlayer();
  local.SetNickname("Ana");
  local.SetSlotIndex(1);
  // The bytes are taken while the record still has slot 1. The second entry moves it to slot 6, so
  // serialising later would give a different body from the one expected in the greeting.
  const Bytes record = WriteGameMessageBodyBytes(4096, [&](CSerializer& out) { local.Serialize(out); });

  Receive(room_golden::EnterReply(0, kNewcomer, 5, 77, Block(kHost, kHost, kRoomStatusPrepare), kTeamColorRed));
  Receive(room_golden::EnterReply(0, kLocal, 6, 78, Block(kHost, kHost, kRoomStatusPrepare), kTeamColorBlue));
  Update();

  // 112 to the newcomer's PSID: header (-1, 402, newcomer), the record as
  // it stood before this device's own entry changed its slot.
  Bytes relay;
  room_golden::PutU32(relay, 0xFFFFFFFFu);
  room_golden::PutU16(relay, 402);
  room_golden::PutU32(relay, kNewcomer);
  relay.insert(relay.end(), record.begin(), record.end());
  Bytes expected;
  room_golden::PutU32(expected, kNewcomer);
  // The length counts the relay's header and body, 10 bytes plus the record, but not the PSID
  // written in front of it.
  room_golden::PutU16(expected, static_cast<uint16_t>(relay.size()));
  expected.insert(expected.end(), relay.begin(), relay.end());
  EXPECT_EQ(Sent(), room_golden::Frame(112, expected));
  EXPECT_EQ(local.m_nSlotIndex, 6);
  // The first call belongs to the newcomer's entry and the second to the local one; a local entry
  // alone gives just joinRoomCallBack.
  EXPECT_EQ(CallsStartingWith("flow"), (CallList{"flow NotifyAgentRoomJoined", "flow joinRoomCallBack 0"}));
}

// The same kind of refusal takes two ways. Without a battle the controller gets the error code;
// during one the controller is not called, and the interface hides its waiting sign and shows the
// error text.
TEST_F(ProxyServerClientTest, ARefusedEntryGoesToTheControllerOrDuringABattleToAToast) {
  LogIn();
  m_calls.clear();
  ReceiveNow(room_golden::EnterReply(10, kLocal, 0, 0, Block(0, 0, 0), 0));
  EXPECT_EQ(m_calls, (CallList{"flow joinRoomCallBack 10"}));
  EXPECT_FALSE(m_client.IsInSession());

  StartBattle(301);
  // The battle is paused at this point, so the check at the end shows that handling the refusal is
  // what lets it run on.
  ASSERT_FALSE(m_system->IsNotPaused());
  m_calls.clear();
  ReceiveNow(room_golden::EnterReply(9, kLocal, 0, 0, Block(0, 0, 0), 0));
  EXPECT_EQ(m_calls, (CallList{"ui ShowHttpWaiting 0", "report error_rtmp joinRoomCallBack(err=9)",
                               "ui ShowEnterRoomErrorText 0 9"}));
  EXPECT_TRUE(m_system->IsNotPaused()) << "the battle goes on";
}

// ExitRoom queues the request and keeps the reason, but the client leaves when the server's notice
// arrives. The kept reason then picks the manager call: 1 resets the room's players, 0 resets the
// manager, and -1, with no request made, calls neither.
TEST_F(ProxyServerClientTest, TheLocalPlayersExitDisconnectsWithTheKeptReasonAndResetsItsRecord) {
  struct SCase {
    int reason;  // -1: the room was left without ExitRoom
    const char* managerCalls;
  } const cases[] = {
      {1, "manager ResetRoomPlayers"},
      {0, "manager Reset"},
      {-1, ""},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.reason);
    // The notice of the previous case disconnected the client, so each round logs in and creates a
    // room again on the same client.
    EnterOwnRoom();
    SPlayerRoomAttrib& local = *m_manager.GetLocalRoomPlayer();
    local.SetStateInRoom(kInRoomReady);
    if (c.reason != -1) {
      EXPECT_EQ(m_client.ExitRoom(c.reason), 1);
      EXPECT_EQ(Sent(), room_golden::Frame(107, {}));
    }
    EXPECT_EQ(m_client.GetExitReason(), c.reason);
    // Calls made by the request itself are dropped here, so those checked below come from the
    // notice.
    m_calls.clear();
    ReceiveNow(room_golden::ExitNotice(kLocal, kLocal, kLocal, 0));
    EXPECT_EQ(m_client.GetExitReason(), -1);
    EXPECT_FALSE(m_client.IsLoggedIn()) << "disconnected";
    EXPECT_EQ(CallsStartingWith("manager"), Split(c.managerCalls));
    EXPECT_EQ(CallsStartingWith("flow"),
              (CallList{"flow StopRTMPAgent 1", "flow ClearAgentJoinedFlag", "flow TryStartRTMPJoinAgent"}));
    // The record had slot 1, team Red and state Ready before the notice; all three are put back to
    // their starting values, whatever the reason was.
    EXPECT_EQ(local.m_nSlotIndex, 0);
    EXPECT_EQ(local.m_eTeam, kTeamColorBlue);
    EXPECT_EQ(local.m_eStateInRoom, kInRoomPrepare);
  }
}

TEST_F(ProxyServerClientTest, AnotherPlayersExitWithoutAnActorMovesHostAndOwnerAndDropsTheRecord) {
  EnterOwnRoom();
  RoomPlayer(kNewcomer, kTeamColorRed);
  g_RoomInfo.m_nOwner = kNewcomer;
  // PSID 3 leaves, and the notice names 40 as both host and owner from now on. The room record's
  // owner was 3, so the check below sees it move.
  ReceiveNow(room_golden::ExitNotice(kNewcomer, kLocal, kLocal, 0));
  EXPECT_EQ(g_RoomInfo.m_nOwner, static_cast<int32_t>(kLocal));
  EXPECT_EQ(m_manager.m_Players.count(kNewcomer), 0u);
  // The host is moved before the leaving player's record is removed, and the begin-game countdown
  // is looked at last, when the player is already gone.
  EXPECT_EQ(CallsStartingWith("manager"),
            (CallList{"manager SetHostPSID 40", "manager RemoveRoomPlayer 3", "manager StartBeginGameCountdown"}));
  EXPECT_EQ(CallsStartingWith("ui"), (CallList{"ui NotifyRoomUpdate"}));
  EXPECT_TRUE(m_client.IsInSession());
}

// The team changes just when the server accepted it and the player is known. The error display is
// called for the local player alone, with 0 on success and 3 on refusal.
TEST_F(ProxyServerClientTest, TeamChangesApplyToKnownPlayersAndAnswerOnlyTheLocalOne) {
  struct SCase {
    const char* what;
    uint32_t psid;
    uint8_t accepted;
    int32_t team;  // afterwards, of the local player or the newcomer
    const char* calls;
  } const cases[] = {
      {"local accepted", kLocal, 1, kTeamColorBlue,
       "manager StartBeginGameCountdown|ui NotifyRoomUpdate|ui ShowChangeTeamError 0"},
      {"local refused", kLocal, 0, kTeamColorRed, "ui ShowChangeTeamError 3"},
      {"other accepted", kNewcomer, 1, kTeamColorBlue, "manager StartBeginGameCountdown|ui NotifyRoomUpdate"},
      {"other refused", kNewcomer, 0, kTeamColorRed, ""},
      {"unknown accepted", 99, 1, kTeamColorRed, ""},
  };
  EnterOwnRoom();
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Both players start at Red in each case and the notice asks for Blue, so an applied change
    // can be told from an ignored one.
    m_manager.GetLocalRoomPlayer()->m_eTeam = kTeamColorRed;
    RoomPlayer(kNewcomer, kTeamColorRed);
    m_calls.clear();
    ReceiveNow(room_golden::TeamColor(c.psid, kTeamColorBlue, c.accepted));
    EXPECT_EQ(m_calls, Split(c.calls));
    // For the unknown PSID 99 the newcomer is watched instead: its team must not move, and looking
    // up 99 in the map would add a player.
    const uint32_t watched = c.psid == kLocal ? kLocal : kNewcomer;
    EXPECT_EQ(m_manager.m_Players[watched].m_eTeam, c.team);
    EXPECT_TRUE(Sent().empty());
  }
}

// The local state is the client's own to decide, so a notice about it is ignored, as is one about
// an unknown PSID. For a known other player the state is stored first, then the interface and the
// countdown follow.
TEST_F(ProxyServerClientTest, OthersStatesInTheRoomAreTakenTheLocalOneIsNot) {
  EnterOwnRoom();
  RoomPlayer(kNewcomer, kTeamColorRed).m_eStateInRoom = kInRoomPrepare;
  m_manager.GetLocalRoomPlayer()->m_eStateInRoom = kInRoomPrepare;
  ReceiveNow(room_golden::StateInRoom(kLocal, kInRoomReady));
  ReceiveNow(room_golden::StateInRoom(99, kInRoomReady));
  EXPECT_EQ(m_manager.GetLocalRoomPlayer()->m_eStateInRoom, kInRoomPrepare);
  EXPECT_TRUE(m_calls.empty());
  ReceiveNow(room_golden::StateInRoom(kNewcomer, kInRoomReady));
  EXPECT_EQ(m_manager.m_Players[kNewcomer].m_eStateInRoom, kInRoomReady);
  EXPECT_EQ(m_calls, (CallList{"ui NotifyRoomUpdate", "manager StartBeginGameCountdown"}));
}

// By the time the status notice 209 arrives, 300 and 301 have named PSID 2 as host and owner, so
// the local player counts as a guest and takes the status from the server.
TEST_F(ProxyServerClientTest, SessionNoticesChangeTheRoomRecordAndTheHost) {
  EnterOwnRoom();
  m_manager.m_nHostPSID = static_cast<int32_t>(kLocal);
  ReceiveNow(room_golden::U32Notice(300, kHost));
  EXPECT_EQ(m_calls, (CallList{"manager SetHostPSID 2"}));
  ReceiveNow(room_golden::U32Notice(301, kHost));
  EXPECT_EQ(g_RoomInfo.m_nOwner, static_cast<int32_t>(kHost));
  ReceiveNow(room_golden::U16Notice(208, kRoomFlagsDefault | kRoomFlagPassword));
  EXPECT_EQ(g_RoomInfo.m_uFlags, kRoomFlagsDefault | kRoomFlagPassword);
  ReceiveNow(room_golden::PasswordNotice("open sesame"));
  EXPECT_STREQ(g_RoomInfo.m_szPassword, "open sesame");
  ReceiveNow(room_golden::U16Notice(209, kRoomStatusGaming));
  EXPECT_EQ(g_RoomInfo.m_eStatus, kRoomStatusGaming) << "a guest takes the status";
  ReceiveNow(room_golden::U16Notice(211, kCrowdLevel));
  EXPECT_EQ(g_RoomInfo.m_nLevelId, kCrowdLevel);
  // The notice carries nothing but the level id. The mode 100 is taken from that level's row in
  // the table, the same value that is sent when a room is created from this level.
  EXPECT_EQ(g_RoomInfo.m_eCompetitionMode, 100);
  EXPECT_TRUE(Logged("你所在的房间关卡ID变更为：【1011】"));

  // The whole block: the password stays out of the log.
  m_console.m_Lines.clear();
  // One block replaces what the separate notices set one by one, password and status included. The
  // log was emptied just before, so the masked password line must come from this frame.
  ReceiveNow(room_golden::Frame(302, Block(kHost, kHost, kRoomStatusWaiting, "s3cret")));
  EXPECT_STREQ(g_RoomInfo.m_szPassword, "s3cret");
  EXPECT_EQ(g_RoomInfo.m_eStatus, kRoomStatusWaiting);
  EXPECT_EQ(g_RoomInfo.m_uMaxPlayers, 8);
  EXPECT_TRUE(Logged("密码【(set)】"));
  EXPECT_FALSE(Logged("s3cret"));
  ReceiveNow(room_golden::Frame(302, Block(kHost, kHost, kRoomStatusWaiting, "")));
  EXPECT_TRUE(Logged("密码【(none)】"));
}

// Sender, id and body reach the manager, and a message for target 5 is passed on although the
// local PSID is 40. The notice queued last is read properly, which shows that neither the short
// relay nor the empty body threw off the frame reading.
TEST_F(ProxyServerClientTest, ARelayHandsHeaderAndExactlyItsBodyToTheManager) {
  EnterOwnRoom();
  Receive(RelayFrame(7, 402, -1, {1, 2, 3}));
  // Shorter than a header: dropped, and the frame behind it still read.
  Receive(room_golden::Relay({9, 9, 9, 9, 9}));
  Receive(RelayFrame(8, 6, 5, {}));
  Receive(room_golden::U32Notice(300, kHost));
  Update();
  // This has to be an ASSERT, as the lines below index both messages.
  ASSERT_EQ(m_manager.m_Messages.size(), 2u);
  EXPECT_EQ(m_manager.m_Messages[0], (CRecordingNetRoomManager::SMessage{7, 402, {1, 2, 3}}));
  EXPECT_EQ(m_manager.m_Messages[1], (CRecordingNetRoomManager::SMessage{8, 6, {}}));
  EXPECT_EQ(CallsStartingWith("manager SetHostPSID"), (CallList{"manager SetHostPSID 2"}));
  EXPECT_TRUE(Logged("shorter than its header"));
}

TEST_F(ProxyServerClientTest, ARoomListIsLoggedBlockByBlock) {
  LogIn();
  // A login is enough to receive the list; no room is needed. The settings 3, level 1011, limit 8
  // and player count 2 in the log line come straight from the block, and numbering starts at 0.
  ReceiveNow(room_golden::EnumReply({Block(kHost, kHost, kRoomStatusWaiting, "pw")}, 1));
  EXPECT_EQ(m_client.GetSessionCount(), 1);
  EXPECT_TRUE(Logged("房间数量【1】"));
  EXPECT_TRUE(Logged("【0】号房间，房间状态【Waiting】，房间设置【3】,关卡ID【1011】, 最大人数【8】, 当前人数【2】"));
}

}  // namespace proxy_client_test
