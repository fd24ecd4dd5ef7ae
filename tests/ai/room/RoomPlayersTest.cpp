// The room and host manager's room side with a real session client: the
// client is logged in and put in a room by the server's replies written
// into its receive ring, and what it queued for the server is read from its
// send ring.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/system/GameSystemFixture.h"
#include "GameSystem/src/player/IPlayerBattle.h"
#include "ai/room/CNetRoomManager.h"
#include "ai/rules/CompetitionTypes.h"
#include "net/room/CSessionClient.h"
#include "net/room/NetRoomManagerSlot.h"
#include "net/room/ProxyServerClientSlot.h"
#include "net/room/SocketLog.h"
#include "net/room/records/RoomValueSets.h"
#include "net/room/records/SRoomInfo.h"
#include "net_room/SessionRings.h"
#include "support/RoomGoldenFrames.h"

namespace {

using room_golden::Bytes;

constexpr uint32_t kLocalPsid = 5;

// The state and the seat keep the record's defaults; tests that need others set them afterwards.
SPlayerRoomAttrib Record(uint32_t psid, uint64_t uid, int32_t team, const char* nickname = "") {
  SPlayerRoomAttrib record;
  record.m_nPSID = static_cast<int32_t>(psid);
  record.SetUid(uid);
  record.m_eTeam = team;
  record.SetNickname(nickname);
  return record;
}

class RoomPlayersTest : public GameSystemTest {
 protected:
  void SetUp() override {
    GameSystemTest::SetUp();
    m_nSocketLogLevel = GetSocketLogLevel();
    SetSocketLogLevel(0);
    // Comes before any record is made, since the manager tells the local record from the others by
    // this PSID.
    Quietly([] { SetLocalPSID(kLocalPsid); });
    g_RoomInfo.Reset();
    InstallAll();
    // Set after InstallAll, so that the manager under test holds this place whatever InstallAll
    // puts there.
    g_GameNeighbours.room = &m_manager;
  }
  void TearDown() override {
    // The slot may point to m_client, which is destroyed with the fixture after this, so it is
    // emptied here.
    SetProxyServerClient(nullptr);
    g_RoomInfo.Reset();
    Quietly([] { SetLocalPSID(0xFFFFFFFFu); });
    SetSocketLogLevel(m_nSocketLogLevel);
    GameSystemTest::TearDown();
  }

  // Logged in as the local PSID; then, when asked, in a room.
  void Connect(bool inRoom) {
    // The client is put in the slot before the replies are handled. Connect can be called again in
    // the same test, first without and then with a room. Its assertions leave only this function,
    // so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    SetProxyServerClient(&m_client);
    FeedSessionClient(m_client, room_golden::LoginReply(kLocalPsid, 0));
    if (inRoom) FeedSessionClient(m_client, room_golden::CreateReply(0, 0, 77, 2));
    Quietly([&] { m_client.Update(0.0f); });
    ASSERT_TRUE(m_client.IsLoggedIn());
    ASSERT_EQ(m_client.IsInSession(), inRoom);
    // Drops what logging in queued, so the next Sent() starts from an empty ring.
    TakeSessionClientSent(m_client);
  }
  Bytes Sent() {
    // The raw bytes of all queued frames one after another, so a comparison covers their order and
    // number too.
    Bytes sent;
    Quietly([&] { sent = TakeSessionClientSent(m_client); });
    return sent;
  }

