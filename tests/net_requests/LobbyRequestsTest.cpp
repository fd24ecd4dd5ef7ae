// The lobby's requests through the client's own classes against the real
// server: rank pages with my place, the player search, the room list of a
// directory the test fills, each room-list send with its own completion,
// and uids past 32 bits arriving whole.
#include <gtest/gtest.h>
#include <json-c/json.h>

#include "RecordRequestBed.h"
#include "net/requests/server/CGameHttp_Server_RankList.h"
#include "net/requests/server/CGameHttp_Server_SearchUid.h"
#include "net/requests/server/CGameHttp_freePSList.h"
#include "net/requests/server/CGameHttp_roomList.h"
#include "server/support/CFixedRoomDirectory.h"

namespace {

// The seeds of the content's settings, past 32 bits and below.
constexpr int64_t kSeedHalberd = 8589934595LL;
// Both uids are two times 4294967296 plus a small rest, 1 for Vanguard and 3 for Halberd. A step
// that cut them to 32 bits would give 1 or 3, so each comparison with these constants also checks
// the width.
constexpr int64_t kSeedVanguard = 8589934593LL;
constexpr int64_t kSeedMortar = 3001;

// Each helper fills the client's one shared request object, waits for the answer and returns its
// code; the tests then read the rows from that same object. Whatever a test does not set again
// stays from the request before.
class LobbyRequestsTest : public RecordRequestBed {
 protected:
  // The server is given a bare pointer to a directory that belongs to the test body, so the
  // pointer is taken back before the base class tears down. After a fatal failure, in the set-up
  // or in the test, only the base's own steps run.
  void TearDown() override {
    if (HasFatalFailure()) return RecordRequestBed::TearDown();
    Server().SetRoomDirectory(nullptr);
    RecordRequestBed::TearDown();
  }

  // Sends the rank list for places start..end of a type and period index.
  int AskRanks(int32_t type, int32_t cycle, int32_t start, int32_t end) {
    // Type and period go in as indices and are kept as names: 3 and 2 become "multi_kills" and
    // "all". Both places count, so 3 to 5 asks for three rows.
    CGameHttp_Server_RankList* ranks = CGameHttp_Server_RankList::GetSharedInstance();
    ranks->SetRankType(type);
    ranks->SetRankCycle(cycle);
    ranks->SetRankStart(start);
    ranks->SetRankEnd(end);
    return Send(ranks);
  }
  // The room list's page, sent and delivered with its own completion.
  int AskRooms(int32_t page, int32_t size, int32_t joinFilter) {
    CGameHttp_roomList* rooms = CGameHttp_roomList::GetSharedInstance();
    rooms->SetPageIndex(page);
    rooms->SetPageSize(size);
    rooms->SetJoinFilter(joinFilter);
    // The completion writes to this local by reference, so the reply has to be delivered before
    // the function returns. Exactly one call is expected, whether the server accepts or refuses
    // the page.
    int outcomes = 0;
    EXPECT_TRUE(rooms->SendWith([&outcomes](bool) { ++outcomes; }));
    EXPECT_TRUE(Deliver(rooms));
    EXPECT_EQ(outcomes, 1);
    return rooms->GetCode();
  }
};

TEST_F(LobbyRequestsTest, ARankReplyReadAgainHoldsOnlyItsOwnRows) {
  CGameHttp_Server_RankList* ranks = CGameHttp_Server_RankList::GetSharedInstance();
  // The same one-row reply is stored and dispatched twice without a server. If reading appended to
  // the rows instead of replacing them, the size below would be 2.
  for (int read = 0; read < 2; ++read) {
    ranks->StoreReply(0, "", CWireReader::Parse(R"({"code":0,"rank_list":[{"uid":"8589934593"}],"my_rank":"2"})"),
                      "");
    ranks->Dispatch();
  }
  ASSERT_EQ(ranks->GetRows().size(), 1u);
  EXPECT_EQ(ranks->GetRows()[0].m_nUid, kSeedVanguard);
}

TEST_F(LobbyRequestsTest, ARankPageHoldsItsPlacesAndMineWithEveryUidWhole) {
  // My 150 kills have to be in the stored record before the ranks are asked for. They put me
  // between Halberd with 200 and Mortar, which is place 4 and the middle row of places 3 to 5.
  EditStoredRecord([](json_object* record) {
    json_object* stats = json_object_new_object();
    json_object_object_add(stats, "multifight_kills", json_object_new_int(150));
    json_object_object_add(record, ApiNames::Record::kStatInfo, stats);
  });
  ASSERT_EQ(AskRanks(3, 2, 3, 5), ApiNames::kCodeOk);
  CGameHttp_Server_RankList* ranks = CGameHttp_Server_RankList::GetSharedInstance();
  EXPECT_EQ(ranks->GetRankType(), "multi_kills");
  EXPECT_EQ(ranks->GetRankCycle(), "all");
  const std::vector<SRankListRow> rows = ranks->GetRows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].m_nUid, kSeedHalberd);
  EXPECT_EQ(rows[0].m_NickName, "Halberd");
  EXPECT_EQ(rows[0].m_ClanName, "Red Dust");
  EXPECT_EQ(rows[0].m_nRankLevel, 11);
  EXPECT_EQ(rows[0].m_nValue, 200);
  EXPECT_EQ(rows[1].m_nUid, Uid());
  EXPECT_EQ(rows[1].m_nValue, 150);
  EXPECT_EQ(rows[2].m_nUid, kSeedMortar);
  EXPECT_EQ(ranks->GetMyRank(), 4);

  ASSERT_EQ(AskRanks(3, 2, 41, 44), ApiNames::kCodeOk);
  EXPECT_TRUE(ranks->HasList()) << "past the end: an empty list, not none";
  EXPECT_TRUE(ranks->GetRows().empty());
  EXPECT_EQ(ranks->GetMyRank(), 4);
  ranks->ClearList();
  EXPECT_FALSE(ranks->HasList());

  // The types end before 6 and the periods do not reach below 0. The setters drop such an index
  // and the names of the last valid call stay.
  ranks->SetRankType(6);
  ranks->SetRankCycle(-1);
  EXPECT_EQ(ranks->GetRankType(), "multi_kills") << "an index past the names changes nothing";
  EXPECT_EQ(ranks->GetRankCycle(), "all");
}

