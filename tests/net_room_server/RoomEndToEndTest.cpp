// Rooms end to end in this process: the room functions, the game's room
// client and the room and host manager over a real game system and the
// built content's tables, against zorvo-server's room server on a loopback
// port. Other players are a plain session client and the server's members
// without a socket. The room-flow controller (the lobby screens' seam) is a
// recording double; the screens are told through the real UI bridge and
// heard on the notification centre.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/system/functions/GameMessages.h"
#include "GameSystem/system/GameSystemFixture.h"
#include "ai/room/CNetRoomManager.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "net/CSerializer.h"
#include "net/room/CProxyServerClient.h"
#include "net/room/IRoomFlowController.h"
#include "net/room/ProxyServerClientSlot.h"
#include "net/room/RoomFlowControllerSlot.h"
#include "net/room/SocketLog.h"
#include "net/room/functions/RoomFunctions.h"
#include "net/room/records/RoomValueSets.h"
#include "net/room/records/SPlayerRoomAttrib.h"
#include "net/room/records/SRoomInfo.h"
#include "screens/framework/bridge/CGameUIBridge.h"
#include "server/CServerLog.h"
#include "server/room/CRoomServer.h"
#include "support/DemoTables.h"
#include "support/RoomGoldenFrames.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kLocal = 1;
constexpr uint32_t kOwner = 2;
constexpr uint32_t kNewcomer = 3;
// Real-time levels of deathmatch (competition 100) and team deathmatch (101).
constexpr int32_t kDeathmatchLevel = 1011;
constexpr int32_t kTeamLevel = 1012;
// Game messages of the room: a player's record, and the answer with one's own.
constexpr uint16_t kRecordId = 402;
constexpr uint16_t kRecordAnswerId = 407;
constexpr uint16_t kSendToPlayer = 112;
constexpr uint16_t kModifySessionStatus = 111;
constexpr uint16_t kEnumSessions = 105;
constexpr uint16_t kModifySessionSettings = 110;
constexpr size_t kFrameHead = 6;
constexpr size_t kGameHeader = 10;

uint16_t U16At(const std::string& bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}
uint32_t U32At(const std::string& bytes, size_t at) {
  return static_cast<uint32_t>(U16At(bytes, at)) | static_cast<uint32_t>(U16At(bytes, at + 2)) << 16;
}

// The lobby's room-flow controller: the answers it was given.
class CRecordingFlow : public IRoomFlowController {
 public:
  void createRoomCallBack(int result) override { m_Calls.push_back("create " + std::to_string(result)); }
  void joinRoomCallBack(int result) override { m_Calls.push_back("join " + std::to_string(result)); }
  void socketDisconnect(int code) override { m_Calls.push_back("disconnect " + std::to_string(code)); }
  void NotifyAgentRoomJoined() override { m_Calls.push_back("joined"); }
  void StopRTMPAgent(int) override {}
  bool TryStartRTMPJoinAgent() override { return false; }
  void ClearAgentJoinedFlag() override {}
  std::vector<std::string> m_Calls;
};

class CHeardNotice : public cocos2d::CCObject {
 public:
  void Heard(cocos2d::CCObject*) { ++m_nHeard; }
  int m_nHeard = 0;
};

// Another player's device reduced to its session: it owns a room and keeps
// every game message relayed to it.
class CPeer : public CSessionClient {
 public:
  ~CPeer() override { StopWorkers(); }
  std::vector<std::string> m_Relays;

 protected:
  void OnRelayData(uint32_t bodySize) override {
    std::string data(bodySize, '\0');
    if (bodySize > 0) Read(&data[0], bodySize);
    m_Relays.push_back(data);
  }
};

// A game message with the room's header: sender -1 (the room), id, target.
std::string RoomMessage(uint16_t id, uint32_t target, const std::vector<uint8_t>& body) {
  room_golden::Bytes head;
  room_golden::PutU32(head, 0xFFFFFFFFu);
  room_golden::PutU16(head, id);
  room_golden::PutU32(head, target);
  return std::string(head.begin(), head.end()) + std::string(body.begin(), body.end());
}

