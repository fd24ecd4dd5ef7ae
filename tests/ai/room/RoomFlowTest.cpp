// The room flow on a device in a room: the room manager with the game's room
// client in the process's slot, put in a session by the server's login and
// creation replies written into its receive ring; what it sends is read
// back from its send ring as the room server gets it. Countdowns run on a
// manual clock with timers of 0.5 s. The room screens' timers are recorded
// at the UI bridge.
#include "ai/room/CRoomFlow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Actor/support/LivingTestObjects.h"
#include "GameSystem/player/PlayerOnDepot.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/player/CPlayerManager.h"
#include "GameSystem/src/player/remote/CNetActorPlayer.h"
#include "GameSystem/src/player/remote/messages/SyncMsgBodies.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/system/GameNeighbourDoubles.h"
#include "ai/room/CNetRoomManager.h"
#include "ai/rules/CCompetitionRulesBase.h"
#include "ai/rules/CompetitionTypes.h"
#include "net/CCacheBuffer.h"
#include "net/CSerializer.h"
#include "net/room/CProxyServerClient.h"
#include "net/room/ProxyServerClientSlot.h"
#include "net/room/SGameMsgHeader.h"
#include "net/room/SocketLog.h"
#include "net/room/gamemessages/RoomMessageBodies.h"
#include "net/room/gamemessages/SSyncPlayerRoomAttribMsg.h"
#include "net/room/gamemessages/SSyncPlayerRoomAttribLvlMsg.h"
#include "net/room/gamemessages/SSyncRoomChangeTeamColorMsg.h"
#include "net/room/gamemessages/SSyncRoomLoadLevelFinishMsg.h"
#include "net/room/gamemessages/SSyncRoomPlayersWithMasterEnterGameMsg.h"
#include "net/room/gamemessages/SSyncRoomSettingMsg.h"
#include "net/room/records/RoomValueSets.h"
#include "net/room/records/SRoomInfo.h"
#include "net_room/SessionRings.h"
#include "support/Quietly.h"
#include "support/RoomGoldenFrames.h"

// Named around the file's own helpers: they stay apart in a unity batch.
namespace room_flow_test {
namespace {

using Bytes = std::vector<uint8_t>;

// The local device's PSID, in the tests that make another player the room's owner as well.
// kStranger gets no room record, so it stands for an unknown player.
constexpr uint32_t kOwner = 5;
constexpr uint32_t kGuest = 8;
constexpr uint32_t kOther = 11;
constexpr uint32_t kStranger = 99;

// The room screens' timers as "start N" and "state N".
class CTimerUI : public CRecordingUI {
 public:
  // The base is constructed before m_Ignored, so it gets the address of a list that does not exist
  // yet; nothing may be recorded until construction is over.
  CTimerUI() : CRecordingUI(&m_Ignored) {}
  void NotifyRoomStartTimer(int seconds) override { m_Timers.push_back("start " + std::to_string(seconds)); }
  void NotifyRoomPlayerStateTimer(int seconds) override { m_Timers.push_back("state " + std::to_string(seconds)); }
  // Swapping empties the store, so each expectation sees only the timers shown since the previous
  // Take.
  std::vector<std::string> Take() {
    std::vector<std::string> timers;
    timers.swap(m_Timers);
    return timers;
  }

 private:
  CallList m_Ignored;
  std::vector<std::string> m_Timers;
};

// A relayed game message as the room server gets it: the relay's frame id
// (112 to one, 113 to all), the PSID for 112, the header and the body.
struct SRelay {
  uint16_t relay = 0;
  // Stays 0 for a relay to all (113), which carries no PSID.
  uint32_t psid = 0;
  SGameMsgHeader header;
  Bytes body;
};

// Lowest byte first: the bytes 0x70 0x00 read with width 2 give 112. There is no bounds check, so
// the caller makes sure that at + width lies within the buffer; a width above 4 does not fit the
// result.
uint32_t GetLE(const Bytes& in, size_t at, int width) {
  uint32_t value = 0;
  for (int i = 0; i < width; ++i) value |= static_cast<uint32_t>(in[at + i]) << (8 * i);
  return value;
}

// The uid is offset by 1000 so that a uid can't be mistaken for a PSID: PSID 8 gets uid 1008 and
// the nickname "P8".
SPlayerRoomAttrib RoomPlayer(uint32_t psid, int32_t team, int32_t state) {
  SPlayerRoomAttrib record;
  record.m_nPSID = static_cast<int32_t>(psid);
  record.SetUid(1000 + psid);
  record.SetUserTitle("Corporal");
  record.SetNickname(("P" + std::to_string(psid)).c_str());
  record.m_eTeam = team;
  record.m_eStateInRoom = state;
  return record;
}

// A failed write is recorded as a test failure but does not stop the test, since a function that
// returns a value can't use a fatal assertion.
Bytes Body(SSyncMsgBase& message) {
  Bytes body;
  EXPECT_TRUE(WriteRoomMessage(message, &body));
  return body;
}

// This device (PSID 5) in a deathmatch room of level 3 that is preparing,
// with its session client in the slot and the room manager installed.
class CRoomOnClient {
 public:
  CRoomOnClient() {
    m_nSocketLogLevel = GetSocketLogLevel();
    SetSocketLogLevel(0);
    g_FormulaConstants.f_RoomGuestEnterRoomReadyTimer = 0.5f;
    g_FormulaConstants.f_RoomMasterBeginGameTimer = 0.5f;
    g_FormulaConstants.f_RoomGuestEnterGameTimer = 0.5f;
    g_FormulaConstants.n_TeamAutoBalanceDelta = 2;
    // The local PSID is set before the login reply arrives and before the manager makes the local
    // player's record, because both refer to it.
    Quietly([] { SetLocalPSID(kOwner); });
    SetProxyServerClient(&m_client);
    FeedSessionClient(m_client, room_golden::LoginReply(kOwner, 0));
    FeedSessionClient(m_client, room_golden::CreateReply(0, 0, 77, kTeamColorRed));
    // Both replies are already in the ring, so this single step of zero seconds handles the login
    // and then the creation; that order puts the client in a session.
    Quietly([&] { m_client.Update(0.0f); });
    // Done after the client's update, so the fields below hold whatever the creation reply left in
    // the shared room info.
    g_RoomInfo.Reset();
    g_RoomInfo.m_nOwner = static_cast<int32_t>(kOwner);
    g_RoomInfo.m_eStatus = kRoomStatusPrepare;
    g_RoomInfo.m_nLevelId = 3;
    g_RoomInfo.m_eCompetitionMode = 100;
    g_GameNeighbours.ui = &m_ui;
    m_pManager = std::make_unique<CNetRoomManager>();
    // Asking for the local record creates it. Tests can then use Local(), which dereferences the
    // result.
    Quietly([&] { m_pManager->GetLocalRoomPlayer(); });
    // Drops what login, creation and the manager's start queued, so the first Sent() of a test
    // holds only that test's traffic.
    TakeSessionClientSent(m_client);
  }
  ~CRoomOnClient() {
    // The manager goes first, while the UI, the room info and the client's slot it works with are
    // still in place.
    m_pManager.reset();
    g_GameNeighbours.ui = nullptr;
    g_RoomInfo.Reset();
    // The slot holds a plain pointer to m_client, which is destroyed right after this body, so it
    // is emptied here.
    SetProxyServerClient(nullptr);
    Quietly([] { SetLocalPSID(0xFFFFFFFFu); });
    SetSocketLogLevel(m_nSocketLogLevel);
    // Puts back every constant at once, including those a test changed itself, so no shortened
    // timer reaches later tests.
    g_FormulaConstants = SFormulaConstants();
  }

