// Game messages leaving through a real session client: the client is put
// in a session by the server's login and creation replies written into its
// receive ring, and what it queued is read back from its send ring as the
// room server would get it. The fighters stand on the depot map: the local
// player, remote players and an AI player in the battle's player manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Actor/src/damage/DamageMessages.h"
#include "Actor/src/damage/SDamagePara.h"
#include "GameSystem/player/PlayerOnDepot.h"
#include "GameSystem/tables/TableReaderFixtures.h"
#include "GameSystem/src/player/CPlayerManager.h"
#include "GameSystem/src/player/remote/CNetActorPlayer.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/system/functions/GameMessages.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "ai/room/CNetRoomManager.h"
#include "net/CCacheBuffer.h"
#include "net/CSerializer.h"
#include "net_room/SessionRings.h"
#include "net/room/CSessionClient.h"
#include "net/room/GameMessageNames.h"
#include "net/room/GameMessageSend.h"
#include "net/room/ProxyServerClientSlot.h"
#include "net/room/SGameMsgHeader.h"
#include "net/room/SocketLog.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kLocalPsid = 5;
constexpr int32_t kRemote = 9;
constexpr int32_t kOtherRemote = 12;
// The remote players' session ids, which are not their net ids.
constexpr int32_t kRemotePsid = 21;
constexpr int32_t kOtherRemotePsid = 22;
constexpr int32_t kAIPlayer = 30;
constexpr int32_t kAIDrivenBy = 40;