  // Built with the fixture, before SetUp runs, and takes its place in the manager slot at that
  // moment.
  CNetRoomManager m_manager;
  CSessionClient m_client;
  int m_nSocketLogLevel = 0;
};

TEST_F(RoomPlayersTest, InstallsItselfInTheSlotWhileItLives) {
  EXPECT_EQ(GetNetRoomManager(), &m_manager);
  {
    CNetRoomManager other;
    EXPECT_EQ(GetNetRoomManager(), &other);
    // Gives the slot back while the other manager is still alive, so its destructor finds a
    // different manager there and must leave it alone.
    SetNetRoomManager(&m_manager);
  }
  EXPECT_EQ(GetNetRoomManager(), &m_manager) << "a manager leaves only its own place";
}

TEST_F(RoomPlayersTest, ResetsOnceUntilTheNextReset) {
  SKillNotice kill;
  kill.m_fDisplayTime = 5.0f;
  m_manager.PushKillNotice(kill);
  // 0 means that the reset was done, 1 that it had been done already.
  EXPECT_EQ(m_manager.ResetOnce(), 0);
  EXPECT_TRUE(m_manager.GetKillNotices().empty());
  m_manager.PushKillNotice(kill);
  EXPECT_EQ(m_manager.ResetOnce(), 1);
  EXPECT_EQ(m_manager.GetKillNotices().size(), 1u) << "the second call does nothing";
  // A full reset makes the next ResetOnce work again, even though one has run before.
  m_manager.Reset();
  EXPECT_EQ(m_manager.ResetOnce(), 0);
  EXPECT_EQ(m_manager.ResetOnce(), 1);
}

TEST_F(RoomPlayersTest, ResetsKeepWhatTheirMomentNeeds) {
  struct SCase {
    const char* name;
    void (CNetRoomManager::*reset)();
    // 1 means that only the local player's record is left, 3 that all room players are.
    size_t roomPlayers;
    // True where the countdown must end at its off value of -2.
    bool countdownStopped;
  };
  const SCase cases[] = {
      {"Reset", &CNetRoomManager::Reset, 1u, true},
      {"ResetAfterBattle", &CNetRoomManager::ResetAfterBattle, 3u, false},
      {"ClearBattleState", &CNetRoomManager::ClearBattleState, 3u, true},
      {"ResetRoomPlayers", &CNetRoomManager::ResetRoomPlayers, 1u, false},
  };
  // The manager is filled again for each row, so a row does not depend on what the previous reset
  // left.
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    m_manager.SetRoomPlayer(Record(kLocalPsid, 50, kTeamColorBlue, "Me"));
    m_manager.SetRoomPlayer(Record(6, 60, kTeamColorRed));
    m_manager.SetRoomPlayer(Record(7, 70, kTeamColorBlue));
    m_manager.SetAIRoomPlayer(Record(900, 90, kTeamColorRed));
    m_manager.AddBattleNotice(1, "n");
    // Comes before SetCountdown, because switching auto-ready off also stops the countdown and
    // would wipe out the 7 seconds.
    m_manager.SetAutoReadyMode(false);
    m_manager.SetCountdown(7.0f);
    (m_manager.*c.reset)();
    EXPECT_EQ(m_manager.GetRoomPlayers().size(), c.roomPlayers);
    // The local player's record outlives all four resets with its nickname, even where the other
    // players go.
    ASSERT_NE(m_manager.FindRoomPlayerByPSID(kLocalPsid), nullptr);
    EXPECT_STREQ(m_manager.FindRoomPlayerByPSID(kLocalPsid)->GetNickname(), "Me");
    // AI players and notices belong to the battle, so emptying only the room leaves them alone.
    const bool battleKept = c.reset == &CNetRoomManager::ResetRoomPlayers;
    EXPECT_EQ(m_manager.GetAIRoomPlayers().empty(), !battleKept);
    EXPECT_EQ(m_manager.GetBattleNotices().empty(), !battleKept);
    // Auto-ready back on may arm the room's next countdown.
    EXPECT_EQ(m_manager.GetCountdown() == -2.0f, c.countdownStopped);
    // Only the reset after a battle turns auto-ready on again, ready for the next round in the
    // same room.
    EXPECT_EQ(m_manager.GetAutoReadyMode(), c.reset == &CNetRoomManager::ResetAfterBattle);
  }
}

TEST_F(RoomPlayersTest, RemovingTheLocalPlayerEmptiesTheRoom) {
  m_manager.SetRoomPlayer(Record(kLocalPsid, 50, kTeamColorBlue));
  m_manager.SetRoomPlayer(Record(6, 60, kTeamColorRed));
  m_manager.SetRoomPlayer(Record(7, 70, kTeamColorBlue));
  m_manager.SetAIRoomPlayer(Record(900, 90, kTeamColorRed));
  // Removing another player takes that one record and no other.
  m_manager.RemoveRoomPlayer(6);
  EXPECT_FALSE(m_manager.HasRoomPlayer(6));
  EXPECT_TRUE(m_manager.HasRoomPlayer(7));
  EXPECT_TRUE(m_manager.HasRoomPlayer(kLocalPsid));
  // Without the local player there is no room here any more, so player 7 goes as well.
  m_manager.RemoveRoomPlayer(kLocalPsid);
  EXPECT_TRUE(m_manager.GetRoomPlayers().empty());
  // The lookup also searches the AI records, which is how this one is still found.
  EXPECT_NE(m_manager.FindRoomPlayerByPSID(900), nullptr) << "AI records are the battle's";
  EXPECT_FALSE(CallsStartingWith("ui NotifyRoomUpdate").empty());
}