  // The constructor can't use fatal assertions, so whoever builds this object has to check here
  // that both replies were accepted.
  bool InSession() const { return m_client.IsLoggedIn() && m_client.IsInSession(); }
  CNetRoomManager& Manager() { return *m_pManager; }
  SPlayerRoomAttrib& Local() { return *m_pManager->GetLocalRoomPlayer(); }
  int32_t StateOf(uint32_t psid) { return m_pManager->FindRoomPlayerByPSID(psid)->m_eStateInRoom; }
  // Adding a PSID that already has a record replaces that record; tests use this to change a
  // player's state or team.
  void Add(uint32_t psid, int32_t team, int32_t state) {
    Quietly([&] { m_pManager->SetRoomPlayer(RoomPlayer(psid, team, state)); });
  }

  // The relays queued since the last call; other frames are skipped.
  std::vector<SRelay> Sent() {
    // A frame is a 4-byte length, a 2-byte id and the data. The length counts the id and the data
    // but not itself: a length of 10 makes a frame of 14 bytes, of which 8 are data.
    const Bytes bytes = TakeSessionClientSent(m_client);
    std::vector<SRelay> relays;
    for (size_t at = 0; at + 6 <= bytes.size();) {
      const uint32_t length = GetLE(bytes, at, 4);
      // A length below 2 can't hold the id, and one past the end would read outside the buffer.
      // Without a valid length the next frame can't be found either, so the walk ends with a
      // failure.
      if (length < 2 || at + 4 + length > bytes.size()) {
        ADD_FAILURE() << "cut frame at " << at;
        break;
      }
      const auto id = static_cast<uint16_t>(GetLE(bytes, at + 4, 2));
      const size_t end = at + 4 + length;
      size_t data = at + 6;
      // Moved on before the id is tested, so a skipped frame still advances the loop.
      at = end;
      if (id != 112 && id != 113) continue;
      SRelay relay;
      relay.relay = id;
      if (id == 112) {
        relay.psid = GetLE(bytes, data, 4);
        data += 4;
      }
      // Two bytes stand between the relay's own fields and the game header; they are stepped over
      // without being checked.
      data += 2;
      // The buffer is exactly one header long, so the serializer is given the header's bytes and
      // none of the body.
      uint8_t storage[SGameMsgHeader::kSize];
      CCacheBuffer ring(sizeof storage, storage);
      ring.Write(&bytes[data], SGameMsgHeader::kSize);
      CSerializer in;
      in.BeginRead(&ring, false);
      relay.header.Serialize(in);
      in.EndRead(false);
      // The body is all that is left up to the frame's end, so it may be empty, as for a message
      // that has no fields.
      relay.body.assign(bytes.begin() + static_cast<long>(data + SGameMsgHeader::kSize),
                        bytes.begin() + static_cast<long>(end));
      relays.push_back(relay);
    }
    return relays;
  }

  // Runs the room message through the manager, quietly.
  int Receive(uint16_t id, const Bytes& body) {
    // Starts at -1, so that a 0 or 1 in a test is known to come from the manager. An empty body is
    // passed with size 0 and possibly a null pointer.
    int handled = -1;
    Quietly([&] { handled = m_pManager->OnRoomMessage(id, body.data(), static_cast<uint32_t>(body.size())); });
    return handled;
  }

  CTimerUI m_ui;

 private:
  CProxyServerClient m_client;
  std::unique_ptr<CNetRoomManager> m_pManager;
  int m_nSocketLogLevel = 1;
};

class RoomFlowTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running against a client that has no room.
  void SetUp() override { ASSERT_TRUE(m_room.InSession()); }