void PutLE(Bytes* out, uint64_t value, int width) {
  for (int i = 0; i < width; ++i) out->push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// One server frame: length of id and body, id, body.
Bytes ServerFrame(uint16_t id, const Bytes& body) {
  Bytes frame;
  PutLE(&frame, body.size() + 2, 4);
  PutLE(&frame, id, 2);
  frame.insert(frame.end(), body.begin(), body.end());
  return frame;
}

// The relay frames a client queued: id, PSID or filter where the frame has
// one, and the relayed data.
struct SRelay {
  uint16_t id = 0;
  uint32_t address = 0;
  Bytes data;
};

uint32_t GetLE(const Bytes& in, size_t at, int width) {
  uint32_t value = 0;
  for (int i = 0; i < width; ++i) value |= static_cast<uint32_t>(in[at + i]) << (8 * i);
  return value;
}

// The room logic with the rules in the given state; the session is the
// real client's.
class CRulesRoom : public CNetRoomManager {
 public:
  int32_t GetRulesState() override { return m_nRulesState; }
  int32_t m_nRulesState = -1;
};

class GameMessageSendTest : public PlayerOnDepot {
 protected:
  void SetUp() override {
    PlayerOnDepot::SetUp();
    ASSERT_EQ(Build(3.0f, 3.0f), 0) << m_log;
    g_GameNeighbours.room = &m_room;
    // The replies read below would be logged to "Socket.log".
    m_nSocketLogLevel = GetSocketLogLevel();
    m_room.SetSocketLogLevel(0);
    Quietly([] { SetLocalPSID(kLocalPsid); });
    SetProxyServerClient(&m_client);
    ASSERT_NE(Remote(kRemote, 5.0f, kRemotePsid), nullptr) << m_log;
    ASSERT_NE(Remote(kOtherRemote, 7.0f, kOtherRemotePsid), nullptr) << m_log;
    // A bot driven by another device, under a net id of its own.
    SPlayerInit bot = PersonAt(9.0f, 3.0f);
    bot.m_nUid = 300;
    bot.m_nSessionId = kAIDrivenBy;
    auto player = std::make_unique<CActorPlayer>();
    int32_t built = -1;
    m_log = Quietly([&] { built = player->Build(&bot); });
    ASSERT_EQ(built, 0) << m_log;
    ASSERT_NE(m_players.AddAIPlayer(kAIPlayer, std::move(player)), nullptr);
  }
  void TearDown() override {
    SetProxyServerClient(nullptr);
    m_players.Release();
    Quietly([] { SetLocalPSID(0xFFFFFFFFu); });
    SetSocketLogLevel(m_nSocketLogLevel);
    PlayerOnDepot::TearDown();
  }

  CNetActorPlayer* Remote(int32_t netId, float x, int32_t session) {
    SPlayerInit init = PersonAt(x, 3.0f);
    init.m_nUid = 100 + netId;
    init.m_nSessionId = session;
    CNetActorPlayer* made = nullptr;
    m_log = Quietly([&] { made = m_players.CreateRemotePlayer(netId, init); });
    return made;
  }

  void Receive(const Bytes& frame) { FeedSessionClient(m_client, frame); }
  // The login reply for the PSID, then (when asked) the creation reply: the
  // client is logged in, and then in a session.
  void EnterSession(bool inSession = true) {
    Bytes login;
    PutLE(&login, kLocalPsid, 4);
    PutLE(&login, 0, 1);
    Receive(ServerFrame(201, login));
    if (inSession) {
      Bytes created;
      PutLE(&created, 0, 1);
      PutLE(&created, 0, 4);
      PutLE(&created, 1, 1);
      PutLE(&created, 77, 4);
      PutLE(&created, 2, 1);
      Receive(ServerFrame(203, created));
    }
    Quietly([&] { m_client.Update(0.0f); });
    ASSERT_TRUE(m_client.IsLoggedIn());
    ASSERT_EQ(m_client.IsInSession(), inSession);
  }

  // Every relay frame queued since the last call.
  std::vector<SRelay> Sent() {
    const Bytes bytes = TakeSessionClientSent(m_client);
    std::vector<SRelay> relays;
    for (size_t at = 0; at + 6 <= bytes.size();) {
      const uint32_t length = GetLE(bytes, at, 4);
      if (length < 2 || at + 4 + length > bytes.size()) {
        ADD_FAILURE() << "cut frame at " << at;
        break;
      }
      SRelay relay;
      relay.id = static_cast<uint16_t>(GetLE(bytes, at + 4, 2));
      const size_t body = at + 6;
      at += 4 + length;
      if (relay.id == CNetConnect::kHeartBeatId) continue;
      const size_t count = relay.id == 113 ? body : body + 4;
      if (relay.id != 113) relay.address = GetLE(bytes, body, 4);
      const uint32_t n = GetLE(bytes, count, 2);
      EXPECT_EQ(count + 2 + n, at) << "frame " << relay.id;
      relay.data.assign(bytes.begin() + static_cast<long>(count + 2), bytes.begin() + static_cast<long>(count + 2 + n));
      relays.push_back(relay);
    }
    return relays;
  }

  // Read back as the receiving device reads it.
  static SGameMsgHeader HeaderOf(const Bytes& data) {
    uint8_t storage[SGameMsgHeader::kSize];
    CCacheBuffer ring(sizeof storage, storage);
    ring.Write(data.data(), static_cast<uint32_t>(std::min(data.size(), sizeof storage)));
    CSerializer in;
    in.BeginRead(&ring, false);
    SGameMsgHeader header;
    header.Serialize(in);
    in.EndRead(false);
    EXPECT_FALSE(in.IsFailed());
    return header;
  }

  CPlayerManager m_players;
  CRulesRoom m_room;
  CSessionClient m_client;
  int m_nSocketLogLevel = 1;
};

// A damage request from the player of net id 5 to net id 9: the header
// names both net ids and the id, the game's body follows, and the frame
// goes to 9's PSID (21).
TEST_F(GameMessageSendTest, APlayersMessageToOnePlayerLeavesAsARelayToItsPsid) {
  EnterSession();
  CActorPlayer sender;
  sender.SetCRID(5);
  CActorPlayer::SetLocalPlayer(&sender);
  SDamagePara record;
  record.m_fDamage = 12.0f;
  const int handed = SendPlayerDamageRequest(record, kRemote);
  CActorPlayer::SetLocalPlayer(m_player.get());
  EXPECT_EQ(handed, 1);
  const std::vector<SRelay> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 112);
  EXPECT_EQ(sent[0].address, static_cast<uint32_t>(kRemotePsid));
  Bytes expected = {0x05, 0x00, 0x00, 0x00, 0xC9, 0x00, 0x09, 0x00, 0x00, 0x00};
  const Bytes body = WriteDamageRequestBody(record, nullptr);
  expected.insert(expected.end(), body.begin(), body.end());
  EXPECT_EQ(sent[0].data, expected);
}