TEST_F(RoomPlayersTest, TheLocalUidDoesNotReplaceTheLocalRecord) {
  struct SCase {
    uint32_t psid;
    uint64_t uid;
    const char* nickname;  // of the record under psid afterwards
  };
  // The record is kept only when both the PSID and the placeholder uid are the local ones. A real
  // uid under the local PSID replaces it, and so does the placeholder uid under PSID 6.
  const SCase cases[] = {
      {kLocalPsid, CNetRoomManager::kLocalUid, "Me"},
      {kLocalPsid, 51, "New"},
      {6, CNetRoomManager::kLocalUid, "New"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.psid) + " " + std::to_string(c.uid));
    // Both records start as "Me" in each pass, so "New" can only come from the third call.
    m_manager.SetRoomPlayer(Record(kLocalPsid, 50, kTeamColorBlue, "Me"));
    m_manager.SetRoomPlayer(Record(6, 60, kTeamColorRed, "Me"));
    m_manager.SetRoomPlayer(Record(c.psid, c.uid, kTeamColorRed, "New"));
    ASSERT_NE(m_manager.FindRoomPlayerByPSID(c.psid), nullptr);
    EXPECT_STREQ(m_manager.FindRoomPlayerByPSID(c.psid)->GetNickname(), c.nickname);
  }
}

TEST_F(RoomPlayersTest, LookupsSearchRoomPlayersBeforeAIOnesAndCountOnlyRoomPlayers) {
  m_manager.SetRoomPlayer(Record(kLocalPsid, 50, kTeamColorBlue, "Me"));
  m_manager.SetRoomPlayer(Record(6, 60, kTeamColorRed, "Red"));
  m_manager.SetRoomPlayer(Record(7, 70, kTeamColorBlue, "Blue"));
  // Has the same uid as "Red", so a lookup by 60 shows which list is searched first.
  m_manager.SetAIRoomPlayer(Record(900, 60, kTeamColorRed, "AI twin"));
  m_manager.SetAIRoomPlayer(Record(901, 91, kTeamColorBlue, "AI"));
  const struct {
    int32_t team;
    int count;
  } counts[] = {{4, 3}, {kTeamColorRed, 1}, {kTeamColorBlue, 2}, {kTeamColorEvil, 0}};
  // Team 4 counts all three room players whatever their team. Red is 1 although an AI player is
  // Red too.
  for (const auto& c : counts) EXPECT_EQ(m_manager.CountTeamPlayers(c.team), c.count) << c.team;

  const struct {
    uint64_t uid;
    const char* nickname;  // null: none
  } uids[] = {{60, "Red"}, {91, "AI"}, {CNetRoomManager::kLocalUid, "Me"}, {12345, nullptr}};
  for (const auto& c : uids) {
    const SPlayerRoomAttrib* found = m_manager.FindRoomPlayerByUid(c.uid);
    if (c.nickname == nullptr) {
      EXPECT_EQ(found, nullptr) << c.uid;
    } else {
      ASSERT_NE(found, nullptr) << c.uid;
      EXPECT_STREQ(found->GetNickname(), c.nickname);
    }
  }
  EXPECT_STREQ(m_manager.FindRoomPlayerByPSID(901)->GetNickname(), "AI");
  EXPECT_EQ(m_manager.FindRoomPlayerByPSID(902), nullptr);
}

TEST_F(RoomPlayersTest, TheLocalRecordIsMadeFromTheLoggedInPlayer) {
  // Nobody is logged in yet, so the record is made from the PSID alone, which also serves as its
  // uid.
  SPlayerRoomAttrib* guest = m_manager.GetLocalRoomPlayer();
  ASSERT_NE(guest, nullptr);
  EXPECT_EQ(guest->m_nPSID, static_cast<int32_t>(kLocalPsid));
  EXPECT_EQ(guest->GetUid(), kLocalPsid);
  EXPECT_EQ(guest->m_eStateInRoom, kInRoomPrepare);

  // An existing record would be returned as it is, so it is removed to have a new one made from
  // the user's data.
  m_manager.RemoveRoomPlayer(kLocalPsid);
  // Real-time play: the user's records are the online ones.
  m_system->SetGameMode(301);
  CWebSaveSystem* store = m_system->GetWebSaveSystem();
  ASSERT_NE(store, nullptr);
  store->AddPlayerData(777, true);
  SWebSavePlayerData* mine = store->GetMyOnlinePlayerDataPtr();
  ASSERT_NE(mine, nullptr);
  mine->m_Role.SetNickname("Ada");
  mine->m_Role.SetUserTitle("Captain");
  mine->m_Role.SetAvatarUrl("https://zorvo.example/ada.png");
  const SPlayerRoomAttrib* own = m_manager.GetLocalRoomPlayer();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->GetUid(), 777u);
  EXPECT_STREQ(own->GetNickname(), "Ada");
  EXPECT_STREQ(own->GetUserTitle(), "Captain");
  EXPECT_STREQ(own->GetAvatarUrl(), "https://zorvo.example/ada.png");
  EXPECT_EQ(own->m_nLevel, mine->m_Role.GetLevel());
  // The new record takes the old one's place; it is not added as a second local player.
  EXPECT_EQ(m_manager.GetRoomPlayers().size(), 1u);
  // Logs the user out of the store, so that its data does not outlast this test.
  store->LogOut();
}