  // The manager's step, logs kept.
  std::string Update(float dt) {
    // Runs one step of dt seconds by hand; no real time passes, so countdown values in the tests
    // can be worked out exactly.
    return Quietly([&] { m_room.Manager().UpdateCountdown(dt); });
  }
  std::string StartCountdown() {
    return Quietly([&] { m_room.Manager().StartBeginGameCountdown(); });
  }

  CRoomOnClient m_room;
};

TEST_F(RoomFlowTest, AnOwnerAloneInADeathmatchRoomCannotBeginAndItsStartTimerStops) {
  // A running countdown is set first, so that the -2 below shows the call switching it off rather
  // than finding it off.
  m_room.Manager().SetCountdown(3.0f);
  // Starts as the opposite of the expected answer, so a call that sets nothing is noticed.
  bool can = true;
  Quietly([&] { can = m_room.Manager().CanBeginGame(); });
  EXPECT_FALSE(can);
  StartCountdown();
  // -2 is the countdown's off value, and "start -1" is how the screen is told to drop its timer.
  EXPECT_FLOAT_EQ(m_room.Manager().GetCountdown(), -2.0f);
  EXPECT_EQ(m_room.m_ui.Take(), std::vector<std::string>({"start -1"}));
  // A guest that is only preparing changes nothing.
  m_room.Add(kGuest, kTeamColorBlue, kInRoomPrepare);
  StartCountdown();
  EXPECT_FLOAT_EQ(m_room.Manager().GetCountdown(), -2.0f);
  // The owner turns Ready only along with a countdown, so a refused start leaves it in Prepare.
  EXPECT_EQ(m_room.Local().m_eStateInRoom, kInRoomPrepare);
}

// The owner turns Ready once a guest is, counts down 0.5 s, then begins the
// game: the Ready players (itself included) go to all as 403.
TEST_F(RoomFlowTest, TheOwnerBeginsTheGameHalfASecondAfterAGuestTurnedReady) {
  // One Ready and one preparing guest: the first is enough to begin, and the second must be
  // missing from the list that is sent.
  m_room.Add(kGuest, kTeamColorBlue, kInRoomReady);
  m_room.Add(kOther, kTeamColorBlue, kInRoomPrepare);
  StartCountdown();
  EXPECT_EQ(m_room.Local().m_eStateInRoom, kInRoomReady);
  EXPECT_FLOAT_EQ(m_room.Manager().GetCountdown(), 0.5f);
  // Clears what the change to Ready queued, so that later checks see only the start of the game.
  m_room.Sent();

  // A running countdown is not restarted.
  Update(0.2f);
  StartCountdown();
  // 0.5 - 0.2 leaves 0.3; a restart would have put it back to 0.5.
  EXPECT_NEAR(m_room.Manager().GetCountdown(), 0.3f, 1e-5f);
  // 0.3 - 0.25 leaves 0.05, so the game has not begun yet.
  Update(0.25f);
  // One entry from each step: 0.3 and 0.05 both truncate to 0. Starting the countdown shows
  // nothing by itself.
  EXPECT_EQ(m_room.m_ui.Take(), std::vector<std::string>({"start 0", "start 0"}));
  EXPECT_TRUE(m_room.Sent().empty());

  // Takes the remaining 0.05 below zero, which is what sends the message.
  Update(0.1f);
  const std::vector<SRelay> sent = m_room.Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].relay, 113);
  EXPECT_EQ(sent[0].header.m_nSenderId, -1);
  EXPECT_EQ(sent[0].header.m_uMessageId, 403);
  EXPECT_EQ(sent[0].header.m_nTargetId, -1);
  SSyncRoomPlayersWithMasterEnterGameMsg entering;
  ASSERT_TRUE(ReadSyncMsgBody(entering, sent[0].body.data(), static_cast<uint32_t>(sent[0].body.size())));
  // kOther is left out because it is still preparing; the owner is in because the countdown's
  // start turned it Ready.
  EXPECT_EQ(entering.m_Players, std::vector<uint32_t>({kOwner, kGuest}));
  // The sender keeps the same list it sent, since it has to cross players off as they finish
  // loading.
  EXPECT_EQ(m_room.Manager().GetPlayersEnteringWithMaster(), entering.m_Players);
}

TEST_F(RoomFlowTest, TheStartCountdownStopsAsSoonAsTheGameCannotBegin) {
  m_room.Add(kGuest, kTeamColorBlue, kInRoomReady);
  StartCountdown();
  ASSERT_FLOAT_EQ(m_room.Manager().GetCountdown(), 0.5f);
  m_room.m_ui.Take();
  // Replaces the guest's record, so no Ready player is left while the countdown still has 0.5 s to
  // run.
  m_room.Add(kGuest, kTeamColorBlue, kInRoomPrepare);
  StartCountdown();
  EXPECT_FLOAT_EQ(m_room.Manager().GetCountdown(), -2.0f);
  EXPECT_EQ(m_room.m_ui.Take(), std::vector<std::string>({"start -1"}));
  // Only the owner of a preparing room, in a room at all, starts it.
  m_room.Add(kGuest, kTeamColorBlue, kInRoomReady);
  // The guest is Ready again, so the two refusals below each have one cause: first the room's
  // status, then, with the status restored, the owner.
  g_RoomInfo.m_eStatus = kRoomStatusGaming;
  StartCountdown();
  g_RoomInfo.m_eStatus = kRoomStatusPrepare;
  g_RoomInfo.m_nOwner = static_cast<int32_t>(kGuest);
  StartCountdown();
  EXPECT_FLOAT_EQ(m_room.Manager().GetCountdown(), -2.0f);
  // These refusals come before the screen is reached: not even a "start -1" is shown, unlike when
  // the owner can't begin.
  EXPECT_TRUE(m_room.m_ui.Take().empty());
}