TEST_F(LobbyRequestsTest, ARefusedRankPageKeepsNoRowsAndChangesNoRecord) {
  ASSERT_EQ(AskRanks(0, 0, 1, 8), ApiNames::kCodeOk);
  CGameHttp_Server_RankList* ranks = CGameHttp_Server_RankList::GetSharedInstance();
  EXPECT_EQ(ranks->GetRows().size(), 5u) << "the arena's bots";
  EXPECT_EQ(ranks->GetMyRank(), -1);
  const std::string stored = StoredBody();
  // Places 1 to 101 are more than the server gives in one page. The refusal must also drop the
  // five rows of the reply before it, or the screen would show them as the answer.
  EXPECT_EQ(AskRanks(0, 0, 1, 101), ApiNames::kCodeInvalidArgument);
  EXPECT_FALSE(ranks->HasList());
  EXPECT_TRUE(ranks->GetRows().empty());
  EXPECT_EQ(StoredBody(), stored);
}

TEST_F(LobbyRequestsTest, TheSearchGivesTheWholeUidOfAnExactNicknameAndZeroForNobody) {
  CGameHttp_Server_SearchUid* search = CGameHttp_Server_SearchUid::GetSharedInstance();
  // The name has to match to the last character: "Vanguard" with a space behind it finds nobody.
  // Finding nobody is still an accepted request, with uid 0 as its answer.
  const struct {
    const char* nickname;
    int64_t uid;
  } cases[] = {{"Vanguard", kSeedVanguard}, {"Mortar", kSeedMortar}, {"Vanguard ", 0}, {"Nobody", 0}};
  for (const auto& c : cases) {
    search->SetSearchNickname(c.nickname);
    ASSERT_EQ(Send(search), ApiNames::kCodeOk) << c.nickname;
    EXPECT_EQ(search->GetSearchUid(), c.uid) << c.nickname;
  }
}