class RoomEndToEndTest : public GameSystemTest {
 protected:
  static void SetUpTestSuite() { CDemoTables::Load(); }
  static void TearDownTestSuite() { CDemoTables::Unload(); }

  void SetUp() override {
    GameSystemTest::SetUp();
    SetSocketLogLevel(0);
    std::string error;
    ASSERT_TRUE(m_Server.Start(CRoomServer::SSettings(), error)) << error;
    SetRecordTables(CDemoTables::Get());
    SetLocalPSID(kLocal);
    g_RoomInfo.Reset();
    m_pManager = std::make_unique<CNetRoomManager>();
    g_GameNeighbours.room = m_pManager.get();
    g_GameNeighbours.ui = &m_Bridge;
    SetProxyServerClient(&m_Client);
    SetRoomFlowController(&m_Flow);
    // The seeded account's record, logged in, in the lobby's real-time mode.
    m_system->SetGameMode(CGameSystem::kModeMultiPlayerVS);
    CWebSaveSystem* store = m_system->GetWebSaveSystem();
    ASSERT_NE(store, nullptr);
    store->AddPlayerData(kSeededUid, true);
    SWebSaveRoleInfo& role = store->GetMyOnlinePlayerDataPtr()->m_Role;
    role.SetNickname("Vanguard");
    role.SetUserTitle("Iron Wolves");
    role.SetLevel(18);
    cocos2d::extension::CCNotificationCenter::sharedNotificationCenter()->addObserver(
        &m_RoomUpdates, callfuncO_selector(CHeardNotice::Heard), "GAME_EVENT_UI_ROOM_UPDATE", nullptr);
  }
  void TearDown() override {
    cocos2d::extension::CCNotificationCenter::sharedNotificationCenter()->removeObserver(&m_RoomUpdates,
                                                                                      "GAME_EVENT_UI_ROOM_UPDATE");
    m_Client.Disconnect();
    m_pPeer.reset();
    SetRoomFlowController(nullptr);
    SetProxyServerClient(nullptr);
    g_GameNeighbours.room = nullptr;
    m_pManager.reset();
    g_RoomInfo.Reset();
    SetLocalPSID(0xFFFFFFFFu);
    SetRecordTables(nullptr);
    m_Server.Stop();
    SetSocketLogLevel(1);
    GameSystemTest::TearDown();
  }