TEST_F(RoomFlowTest, TeamModesNeedAReadyPlayerOfTheHostileTeam) {
  const struct {
    int32_t mode;
    int32_t guestTeam;
    int32_t guestState;
    // Whether this device owns the room; otherwise the guest does.
    bool owner;
    bool can;
    // A part of the log that must appear. Null means the line about the player's state in the room
    // must not be logged at all, because the answer came without looking at the teams.
    const char* log;
  } cases[] = {
      {101, kTeamColorRed, kInRoomReady, true, false, "小于 1"},
      {101, kTeamColorBlue, kInRoomPrepare, true, false, "小于 1"},
      {101, kTeamColorBlue, kInRoomReady, true, true, "满足条件"},
      {105, kTeamColorBlue, kInRoomReady, true, true, "满足条件"},
      {108, kTeamColorBlue, kInRoomReady, true, true, "满足条件"},
      {108, kTeamColorNeutral, kInRoomReady, true, false, "小于 1"},
      {100, kTeamColorRed, kInRoomReady, true, true, nullptr},
      {3, kTeamColorBlue, kInRoomReady, true, false, nullptr},
      {101, kTeamColorBlue, kInRoomReady, false, false, nullptr},
  };
  // The local player is Red in each row, so a Blue guest is hostile. A Neutral guest does not
  // count as hostile in mode 108, while in mode 100 even a Red guest is enough.
  m_room.Local().m_eTeam = kTeamColorRed;
  for (const auto& c : cases) {
    g_RoomInfo.m_eCompetitionMode = c.mode;
    g_RoomInfo.m_nOwner = static_cast<int32_t>(c.owner ? kOwner : kGuest);
    // Replaces the guest's record from the previous row, so the rows don't depend on each other.
    m_room.Add(kGuest, c.guestTeam, c.guestState);
    // Preset to the wrong answer, so the row passes only if the manager really answers.
    bool can = !c.can;
    const std::string log = Quietly([&] { can = m_room.Manager().CanBeginGame(); });
    EXPECT_EQ(can, c.can) << c.mode << " " << c.guestTeam;
    if (c.log != nullptr) {
      EXPECT_NE(log.find(c.log), std::string::npos) << c.mode << " " << c.guestTeam << ": " << log;
    } else {
      EXPECT_EQ(log.find("进入房间游戏中状态"), std::string::npos) << c.mode << ": " << log;
    }
  }
}

// What the room screens show each frame, by role, room status and state;
// the seconds are the countdown a hair over, truncated.
TEST_F(RoomFlowTest, TheScreensTimersShowTheCountdownsWholeSeconds) {
  const struct {
    const char* name;
    bool owner;
    int32_t status;
    int32_t state;
    // 14.99995 shows as 15 because the small amount added before truncation carries it over. -0.5
    // still shows 0 for the owner, while -1.5 counts as switched off and shows nothing.
    float countdown;
    int32_t level;
    // An empty list means no call to the screen at all, which differs from -1, a call that takes
    // the timer away.
    std::vector<std::string> shown;
    // Differs from the state before in two rows: a guest in a running game, and a guest whose time
    // has run out. 0.0005 already counts as run out, although it is above zero.
    int32_t stateAfter;
  } cases[] = {
      {"guest ready timer", false, kRoomStatusPrepare, kInRoomPrepare, 14.5f, 3, {"state 14"}, kInRoomPrepare},
      {"a hair under 15", false, kRoomStatusPrepare, kInRoomPrepare, 14.99995f, 3, {"state 15"}, kInRoomPrepare},
      {"guest already ready", false, kRoomStatusPrepare, kInRoomReady, 4.0f, 3, {"state -1"}, kInRoomReady},
      {"owner start timer", true, kRoomStatusPrepare, kInRoomReady, 7.2f, 3, {"start 7"}, kInRoomReady},
      {"owner past zero", true, kRoomStatusPrepare, kInRoomReady, -0.5f, 3, {"start 0"}, kInRoomReady},
      {"owner not ready", true, kRoomStatusPrepare, kInRoomPrepare, 3.0f, 3, {"start -1"}, kInRoomPrepare},
      {"guest of a game turns ready", false, kRoomStatusGaming, kInRoomPrepare, 2.5f, 3, {"state 2"}, kInRoomReady},
      {"owner of a game", true, kRoomStatusGaming, kInRoomReady, 2.5f, 3, {}, kInRoomReady},
      {"countdown off", false, kRoomStatusPrepare, kInRoomPrepare, -1.5f, 3, {}, kInRoomPrepare},
      {"no level", false, kRoomStatusPrepare, kInRoomPrepare, 5.0f, -1, {}, kInRoomPrepare},
      {"loading", false, kRoomStatusPrepare, kInRoomLoading, 5.0f, 3, {}, kInRoomLoading},
      // Run out: the guest turns Ready by itself and its timer goes.
      {"guest expires", false, kRoomStatusPrepare, kInRoomPrepare, 0.0005f, 3, {"state -1"}, kInRoomReady},
  };
  for (const auto& c : cases) {
    g_RoomInfo.m_nOwner = static_cast<int32_t>(c.owner ? kOwner : kGuest);
    g_RoomInfo.m_eStatus = c.status;
    g_RoomInfo.m_nLevelId = c.level;
    Quietly([&] { m_room.Manager().SetLocalPlayerState(c.state); });
    // Set after the state, so that the value the step sees is the row's own.
    m_room.Manager().SetCountdown(c.countdown);
    // Drops any timer shown while the row was being set up.
    m_room.m_ui.Take();
    // A step of zero seconds leaves the countdown as the row gives it, so the seconds shown come
    // straight from that value.
    Update(0.0f);
    EXPECT_EQ(m_room.m_ui.Take(), c.shown) << c.name;
    EXPECT_EQ(m_room.Local().m_eStateInRoom, c.stateAfter) << c.name;
  }
}