// Room-flag messages name sender -1 and a PSID (or -1); a player's message
// to all goes through the battle's filter.
TEST_F(GameMessageSendTest, RoomFlagAndBroadcastMessagesPickTheirRelay) {
  EnterSession();
  const Bytes body = {0x01};
  const struct {
    uint16_t id;
    int32_t target;
    bool room;
    uint16_t relay;
    uint32_t address;
    int32_t sender;
  } cases[] = {
      {402, 9, true, 112, 9, -1},
      {404, -1, true, 113, 0, -1},
      {kMsgSyncWeaponAction, -1, false, 114, 16, m_player->GetObjectId()},
      {kMsgSyncHostDropItemInit, -1, false, 114, 16, m_player->GetObjectId()},
  };
  for (const auto& c : cases) {
    SendTSMIMessage(c.id, body.data(), 1, c.target, c.room);
    const std::vector<SRelay> sent = Sent();
    ASSERT_EQ(sent.size(), 1u) << c.id;
    EXPECT_EQ(sent[0].id, c.relay) << c.id;
    EXPECT_EQ(sent[0].address, c.address) << c.id;
    const SGameMsgHeader header = HeaderOf(sent[0].data);
    EXPECT_EQ(header.m_nSenderId, c.sender) << c.id;
    EXPECT_EQ(header.m_uMessageId, c.id);
    EXPECT_EQ(header.m_nTargetId, c.target) << c.id;
    EXPECT_EQ(sent[0].data.size(), SGameMsgHeader::kSize + 1) << c.id;
  }
}

// The game's own room messages take the room flag on their way through
// the room logic: the level change and the load order.
TEST_F(GameMessageSendTest, TheGamesRoomMessagesGoWithTheRoomFlag) {
  EnterSession();
  m_room.m_nRulesState = 1;
  ASSERT_EQ(m_player->SendRoomLevel(7), 1);
  m_room.SendLoadLevelToAll();
  const std::vector<SRelay> sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  const uint16_t ids[] = {408, 406};
  for (size_t i = 0; i < sent.size(); ++i) {
    EXPECT_EQ(sent[i].id, 113);
    const SGameMsgHeader header = HeaderOf(sent[i].data);
    EXPECT_EQ(header.m_nSenderId, -1);
    EXPECT_EQ(header.m_uMessageId, ids[i]);
    EXPECT_EQ(header.m_nTargetId, -1);
  }
  EXPECT_EQ(sent[0].data.size(), SGameMsgHeader::kSize + 12);
  // The load order has no body.
  EXPECT_EQ(sent[1].data.size(), SGameMsgHeader::kSize);
}

// Player messages wait for the fight: the rules' state decides for ids
// below 100; the host's, the requests' and the room's go in any state.
TEST_F(GameMessageSendTest, TheRulesStateHoldsBackOnlyPlayerMessages) {
  EnterSession();
  const Bytes body = {0x01};
  const struct {
    int32_t rules;
    uint16_t id;
    bool sent;
  } cases[] = {
      {-1, 1, true},  {0, 1, false}, {1, 1, false},  {2, 1, true},   {3, 1, true},  {4, 1, true},
      {5, 1, false},  {5, 99, false}, {1, 100, true}, {5, 201, true}, {0, 505, true},
  };
  for (const auto& c : cases) {
    m_room.m_nRulesState = c.rules;
    EXPECT_EQ(CanSendGameMsg(false, c.id), c.sent) << c.rules << " " << c.id;
    SendTSMIMessage(c.id, body.data(), 1, -1, false);
    EXPECT_EQ(Sent().size(), c.sent ? 1u : 0u) << c.rules << " " << c.id;
  }
}