  // The clients' frames dispatched until the condition holds or 3 s pass.
  bool PumpUntil(const std::function<bool()>& done) {
    const Clock::time_point end = Clock::now() + std::chrono::seconds(3);
    for (;;) {
      m_Client.Update(0.0f);
      if (m_pPeer) m_pPeer->Update(0.0f);
      if (done()) return true;
      if (Clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  bool FlowHeard(const std::string& call) {
    return PumpUntil([&] {
      for (const std::string& heard : m_Flow.m_Calls) {
        if (heard == call) return true;
      }
      return false;
    });
  }

  // What this device sent (the connection that logged in as the local
  // PSID), beside heartbeats, oldest first.
  std::vector<IRoomTestHooks::SFrame> Sent() {
    const std::vector<IRoomTestHooks::SFrame> log = m_Server.TestHooks().FrameLog();
    uint16_t port = 0;
    for (const IRoomTestHooks::SFrame& frame : log) {
      if (frame.incoming && frame.id == 101 && frame.bytes.size() >= kFrameHead + 4 &&
          U32At(frame.bytes, kFrameHead) == kLocal) {
        port = frame.peerPort;
      }
    }
    std::vector<IRoomTestHooks::SFrame> sent;
    for (const IRoomTestHooks::SFrame& frame : log) {
      if (port != 0 && frame.incoming && frame.peerPort == port && frame.id != 100) sent.push_back(frame);
    }
    return sent;
  }
  std::vector<std::string> SentFrames(uint16_t id) {
    std::vector<std::string> frames;
    for (const IRoomTestHooks::SFrame& frame : Sent()) {
      if (frame.id == id) frames.push_back(frame.bytes);
    }
    return frames;
  }
  std::vector<uint16_t> SentIds() {
    std::vector<uint16_t> ids;
    for (const IRoomTestHooks::SFrame& frame : Sent()) ids.push_back(frame.id);
    return ids;
  }
  // The server's log and the game's, for a failure's message.
  std::string Lines() {
    std::string lines;
    {
      std::lock_guard<std::mutex> hold(m_LinesLock);
      lines = m_Lines;
    }
    for (const std::string& line : m_console.m_Lines) lines += line;
    return lines;
  }

  // PSID 2 owns a room of the level in the status; its session id.
  uint32_t PeerRoom(int32_t levelId, uint16_t status, const char* password = "") {
    m_pPeer = std::make_unique<CPeer>();
    EXPECT_TRUE(m_pPeer->Connect(CRoomServer::kHost, static_cast<uint16_t>(m_Server.Port()), 3));
    m_pPeer->Login(kOwner);
    EXPECT_TRUE(PumpUntil([&] { return m_pPeer->IsLoggedIn(); }));
    const uint16_t settings = password[0] != '\0' ? kRoomFlagPassword : 0;
    m_pPeer->CreateSession("Nightjar", password, static_cast<uint16_t>(levelId), 100, settings, kRoomStatusPrepare,
                           0xFF, 12, 1);
    EXPECT_TRUE(PumpUntil([&] { return m_pPeer->IsInSession(); }));
    if (status != kRoomStatusPrepare) {
      m_pPeer->ModifySessionStatus(status);
      // The server's notice of the change is on its way back.
      EXPECT_TRUE(PumpUntil([&] {
        for (const IRoomTestHooks::SFrame& frame : m_Server.TestHooks().FrameLog()) {
          if (!frame.incoming && frame.id == 209) return true;
        }
        return false;
      }));
    }
    return m_pPeer->GetSessionId();
  }
  // The local device enters PSID 2's room.
  int Enter(uint32_t room, int32_t levelId, const char* password = "") {
    SRoomEnterParam param;
    param.m_nRoomId = static_cast<int32_t>(room);
    param.m_nLevelId = levelId;
    std::strncpy(param.m_szPassword, password, sizeof param.m_szPassword - 1);
    return GLI_EnterRoom(CRoomServer::kHost, static_cast<uint16_t>(m_Server.Port()), param, 0);
  }

  static constexpr int64_t kSeededUid = 8589934593LL;
  std::mutex m_LinesLock;
  std::string m_Lines;
  CServerLog m_Log{[this](const std::string& line) {
    std::lock_guard<std::mutex> hold(m_LinesLock);
    m_Lines += line + "\n";
  }};
  CRoomServer m_Server{m_Log};
  CProxyServerClient m_Client;
  std::unique_ptr<CPeer> m_pPeer;
  std::unique_ptr<CNetRoomManager> m_pManager;
  CRecordingFlow m_Flow;
  CGameUIBridge m_Bridge;
  CHeardNotice m_RoomUpdates;
};

TEST_F(RoomEndToEndTest, ARoomIsCreatedNamedAfterTheRecordAndOpensInPrepare) {
  SRoomCreateParam param;
  param.m_nLevelId = kDeathmatchLevel;
  param.m_bTeamBalance = 1;
  param.m_bAimAssist = 0;
  param.m_bLevelChoiceA = 1;
  ASSERT_EQ(GLI_CreateRoom(CRoomServer::kHost, static_cast<uint16_t>(m_Server.Port()), param, 0), kRoomJoinSent);

  ASSERT_TRUE(FlowHeard("create 0")) << Lines();
  ASSERT_TRUE(PumpUntil([&] { return m_pManager->GetHostPSID() == static_cast<int32_t>(kLocal); }));
  const std::vector<uint16_t> ids = SentIds();
  ASSERT_GE(ids.size(), 2u);
  EXPECT_EQ(ids[0], 101);
  EXPECT_EQ(ids[1], 103);
  const std::vector<std::string> creates = SentFrames(103);
  ASSERT_EQ(creates.size(), 1u);
  const std::string& create = creates[0];
  EXPECT_EQ(U16At(create, kFrameHead), kDeathmatchLevel);
  // Team balance, the password bit (an empty one) and the first level choice.
  EXPECT_EQ(U16At(create, kFrameHead + 4), kRoomFlagTeamBalance | kRoomFlagPassword | kRoomFlagLevelChoiceA);
  EXPECT_EQ(U16At(create, kFrameHead + 6), kRoomStatusPrepare);
  EXPECT_STREQ(create.c_str() + kFrameHead + 14, "Vanguard");

  const SPlayerRoomAttrib* local = m_pManager->GetLocalRoomPlayer();
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(local->m_eStateInRoom, kInRoomPrepare);
  EXPECT_STREQ(local->GetNickname(), "Vanguard");
  EXPECT_TRUE(g_RoomInfo.IsLocalOwner());
  EXPECT_GE(m_RoomUpdates.m_nHeard, 1);
  EXPECT_TRUE(GLI_IsInRoom());
}

TEST_F(RoomEndToEndTest, TheConsolesRoomCommandsReachTheRoomServer) {
  // The console reaches rooms through the game system's room services.
  IRoomServices& room = *m_pManager;
  room.CreateTestRoom(kDeathmatchLevel, CRoomServer::kHost, static_cast<int32_t>(m_Server.Port()));
  ASSERT_TRUE(FlowHeard("create 0")) << Lines();
  EXPECT_TRUE(GLI_IsInRoom());
  EXPECT_EQ(room.IsRoomTeamBalanceOn(), (g_RoomInfo.m_uFlags & kRoomFlagTeamBalance) != 0);
  room.SetRoomTeamBalance(!room.IsRoomTeamBalanceOn());
  ASSERT_TRUE(PumpUntil([&] { return !SentFrames(kModifySessionSettings).empty(); }));
  EXPECT_TRUE(room.EnumRooms());
  room.ExitRoom(0);
  ASSERT_TRUE(PumpUntil([&] { return !GLI_IsInRoom(); })) << Lines();
}

TEST_F(RoomEndToEndTest, EnteringARoomUnderWayMakesTheGuestReadyWithTheEnterGameCountdown) {
  g_FormulaConstants.f_RoomGuestEnterGameTimer = 0.5f;
  const uint32_t room = PeerRoom(kTeamLevel, kRoomStatusWaiting);
  ASSERT_EQ(Enter(room, kTeamLevel), kRoomJoinSent);
  ASSERT_TRUE(FlowHeard("join 0")) << Lines();
  const SPlayerRoomAttrib* local = m_pManager->GetLocalRoomPlayer();
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(local->m_eStateInRoom, kInRoomReady);
  EXPECT_FLOAT_EQ(m_pManager->GetCountdown(), 0.5f);
  EXPECT_EQ(g_RoomInfo.m_eStatus, kRoomStatusWaiting);
  // Only the room's host decides its status: a guest that leaves an older
  // battle on entering does not set the room back to Prepare.
  EXPECT_FALSE(m_pManager->IsHost());
  // A room list asked for afterwards arrives after anything sent before it.
  ASSERT_EQ(m_Client.EnumSessions(), 1);
  ASSERT_TRUE(PumpUntil([&] { return !SentFrames(kEnumSessions).empty(); }));
  EXPECT_TRUE(SentFrames(kModifySessionStatus).empty());
}

TEST_F(RoomEndToEndTest, ANewcomerIsSentThisDevicesRecordByTheRoomsHeader) {
  const uint32_t room = PeerRoom(kTeamLevel, kRoomStatusPrepare);
  ASSERT_EQ(Enter(room, kTeamLevel), kRoomJoinSent);
  ASSERT_TRUE(FlowHeard("join 0")) << Lines();

  // A newcomer gets this device's record from this device.
  ASSERT_TRUE(m_Server.TestHooks().AddVirtualMember(room, kNewcomer));
  ASSERT_TRUE(PumpUntil([&] { return !SentFrames(kSendToPlayer).empty(); })) << Lines();
  const std::string toNewcomer = SentFrames(kSendToPlayer)[0];
  EXPECT_EQ(U32At(toNewcomer, kFrameHead), kNewcomer);
  const size_t header = kFrameHead + 6;  // target and length before the data
  EXPECT_EQ(U32At(toNewcomer, header), 0xFFFFFFFFu);
  EXPECT_EQ(U16At(toNewcomer, header + 4), kRecordId);
  EXPECT_EQ(U32At(toNewcomer, header + 6), kNewcomer);
  EXPECT_NE(toNewcomer.find("Vanguard", header + kGameHeader), std::string::npos);
  EXPECT_EQ(m_Flow.m_Calls.back(), "joined");
  // And the room server handed it on to the newcomer as it was sent.
  bool relayed = false;
  for (const std::string& frame : m_Server.TestHooks().VirtualFrames(kNewcomer)) {
    relayed = relayed || (U16At(frame, 4) == 210 && frame.compare(kFrameHead, std::string::npos, toNewcomer,
                                                                   header, std::string::npos) == 0);
  }
  EXPECT_TRUE(relayed);
}

TEST_F(RoomEndToEndTest, AnotherPlayersRecordIsKeptAndAnsweredWithThisDevicesOwn) {
  const uint32_t room = PeerRoom(kTeamLevel, kRoomStatusPrepare);
  ASSERT_EQ(Enter(room, kTeamLevel), kRoomJoinSent);
  ASSERT_TRUE(FlowHeard("join 0")) << Lines();
  // The owner tells this device who it is; the answer goes to the owner alone.
  SPlayerRoomAttrib owner;
  owner.m_nPSID = static_cast<int32_t>(kOwner);
  owner.SetUid(static_cast<uint64_t>(kSeededUid) + 1);
  owner.SetNickname("Nightjar");
  owner.SetUserTitle("Iron Wolves");
  owner.m_nLevel = 14;
  const std::vector<uint8_t> body =
      WriteGameMessageBodyBytes(2048, [&owner](CSerializer& out) { owner.Serialize(out); });
  const std::string message = RoomMessage(kRecordId, kLocal, body);
  m_pPeer->SendToPlayer(kLocal, message.data(), static_cast<uint16_t>(message.size()));
  ASSERT_TRUE(PumpUntil([&] { return !m_pPeer->m_Relays.empty(); })) << Lines();
  const SPlayerRoomAttrib* stored = m_pManager->FindRoomPlayerByPSID(kOwner);
  ASSERT_NE(stored, nullptr);
  EXPECT_STREQ(stored->GetNickname(), "Nightjar");
  EXPECT_EQ(stored->GetUid(), static_cast<uint64_t>(kSeededUid) + 1);
  const std::string& answer = m_pPeer->m_Relays[0];
  ASSERT_GE(answer.size(), kGameHeader);
  EXPECT_EQ(U16At(answer, 4), kRecordAnswerId);
  EXPECT_EQ(U32At(answer, 6), kOwner);
  EXPECT_NE(answer.find("Vanguard", kGameHeader), std::string::npos);
}

TEST_F(RoomEndToEndTest, AWrongPasswordReachesTheJoinAnswerAsTheServerGaveIt) {
  const uint32_t room = PeerRoom(kTeamLevel, kRoomStatusPrepare, "sesame");
  ASSERT_EQ(Enter(room, kTeamLevel, "guess"), kRoomJoinSent);
  ASSERT_TRUE(FlowHeard("join 10")) << Lines();
  EXPECT_FALSE(GLI_IsInRoom());
}

}  // namespace