TEST_F(RoomFlowTest, AutoReadyModeArmsTheGuestsTimersAndOffStopsThem) {
  // Makes this device a guest; the owner needs no room record for that.
  g_RoomInfo.m_nOwner = static_cast<int32_t>(kGuest);
  Quietly([&] { m_room.Manager().SetAutoReadyMode(true); });
  EXPECT_TRUE(m_room.Manager().GetAutoReadyMode());
  EXPECT_EQ(m_room.Local().m_eStateInRoom, kInRoomPrepare);
  // In a preparing room the guest stays in Prepare and gets time to turn Ready.
  EXPECT_FLOAT_EQ(m_room.Manager().GetCountdown(), 0.5f);
  g_RoomInfo.m_eStatus = kRoomStatusGaming;
  // Made different from the other timers, which are all 0.5, to show that a running game uses this
  // one.
  g_FormulaConstants.f_RoomGuestEnterGameTimer = 0.75f;
  Quietly([&] { m_room.Manager().SetAutoReadyMode(true); });
  // In a running game the guest is Ready at once, and the countdown is the time until it enters.
  EXPECT_EQ(m_room.Local().m_eStateInRoom, kInRoomReady);
  EXPECT_FLOAT_EQ(m_room.Manager().GetCountdown(), 0.75f);
  g_RoomInfo.m_eStatus = kRoomStatusPrepare;
  Quietly([&] { m_room.Manager().SetAutoReadyMode(false); });
  EXPECT_FALSE(m_room.Manager().GetAutoReadyMode());
  // Switching the mode off also undoes the Ready state from the step before, besides stopping the
  // countdown.
  EXPECT_EQ(m_room.Local().m_eStateInRoom, kInRoomPrepare);
  EXPECT_FLOAT_EQ(m_room.Manager().GetCountdown(), -2.0f);
}

TEST_F(RoomFlowTest, TheLastPlayerInShrinksTheListAndAnEmptyListOnlyLogs) {
  SSyncRoomPlayersWithMasterEnterGameMsg entering;
  entering.m_Players = {kOwner, kGuest, kOther};
  // A received list replaces the one kept here, without this device having sent it.
  ASSERT_EQ(m_room.Receive(403, Body(entering)), 1);
  EXPECT_EQ(m_room.Manager().GetPlayersEnteringWithMaster(), entering.m_Players);
  // Not the host here: the list only shrinks, unknown PSIDs change nothing.
  Quietly([&] { m_room.Manager().SetHostPSID(static_cast<int32_t>(kGuest)); });
  ASSERT_FALSE(m_room.Manager().IsHost());
  SSyncRoomLoadLevelFinishMsg finished;
  // The list goes from {5, 8, 11} to {5, 11}, stays so for 99, and ends as {11}. Each message
  // counts as handled, even the one that removes nobody.
  for (uint32_t psid : {kGuest, kStranger, kOwner}) {
    finished.m_nPSID = static_cast<int32_t>(psid);
    EXPECT_EQ(m_room.Receive(404, Body(finished)), 1);
  }
  EXPECT_EQ(m_room.Manager().GetPlayersEnteringWithMaster(), std::vector<uint32_t>({kOther}));
  // Called directly for the last one; it takes a player off the list just as the 404 messages do.
  Quietly([&] { m_room.Manager().OnPlayerLoadLevelFinish(kOther); });
  EXPECT_TRUE(m_room.Manager().GetPlayersEnteringWithMaster().empty());
  // With nobody left to wait for, a further finish is logged and otherwise ignored.
  const std::string log = Quietly([&] { m_room.Manager().OnPlayerLoadLevelFinish(kOther); });
  EXPECT_NE(log.find("当前与房主一起进入房间的角色列表为0了"), std::string::npos) << log;
  // An empty 403 empties the list.
  ASSERT_EQ(m_room.Receive(403, Body(entering)), 1);
  // A 403 without a body is accepted and means no players, so it is not refused like a cut
  // message. The list was filled again just before, so there is something to clear.
  EXPECT_EQ(m_room.Receive(403, {}), 1);
  EXPECT_TRUE(m_room.Manager().GetPlayersEnteringWithMaster().empty());
}

TEST_F(RoomFlowTest, TeamColoursMoveKnownPlayersWithANotice) {
  m_room.Add(kGuest, kTeamColorRed, kInRoomPrepare);
  m_room.Add(kOther, kTeamColorBlue, kInRoomPrepare);
  SSyncRoomChangeTeamColorMsg colors;
  // Four entries but two moves: the stranger has no record and 9 is no team to move to. A bad
  // entry is passed over without stopping the ones after it, so kOther still turns Red.
  colors.m_Colors = {{kGuest, kTeamColorBlue}, {kStranger, kTeamColorRed}, {kOther, 9}, {kOther, kTeamColorRed}};
  const size_t before = m_room.Manager().GetBattleNotices().size();
  EXPECT_EQ(m_room.Receive(405, Body(colors)), 1);
  EXPECT_EQ(m_room.Manager().FindRoomPlayerByPSID(kGuest)->m_eTeam, kTeamColorBlue);
  EXPECT_EQ(m_room.Manager().FindRoomPlayerByPSID(kOther)->m_eTeam, kTeamColorRed);
  EXPECT_EQ(m_room.Manager().FindRoomPlayerByPSID(kStranger), nullptr);
  // One notice for each move that took place, none for the two entries passed over.
  EXPECT_EQ(m_room.Manager().GetBattleNotices().size(), before + 2);
  // A cut list is refused whole.
  Bytes cut = Body(colors);
  cut.pop_back();
  EXPECT_EQ(m_room.Receive(405, cut), 0);
  EXPECT_EQ(m_room.Manager().FindRoomPlayerByPSID(kOther)->m_eTeam, kTeamColorRed);
}