// Outside a session only room-flag messages leave; without a client or to
// a target nobody knows, nothing does.
TEST_F(GameMessageSendTest, NothingButRoomMessagesLeavesOutsideASessionAndNothingToNobody) {
  const Bytes body = {0x01};
  EnterSession(false);
  SendTSMIMessage(kMsgRequireHostPickupItem, body.data(), 1, -1, false);
  EXPECT_TRUE(Sent().empty());
  // The client refuses relays outside a session itself: the gate's answer
  // is read directly.
  EXPECT_TRUE(CanSendGameMsg(true, 1));
  EXPECT_FALSE(CanSendGameMsg(false, 301));

  EnterSession();
  SendTSMIMessage(kMsgSyncWeaponAction, body.data(), 1, 77, false);
  SendTSMIMessage(kMsgRequirePlayerDamage, body.data(), 1, 78, false);
  EXPECT_TRUE(Sent().empty());
  m_room.m_nRulesState = 0;
  SendTSMIMessage(406, body.data(), 1, -1, true);
  EXPECT_EQ(Sent().size(), 1u);

  SetProxyServerClient(nullptr);
  m_room.m_nRulesState = -1;
  SendTSMIMessage(406, body.data(), 1, -1, true);
  SendTSMIMessage(kMsgSyncWeaponAction, body.data(), 1, -1, false);
  SetProxyServerClient(&m_client);
  EXPECT_TRUE(Sent().empty());
}

// Without a local player nobody speaks for this device; room messages go.
TEST_F(GameMessageSendTest, WithoutALocalPlayerOnlyRoomMessagesLeave) {
  EnterSession();
  CActorPlayer::SetLocalPlayer(nullptr);
  const Bytes body = {0x01};
  SendTSMIMessage(kMsgSyncWeaponAction, body.data(), 1, -1, false);
  SendTSMIMessage(404, body.data(), 1, -1, true);
  const std::vector<SRelay> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 113);
  EXPECT_EQ(GetPlayerIdByPSID(kLocalPsid), -1);
}

// A body the relay's count cannot carry is dropped whole, never cut.
TEST_F(GameMessageSendTest, AMessageLongerThanARelayFrameIsDropped) {
  EnterSession();
  const Bytes fits(CSessionClient::kMaxRelayData - SGameMsgHeader::kSize, 0x5A);
  const Bytes over(fits.size() + 1, 0x5A);
  std::string log = Quietly([&] { SendTSMIMessage(1, over.data(), static_cast<uint32_t>(over.size()), -1, false); });
  EXPECT_TRUE(Sent().empty());
  EXPECT_NE(log.find("longer than a relay frame carries"), std::string::npos) << log;
  SendTSMIMessage(1, fits.data(), static_cast<uint32_t>(fits.size()), -1, false);
  const std::vector<SRelay> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].data.size(), CSessionClient::kMaxRelayData);
}

// Net id and PSID: the local player has this device's PSID, remote
// players the session driving them; bots are found by net id but never by
// a PSID.
TEST_F(GameMessageSendTest, NetIdsAndPsidsMapOnlyHumanPlayers) {
  const int32_t local = m_player->GetObjectId();
  EXPECT_EQ(GetPlayerPSID(local), static_cast<int32_t>(kLocalPsid));
  EXPECT_EQ(GetPlayerPSID(kRemote), kRemotePsid);
  EXPECT_EQ(GetPlayerPSID(kAIPlayer), kAIDrivenBy);
  EXPECT_EQ(GetPlayerPSID(1234), -1);
  EXPECT_EQ(GetPlayerIdByPSID(kLocalPsid), local);
  EXPECT_EQ(GetPlayerIdByPSID(kOtherRemotePsid), kOtherRemote);
  // A net id is no PSID.
  EXPECT_EQ(GetPlayerIdByPSID(kOtherRemote), -1);
  EXPECT_EQ(GetPlayerIdByPSID(kAIDrivenBy), -1);
  EXPECT_EQ(m_room.GetPlayerIdByPSID(kAIDrivenBy), -1);
  EXPECT_EQ(GetPlayerIdByPSID(1234), -1);
  m_players.Release();
  EXPECT_EQ(GetPlayerPSID(kRemote), -1);
}