TEST_F(RoomPlayersTest, WithoutARoomSessionThisDeviceIsTheHost) {
  m_manager.SetHostPSID(99);
  // The plain flag follows the host's PSID, while IsHost also asks whether there is a room session
  // at all. Without one, PSID 99 is ignored.
  EXPECT_FALSE(m_manager.GetHostFlag());
  EXPECT_TRUE(m_manager.IsHost()) << "no client";
  ASSERT_NO_FATAL_FAILURE(Connect(false));
  EXPECT_TRUE(m_manager.IsHost()) << "logged in, in no room";
  // With a room session the host's PSID decides, and 99 is someone else.
  ASSERT_NO_FATAL_FAILURE(Connect(true));
  EXPECT_FALSE(m_manager.IsHost());
  EXPECT_EQ(m_manager.GetHostPSID(), 99);
  m_manager.SetHostPSID(static_cast<int32_t>(kLocalPsid));
  EXPECT_TRUE(m_manager.IsHost());
}

TEST_F(RoomPlayersTest, ANewHostStillInTheRoomGoesBackToPrepare) {
  struct SCase {
    int32_t state;
    int32_t stateAfter;
    // The frames expected in this order: first the player's own state (115), then the room's
    // status (111). A player who is already preparing sends only the second, and one in a game
    // sends nothing.
    Bytes sent;
  };
  const SCase cases[] = {
      {kInRoomReady, kInRoomPrepare,
       [] {
         Bytes sent = room_golden::Frame(115, {kInRoomPrepare});
         const Bytes status = room_golden::Frame(111, {kRoomStatusPrepare, 0});
         sent.insert(sent.end(), status.begin(), status.end());
         return sent;
       }()},
      {kInRoomPrepare, kInRoomPrepare, room_golden::Frame(111, {kRoomStatusPrepare, 0})},
      {kInRoomGaming, kInRoomGaming, {}},
  };
  ASSERT_NO_FATAL_FAILURE(Connect(true));
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.state);
    // Gives the role away first, so that SetHost(true) is a real change in each pass.
    m_manager.SetHostPSID(99);
    // Not the status a new host sets, so the change to Prepare can be seen.
    g_RoomInfo.m_eStatus = kRoomStatusWaiting;
    SPlayerRoomAttrib local = Record(kLocalPsid, 50, kTeamColorBlue);
    local.m_eStateInRoom = c.state;
    m_manager.SetRoomPlayer(local);
    Sent();
    m_manager.SetHost(true);
    EXPECT_TRUE(m_manager.IsHost());
    EXPECT_EQ(m_manager.GetLocalRoomPlayer()->m_eStateInRoom, c.stateAfter);
    // An empty list marks the player still in a game; becoming host leaves the room's status alone
    // then.
    EXPECT_EQ(g_RoomInfo.m_eStatus, c.sent.empty() ? kRoomStatusWaiting : kRoomStatusPrepare);
    EXPECT_EQ(Sent(), c.sent);
  }
}

TEST_F(RoomPlayersTest, TheLocalStateIsSentOnlyWhenItChanges) {
  ASSERT_NO_FATAL_FAILURE(Connect(true));
  m_manager.SetRoomPlayer(Record(kLocalPsid, 50, kTeamColorBlue));
  Sent();
  m_manager.SetLocalPlayerState(kInRoomReady);
  EXPECT_EQ(Sent(), room_golden::Frame(115, {kInRoomReady}));
  m_manager.SetLocalPlayerState(kInRoomReady);
  // 6 is not accepted as a state: nothing is sent and Ready stays.
  m_manager.SetLocalPlayerState(6);
  EXPECT_TRUE(Sent().empty());
  int32_t state = -1;
  ASSERT_TRUE(m_manager.GetLocalPlayerState(&state));
  EXPECT_EQ(state, kInRoomReady);
}