// 402: the sender's record is kept and this device answers with its own
// (407) to the sender's PSID. Records naming this device are ignored.
TEST_F(RoomFlowTest, APlayersRecordIsKeptAndAnsweredWithTheLocalOne) {
  SSyncPlayerRoomAttribMsg request;
  request.m_Attrib = RoomPlayer(kGuest, kTeamColorBlue, kInRoomReady);
  EXPECT_EQ(m_room.Receive(402, Body(request)), 1);
  ASSERT_NE(m_room.Manager().FindRoomPlayerByPSID(kGuest), nullptr);
  EXPECT_STREQ(m_room.Manager().FindRoomPlayerByPSID(kGuest)->GetNickname(), "P8");
  std::vector<SRelay> sent = m_room.Sent();
  // A single relay to one player: the answer goes to the sender alone and not to the whole room.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].relay, 112);
  EXPECT_EQ(sent[0].psid, kGuest);
  EXPECT_EQ(sent[0].header.m_uMessageId, 407);
  EXPECT_EQ(sent[0].header.m_nTargetId, static_cast<int32_t>(kGuest));
  SSyncPlayerRoomAttribMsg answer;
  ASSERT_TRUE(ReadSyncMsgBody(answer, sent[0].body.data(), static_cast<uint32_t>(sent[0].body.size())));
  // The answer carries this device's own record, so after one exchange both sides know each other.
  EXPECT_EQ(answer.m_Attrib.m_nPSID, static_cast<int32_t>(kOwner));

  // 407 is kept without an answer.
  request.m_Attrib = RoomPlayer(kOther, kTeamColorRed, kInRoomPrepare);
  // The result is 0 although the record is kept, so 0 does not mean refused here. If a 407 were
  // answered with another, two devices would keep answering each other.
  EXPECT_EQ(m_room.Receive(407, Body(request)), 0);
  EXPECT_TRUE(m_room.Manager().HasRoomPlayer(kOther));
  EXPECT_TRUE(m_room.Sent().empty());

  // Records naming this device change nothing and answer nothing.
  m_room.Local().SetNickname("Me");
  request.m_Attrib = RoomPlayer(kOwner, kTeamColorBlue, kInRoomGaming);
  for (uint16_t id : {402, 407}) {
    EXPECT_EQ(m_room.Receive(id, Body(request)), 0) << id;
    EXPECT_STREQ(m_room.Local().GetNickname(), "Me") << id;
    EXPECT_EQ(m_room.Local().m_eStateInRoom, kInRoomPrepare) << id;
  }
  EXPECT_TRUE(m_room.Sent().empty());
  // A cut record is refused.
  Bytes cut = Body(request);
  // Half a record can't be read in full, so it is neither kept nor answered.
  cut.resize(cut.size() / 2);
  EXPECT_EQ(m_room.Receive(402, cut), 0);
  EXPECT_TRUE(m_room.Sent().empty());
}

TEST_F(RoomFlowTest, RoomSettingsFromAPeerAreRefusedOnOwnerAndGuest) {
  SSyncRoomSettingMsg settings;
  settings.m_RoomInfo.SetName("Taken");
  settings.m_RoomInfo.m_nLevelId = 9;
  for (uint32_t owner : {kOwner, kGuest}) {
    // The fixture's owner is this device; the second pass makes it a guest, as the two cases log
    // differently.
    g_RoomInfo.m_nOwner = static_cast<int32_t>(owner);
    g_RoomInfo.SetName("Mine");
    EXPECT_EQ(m_room.Receive(401, Body(settings)), 0) << owner;
    EXPECT_STREQ(g_RoomInfo.m_szName, "Mine") << owner;
    EXPECT_EQ(g_RoomInfo.m_nLevelId, 3) << owner;
  }
  // The loop left kGuest as owner, so this is the guest's log. The call passes no body: the
  // message is refused for its id, whatever it contains.
  std::string log = Quietly([&] { m_room.Manager().OnRoomMessage(401, nullptr, 0); });
  EXPECT_NE(log.find("refused"), std::string::npos) << log;
  g_RoomInfo.m_nOwner = static_cast<int32_t>(kOwner);
  log = Quietly([&] { m_room.Manager().OnRoomMessage(401, nullptr, 0); });
  EXPECT_NE(log.find("错误：房主收到了一个房间设置修改信息 msgID=401"), std::string::npos) << log;
  // Ids outside the room's own are not this handler's.
  EXPECT_EQ(m_room.Receive(400, {}), 0);
  // 400 and 409 lie just outside the range 401 to 408 that the manager handles.
  EXPECT_EQ(m_room.Receive(409, {}), 0);
}