// The send log names the message while the debug output is on, but never
// the frequent state messages.
TEST_F(GameMessageSendTest, SendsAreLoggedByNameOnlyInDebugModeAndNeverForStateMessages) {
  EnterSession();
  CRecordingConsole console;
  IDebugConsole::Install(&console);
  const Bytes body = {0x01};
  SendTSMIMessage(kMsgRequirePlayerDamage, body.data(), 1, kRemote, false);
  ActiveGameSystem()->SetDebugMode(1);
  SendTSMIMessage(kMsgRequirePlayerDamage, body.data(), 1, kRemote, false);
  SendTSMIMessage(7, body.data(), 1, -1, false);
  SendTSMIMessage(kMsgSyncWeaponAction, body.data(), 1, -1, false);
  ActiveGameSystem()->SetDebugMode(0);
  IDebugConsole::Install(nullptr);
  EXPECT_EQ(Sent().size(), 4u);
  ASSERT_EQ(console.m_Lines.size(), 2u);
  EXPECT_EQ(console.m_Lines[0], "(本地psid=5)向客户端psid(21)发送消息：TSMI_REQUIRE_PLAYER_DAMAGE\n");
  EXPECT_EQ(console.m_Lines[1], "(本地psid=5)向所有其他客户端发送消息：TSMI_PLAYER_SYNC_WEAPON_ACTION\n");
}

// The room logic answers for the client in the slot.
TEST_F(GameMessageSendTest, TheRoomLogicAnswersForTheClientInTheSlot) {
  EXPECT_TRUE(m_room.HasClient());
  EXPECT_FALSE(m_room.IsClientConnected());
  EXPECT_FALSE(m_room.IsConnectionLost());
  EXPECT_FALSE(m_room.IsSessionLoggedIn());
  m_room.UpdateClient(0.0f);
  EnterSession(false);
  EXPECT_FALSE(m_room.IsSessionLoggedIn());
  EnterSession();
  EXPECT_TRUE(m_room.IsSessionLoggedIn());
  Quietly([&] { m_client.OnSocketError(104); });
  EXPECT_TRUE(m_room.IsConnectionLost());
  SetProxyServerClient(nullptr);
  EXPECT_FALSE(m_room.HasClient());
  EXPECT_FALSE(m_room.IsSessionLoggedIn());
  int32_t received = -1;
  int32_t sent = -1;
  m_room.GetClientByteCounts(&received, &sent);
  EXPECT_EQ(received, 0);
  EXPECT_EQ(sent, 0);
  SetProxyServerClient(&m_client);
}

TEST(GameMessageNamesTest, NamesAreTheLogsOwnAndUnnamedIdsAreUndefined) {
  const struct {
    uint16_t id;
    const char* name;
  } cases[] = {
      {1, "TSMI_PLAYER_SYNC_WEAPON_ACTION"},
      {9, "TSMI_PLAYER_SYNC_BULID_PICKED_WEAPON"},
      {15, "undefine description"},
      {112, "TSMI_CLIENT_HOST_SYNC_SELECT_VIP_PlAYER"},
      {113, "undefine description"},
      {205, "TSMI_REQUIRE_PLAYER_BE_AIMED"},
      {301, "TSMI_REQUIRE_HOST_PICK_UP_ITEM"},
      {408, "TSMI_ROOM_SYNC_PLAYER_ATTRIB_LVL"},
      {508, "TSMI_AI_SYNC_SUICIDE"},
      {0, "undefine description"},
      {0xFFFF, "undefine description"},
  };
  for (const auto& c : cases) EXPECT_STREQ(GetGameMessageName(c.id), c.name) << c.id;
}

}  // namespace