TEST_F(LobbyRequestsTest, TheRoomListPagesTheDirectoryAndTheJoinFilterHidesFullAndRunningRooms) {
  CFixedRoomDirectory directory;
  for (int64_t id = 1; id <= 23; ++id) {
    IRoomDirectory::SRoom room = CFixedRoomDirectory::Room(id);
    // Rooms 4 and 9 are the two that the join filter must hide, one for being full and one for
    // being in play. Room 22 is only locked by a password, which does not hide it.
    if (id == 4) room.currPlayers = room.maxPlayers;
    if (id == 9) room.gameStatus = ApiNames::Lobby::kRoomPlaying;
    if (id == 22) {
      room.hasPassword = true;
      room.setting = "01";
      // This makes the id 4294967319, which cut to 32 bits would be 23, the id of the next room in
      // the directory.
      room.roomId = 4294967297LL + id;
    }
    directory.Add(room);
  }
  Server().SetRoomDirectory(&directory);
  CGameHttp_roomList* list = CGameHttp_roomList::GetSharedInstance();
  // With ten rooms a page, the third page skips 20 and holds the last three of the 23. The count
  // in the reply is that of the whole directory, not of the page.
  ASSERT_EQ(AskRooms(3, 10, 0), ApiNames::kCodeOk);
  EXPECT_EQ(list->GetRoomCount(), 23);
  std::vector<SRoomListRow> rooms = list->GetRooms();
  ASSERT_EQ(rooms.size(), 3u);
  EXPECT_EQ(rooms[0].m_nRoomId, 21);
  EXPECT_EQ(rooms[1].m_nRoomId, 4294967297LL + 22);
  EXPECT_TRUE(rooms[1].m_bHasPassword);
  EXPECT_EQ(rooms[1].m_RoomSetting, "01");
  EXPECT_EQ(rooms[1].m_PsIp, "127.0.0.1");
  EXPECT_EQ(rooms[1].m_nPsPort, 7000);
  EXPECT_EQ(rooms[1].m_nCurrPlayers, 4);
  EXPECT_EQ(rooms[1].m_nMaxPlayers, 12);
  EXPECT_EQ(rooms[1].m_nGameStatus, ApiNames::Lobby::kRoomWaiting);

  // Filtering comes before paging: 23 less the two hidden rooms leaves 21, and the first page is
  // still full. Its fourth row is room 5, because room 4 no longer takes a place.
  ASSERT_EQ(AskRooms(1, 10, 1), ApiNames::kCodeOk);
  EXPECT_EQ(list->GetRoomCount(), 21);
  rooms = list->GetRooms();
  ASSERT_EQ(rooms.size(), 10u);
  for (const SRoomListRow& room : rooms) EXPECT_TRUE(room.m_nRoomId != 4 && room.m_nRoomId != 9) << room.m_nRoomId;
  EXPECT_EQ(rooms[3].m_nRoomId, 5);
  // Of the 21 rooms left, two full pages take 20 and one remains. Removing it empties the client's
  // list, so a second removal at index 0 finds nothing and says so.
  ASSERT_EQ(AskRooms(3, 10, 1), ApiNames::kCodeOk);
  EXPECT_EQ(list->GetRooms().size(), 1u);
  EXPECT_TRUE(list->RemoveRoom(0));
  EXPECT_FALSE(list->RemoveRoom(0));

  // Pages count from 1, so page 0 is an invalid argument and not the first page.
  EXPECT_EQ(AskRooms(0, 10, 1), ApiNames::kCodeInvalidArgument);
  EXPECT_TRUE(list->GetRooms().empty());
}

TEST_F(LobbyRequestsTest, ASecondRoomListSendWhileOneWaitsIsRefusedToItsOwnCallerAlone) {
  CFixedRoomDirectory directory;
  directory.Add(CFixedRoomDirectory::Room(1));
  Server().SetRoomDirectory(&directory);
  CGameHttp_roomList* list = CGameHttp_roomList::GetSharedInstance();
  // The join filter is not set and may be left from an earlier test. Room 1 is neither full nor in
  // play, so it is listed either way.
  list->SetPageIndex(1);
  list->SetPageSize(5);
  std::vector<std::string> heard;
  ASSERT_TRUE(list->SendWith([&heard](bool success) { heard.push_back(success ? "agent ok" : "agent failed"); }));
  // The refused call runs its own completion with false before it returns, and leaves the first
  // caller's completion in place. That one is heard only when the reply is delivered.
  EXPECT_FALSE(list->SendWith([&heard](bool success) { heard.push_back(success ? "screen ok" : "screen failed"); }));
  ASSERT_EQ(heard, std::vector<std::string>{"screen failed"});
  ASSERT_TRUE(Deliver(list));
  EXPECT_EQ(heard, (std::vector<std::string>{"screen failed", "agent ok"}));
  EXPECT_EQ(list->GetRooms().size(), 1u);
}

TEST_F(LobbyRequestsTest, TheFreeServerListNamesTheDirectorysRoomServers) {
  CGameHttp_freePSList* free = CGameHttp_freePSList::GetSharedInstance();
  // Without a directory the request is accepted and its list is empty, so a caller has to look at
  // the list and not only at the code.
  ASSERT_EQ(Send(free), ApiNames::kCodeOk);
  EXPECT_TRUE(free->GetServers().empty()) << "no room server yet";
  CFixedRoomDirectory directory;
  // The server is listed on its own account; the directory holds no room at all.
  directory.AddServer("127.0.0.1", 7001);
  Server().SetRoomDirectory(&directory);
  ASSERT_EQ(Send(free), ApiNames::kCodeOk);
  std::vector<SFreeRoomServer> servers = free->GetServers();
  ASSERT_EQ(servers.size(), 1u);
  EXPECT_EQ(servers[0].m_Ip, "127.0.0.1");
  EXPECT_EQ(servers[0].m_nPort, 7001);
  EXPECT_TRUE(free->RemoveServer(0));
  EXPECT_TRUE(free->GetServers().empty());
}

}  // namespace