TEST_F(RoomFlowTest, ALevelChangeOfTheLocalOrAnUnknownPlayerChangesNothing) {
  m_room.Add(kGuest, kTeamColorBlue, kInRoomGaming);
  // A known level to compare with, since the message below would set 30.
  m_room.Local().m_nLevel = 4;
  SSyncPlayerRoomAttribLvlMsg level;
  level.m_nLevel = 30;
  // No fighter has this net id, so for the guest only the level in its room record can change.
  level.m_nNetId = 1234;
  for (uint32_t psid : {kOwner, kStranger}) {
    level.m_nPSID = static_cast<int32_t>(psid);
    // The local player's own level is not taken from a peer, and an unknown PSID does not get a
    // record made for it.
    EXPECT_EQ(m_room.Receive(408, Body(level)), 0) << psid;
  }
  EXPECT_EQ(m_room.Local().m_nLevel, 4);
  EXPECT_EQ(m_room.Manager().FindRoomPlayerByPSID(kStranger), nullptr);
  level.m_nPSID = static_cast<int32_t>(kGuest);
  EXPECT_EQ(m_room.Receive(408, Body(level)), 1);
  EXPECT_EQ(m_room.Manager().FindRoomPlayerByPSID(kGuest)->m_nLevel, 30);
  Bytes cut = Body(level);
  cut.pop_back();
  EXPECT_EQ(m_room.Receive(408, cut), 0);
}

TEST_F(RoomFlowTest, TheLoadOrderIsTakenByAReadyGuestOnly) {
  // The level loads through the game flow, which needs a player record:
  // here only the answer and the unchanged state are seen.
  EXPECT_EQ(m_room.Receive(406, {}), 1);
  // The load order has no fields, so even one byte of body makes it malformed.
  EXPECT_EQ(m_room.Receive(406, {0}), 0) << "no body";
  EXPECT_EQ(m_room.Local().m_eStateInRoom, kInRoomPrepare);
}

// A battle is loaded on the host: once the last player entering with the
// owner has loaded the level, the host's rules count down.
using RoomFlowRulesTest = LivingTest;

TEST_F(RoomFlowRulesTest, TheLastPlayerInMovesTheHostsRulesToCountDown) {
  // The game state is created before the room, because the rules made further down belong to a
  // running game.
  Quietly([&] { ASSERT_EQ(m_system->CreateGameState(), 1); });
  CRoomOnClient room;
  ASSERT_TRUE(room.InSession());
  int32_t made = -1;
  Quietly([&] { made = room.Manager().CreateCompetitionRulesOfMode(kModeDM); });
  ASSERT_EQ(made, 0);
  CCompetitionRulesBase* rules = room.Manager().GetCompetitionRules();
  ASSERT_NE(rules, nullptr);
  // Only the host moves the rules on; for other players the same messages just shorten the list.
  ASSERT_TRUE(room.Manager().IsHost());
  const int32_t before = rules->GetState();
  // Makes sure the rules are not counting down already, or the last check would prove nothing.
  ASSERT_NE(before, kCompetitionCountDown);
  SSyncRoomPlayersWithMasterEnterGameMsg entering;
  entering.m_Players = {kOwner, kGuest};
  ASSERT_EQ(room.Receive(403, Body(entering)), 1);
  // The owner is done but the guest is not, so the list is {8} and the rules have to wait.
  Quietly([&] { room.Manager().OnPlayerLoadLevelFinish(kOwner); });
  EXPECT_EQ(rules->GetState(), before);
  SSyncRoomLoadLevelFinishMsg finished;
  finished.m_nPSID = static_cast<int32_t>(kGuest);
  // Empties the list, and that is what starts the rules' countdown.
  EXPECT_EQ(room.Receive(404, Body(finished)), 1);
  EXPECT_EQ(rules->GetState(), kCompetitionCountDown);
  EXPECT_TRUE(room.Manager().GetPlayersEnteringWithMaster().empty());
}

// The host's balance between rounds: fighters on the depot map, the local
// player and remote players, with their ranking positions.
class RoomFlowBalanceTest : public PlayerOnDepot {
 protected:
  void SetUp() override {
    PlayerOnDepot::SetUp();
    // Built after the base fixture and taken down before it, so the room's settings are laid over
    // the fixture's.
    m_pRoom = std::make_unique<CRoomOnClient>();
    ASSERT_TRUE(m_pRoom->InSession());
    m_battle.m_Record.m_nTeam = kTeamColorRed;
    ASSERT_EQ(Build(3.0f, 3.0f), 0) << m_log;
    m_player->SetTeam(kTeamColorRed);
    // Second place: high enough for the local player to stay on its team when others are moved.
    m_player->GetStatistics().m_nPlacing = 2;
    // The default flags include team balance; a test switches it off by clearing them.
    g_RoomInfo.m_uFlags = kRoomFlagsDefault;
  }
  void TearDown() override {
    // The remote fighters go first, while the room and the game they belong to still exist.
    m_players.Release();
    m_pRoom.reset();
    PlayerOnDepot::TearDown();
  }

  // A remote fighter of the session on the team, at the ranking position,
  // with its room record.
  void Fighter(int32_t netId, uint32_t session, int32_t team, int32_t placing) {
    // Spreads the fighters out by net id: 9 stands at x = 9 and 10 at x = 5. Net ids five apart
    // share a place.
    SPlayerInit init = PersonAt(5.0f + static_cast<float>(netId % 5), 3.0f);
    init.m_nUid = 100 + netId;
    // The session id equals the PSID of the room record added below; this ties the fighter to that
    // record.
    init.m_nSessionId = static_cast<int32_t>(session);
    CNetActorPlayer* made = nullptr;
    m_log = Quietly([&] { made = m_players.CreateRemotePlayer(netId, init); });
    // A failure here leaves only this helper, and the test goes on without the fighter.
    ASSERT_NE(made, nullptr) << m_log;
    made->SetTeam(team);
    made->GetStatistics().m_nPlacing = placing;
    // The record gets the same team as the fighter, so that both agree before the balance runs.
    m_pRoom->Add(session, team, kInRoomGaming);
  }