TEST_F(RoomPlayersTest, InARoomTheRoomRecordsAnswerForSeatsTeamsAndTheOwner) {
  SPlayerRoomAttrib local = Record(kLocalPsid, 50, kTeamColorRed);
  // Seat 3 and Red differ from the answers given outside a room, so the two sources can be told
  // apart.
  local.SetSlotIndex(3);
  m_manager.SetRoomPlayer(local);
  int32_t team = -1;
  int32_t seat = -1;
  ASSERT_TRUE(m_manager.GetLocalRoomPlayer(&team, &seat));
  EXPECT_EQ(team, kTeamColorBlue) << "outside a room, the offline fighter's place";
  EXPECT_EQ(seat, 0);
  g_RoomInfo.m_nOwner = 6;
  // Outside a room this device counts as owner even though the room info names player 6.
  EXPECT_TRUE(m_manager.IsLocalRoomOwner());

  ASSERT_NO_FATAL_FAILURE(Connect(true));
  // The same call as before, but now that there is a room session it reads the room record.
  ASSERT_TRUE(m_manager.GetLocalRoomPlayer(&team, &seat));
  EXPECT_EQ(team, kTeamColorRed);
  EXPECT_EQ(seat, 3);
  EXPECT_EQ(m_manager.GetLocalSeat(), 3);
  // Player 6 is still named as owner, and inside a room that counts.
  EXPECT_FALSE(m_manager.IsLocalRoomOwner());
  g_RoomInfo.m_nOwner = static_cast<int32_t>(kLocalPsid);
  EXPECT_TRUE(m_manager.IsLocalRoomOwner());
  g_RoomInfo.m_uFlags = kRoomFlagFriendlyFire;
  EXPECT_TRUE(m_manager.IsFriendlyFireOn());

  SPlayerRoomAttrib protector = Record(900, 90, kTeamColorRed, "Guard");
  protector.SetAIKind(true, true);
  m_manager.SetAIRoomPlayer(protector);
  bool isProtector = false;
  // The uid belongs to an AI player, so this lookup covers the AI records as well.
  ASSERT_TRUE(m_manager.FindRoomPlayer(90, &isProtector));
  EXPECT_TRUE(isProtector);
  m_manager.SetRoomPlayerTeam(90, kTeamColorBlue);
  EXPECT_EQ(m_manager.FindRoomPlayerByUid(90)->m_eTeam, kTeamColorBlue);
  EXPECT_FALSE(m_manager.FindRoomPlayer(91, &isProtector));
  // Another player's mirror is built on its own seat and team, with its names.
  m_manager.FindRoomPlayerByUid(90)->SetSlotIndex(5);
  SPlayerRoomRecord record;
  ASSERT_TRUE(m_manager.GetRoomPlayerRecord(90, &record));
  // The names come from the AI record, the team from the change to Blue above and the seat from
  // the line before; an unknown uid gives no record.
  EXPECT_EQ(record.m_nUid, 90);
  EXPECT_EQ(record.m_nTeam, kTeamColorBlue);
  EXPECT_EQ(record.m_nSlot, 5);
  EXPECT_STREQ(record.m_szNickname, "Guard");
  EXPECT_FALSE(m_manager.GetRoomPlayerRecord(91, &record));
}

TEST_F(RoomPlayersTest, TheRulesFactoryMakesNothingForModesWithoutRules) {
  const struct {
    int32_t mode;
    // 0 means that rules could be made for the mode. 13 gives its own failure code, which is
    // negative as a signed number, and modes that are not known give 1.
    int32_t status;
  } cases[] = {{13, static_cast<int32_t>(0x80004005u)}, {6, 1}, {999, 1}, {-1, 1}, {kModeDM, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(m_manager.CreateCompetitionRulesOfMode(c.mode), c.status) << c.mode;
    // Holds for kModeDM too: the status is 0, yet without a level design the manager keeps no
    // rules.
    EXPECT_EQ(m_manager.GetCompetitionRules(), nullptr) << "no level design: never kept";
  }
  EXPECT_EQ(m_manager.CreateCompetitionRules(), 0);
  // -1 stands for no rules, so a caller can ask for the state without checking for them first.
  EXPECT_EQ(m_manager.GetRulesState(), -1);
}

}  // namespace