  std::vector<std::pair<uint32_t, int32_t>> Balance() {
    Quietly([&] { m_pRoom->Manager().AutoBalanceTeams(); });
    std::vector<std::pair<uint32_t, int32_t>> moved;
    // Joins the entries of all messages in sending order, so a test can compare order as well as
    // content. An empty result means nothing was sent.
    for (const SRelay& relay : m_pRoom->Sent()) {
      EXPECT_EQ(relay.header.m_uMessageId, 405);
      EXPECT_EQ(relay.relay, 113);
      SSyncRoomChangeTeamColorMsg colors;
      EXPECT_TRUE(ReadSyncMsgBody(colors, relay.body.data(), static_cast<uint32_t>(relay.body.size())));
      moved.insert(moved.end(), colors.m_Colors.begin(), colors.m_Colors.end());
    }
    return moved;
  }

  CPlayerManager m_players;
  std::unique_ptr<CRoomOnClient> m_pRoom;
};

// Red 5 (the local player and four remote ones), Blue 1, tolerated 2: the
// two Red players with the largest positions move to Blue; the unranked
// stay.
TEST_F(RoomFlowBalanceTest, RedFiveBlueOneMovesTheTwoLowestRankedRedPlayers) {
  // The local player's fighter is Red already; its room record has to say the same.
  m_pRoom->Local().m_eTeam = kTeamColorRed;
  Fighter(9, 21, kTeamColorRed, 6);
  Fighter(10, 22, kTeamColorRed, 0);
  Fighter(11, 23, kTeamColorRed, 4);
  Fighter(12, 24, kTeamColorRed, 1);
  Fighter(13, 25, kTeamColorBlue, 3);
  const std::vector<std::pair<uint32_t, int32_t>> moved = Balance();
  // The difference is 5 - 1 = 4, above the tolerated 2. Moving two makes it 3 to 3. Position 6
  // goes before position 4; position 0 is unranked and is passed over.
  EXPECT_EQ(moved, (std::vector<std::pair<uint32_t, int32_t>>{{21, kTeamColorBlue}, {23, kTeamColorBlue}}));
  EXPECT_EQ(m_pRoom->Manager().FindRoomPlayerByPSID(21)->m_eTeam, kTeamColorBlue);
  EXPECT_EQ(m_pRoom->Manager().FindRoomPlayerByPSID(23)->m_eTeam, kTeamColorBlue);
  EXPECT_EQ(m_pRoom->Manager().FindRoomPlayerByPSID(22)->m_eTeam, kTeamColorRed);
  // The local player, 22 and 24 remain.
  EXPECT_EQ(m_pRoom->Manager().CountTeamPlayers(kTeamColorRed), 3);
}

TEST_F(RoomFlowBalanceTest, NothingMovesWithinTheToleratedDifferenceOffTheFlagOrOnAGuest) {
  m_pRoom->Local().m_eTeam = kTeamColorRed;
  Fighter(9, 21, kTeamColorRed, 6);
  Fighter(10, 22, kTeamColorRed, 5);
  Fighter(11, 23, kTeamColorRed, 4);
  Fighter(12, 24, kTeamColorBlue, 1);
  Fighter(13, 25, kTeamColorBlue, 3);
  // The difference of 2 equals the tolerated one, and only a larger one is balanced.
  EXPECT_TRUE(Balance().empty()) << "Red 4, Blue 2";
  // Red 5 against Blue 2 is a difference of 3, so from here on only the flag or the host's role
  // can hold the balance back.
  Fighter(14, 26, kTeamColorRed, 7);
  g_RoomInfo.m_uFlags = 0;
  EXPECT_TRUE(Balance().empty()) << "no balance flag";
  g_RoomInfo.m_uFlags = kRoomFlagsDefault;
  // Gives the host's role to another PSID while the flag is on again, so the role is the only
  // reason left.
  Quietly([&] { m_pRoom->Manager().SetHostPSID(static_cast<int32_t>(kGuest)); });
  const std::string log = Quietly([&] { m_pRoom->Manager().AutoBalanceTeams(); });
  EXPECT_NE(log.find("I'm not master host"), std::string::npos) << log;
  EXPECT_TRUE(m_pRoom->Sent().empty());
  // The local player and four remote ones: none of the three attempts moved anybody.
  EXPECT_EQ(m_pRoom->Manager().CountTeamPlayers(kTeamColorRed), 5);
}

// 408 of a player of the battle: its record's level and a notice with its
// names.
TEST_F(RoomFlowBalanceTest, ALevelRiseOfAPlayerInTheBattleIsNoticed) {
  Fighter(9, 21, kTeamColorRed, 1);
  SSyncPlayerRoomAttribLvlMsg level;
  level.m_nPSID = 21;
  level.m_nLevel = 12;
  // Matches the net id of the fighter made above, which is where the notice gets its player from.
  level.m_nNetId = 9;
  const size_t before = m_pRoom->Manager().GetBattleNotices().size();
  EXPECT_EQ(m_pRoom->Receive(408, Body(level)), 1);
  EXPECT_EQ(m_pRoom->Manager().FindRoomPlayerByPSID(21)->m_nLevel, 12);
  EXPECT_EQ(m_pRoom->Manager().GetBattleNotices().size(), before + 1);
  // No fighter under the net id: the level only.
  level.m_nNetId = 77;
  level.m_nLevel = 13;
  EXPECT_EQ(m_pRoom->Receive(408, Body(level)), 1);
  EXPECT_EQ(m_pRoom->Manager().FindRoomPlayerByPSID(21)->m_nLevel, 13);
  // Still one more than at the start: the second message stored level 13 but added no notice.
  EXPECT_EQ(m_pRoom->Manager().GetBattleNotices().size(), before + 1);
}

}  // namespace
}  // namespace room_flow_test
