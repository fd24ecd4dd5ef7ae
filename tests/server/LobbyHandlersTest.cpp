// Rooms, rankings and the player search against the running server: the
// day and week lists, the arena list with its bots, queries out of range
// refused with nothing stored, and the seed players made once.
#include <gtest/gtest.h>
#include <json-c/json.h>

#include <string>

#include "net/wire/CWireReader.h"
#include "server/records/CSeedPlayers.h"
#include "server/rules/CArenaSettings.h"
#include "server/rules/CSeedSettings.h"
#include "server/store/CAccountStore.h"
#include "server/store/CDatabase.h"
#include "server/store/CRecordStore.h"
#include "server/support/ApiPaths.h"
#include "server/support/CFixedRoomDirectory.h"
#include "server/support/EnteredGuestFixture.h"

namespace {

// Wednesday 2030-01-16, noon in the server's zone (UTC+8): later than any
// time the seed players were made at.
constexpr int64_t kLobbyNow = 1894766400LL;
// In seconds, as kLobbyNow is; only the server's clock is given milliseconds.
constexpr int64_t kLobbyHour = 3600;
constexpr int64_t kLobbyDay = 86400;
// The seeds of the content's settings.
constexpr int64_t kVanguard = 8589934593LL;
// The seed that one test removes, so that a player can take its nickname.
constexpr int64_t kSparrow = 3002;

// Starts the server and enters one guest at kLobbyNow. The rank tests then count back from that
// moment, with helpers that ask for a list, flatten its rows to one text and add further players
// straight to the store.
class LobbyHandlersTest : public EnteredGuestFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    EnterGuest("device-lobby", kLobbyNow * 1000);
  }

  // Sends the range as quoted texts, as the other fields are. Both ends are inclusive and count
  // from 1, so 5 to 6 asks for two rows.
  CServerClient::SReply Ranks(const char* type, const char* cycle, int start, int end) {
    return Call("server/rank_list", std::string(R"("rank_type":")") + type + R"(","rank_cycle":")" + cycle +
                                        R"(","rank_start":")" + std::to_string(start) + R"(","rank_end":")" +
                                        std::to_string(end) + "\"");
  }
  // "uid:value " of each row of a rank reply.
  static std::string Places(const CServerClient::SReply& reply) {
    // Keeps the rows in the reply's order, so one comparison checks places, uids and values
    // together. A reply without a list gives an empty text.
    CWireReader::JsonPtr json = CWireReader::Parse(reply.json);
    json_object* list = json_object_object_get(json.get(), "rank_list");
    std::string places;
    for (size_t i = 0; list != nullptr && i < json_object_array_length(list); ++i) {
      json_object* row = json_object_array_get_idx(list, i);
      places += std::string(json_object_get_string(json_object_object_get(row, "uid"))) + ":" +
                json_object_get_string(json_object_object_get(row, "curr_rank_val")) + " ";
    }
    return places;
  }
  // Another account of zone 1 whose record last changed at `updated`.
  void AddPlayer(int64_t uid, const std::string& nickname, int kills, int64_t updated) {
    std::string error;
    // Account, nickname and record are written in one transaction, past the handlers, because the
    // test has to choose the record's time of change itself.
    ASSERT_EQ(Server().Store().Write(
                  [&](CDatabase& db) {
                    CAccountStore::SAccount account;
                    account.uid = uid;
                    account.userName = "lobby_" + nickname;
                    account.tokenDigest = "x";
                    CAccountStore(db).Insert(account, 0);
                    CAccountStore(db).SetProfile(uid, nickname, "");
                    CRecordStore::SRow row;
                    // Only the fields the lists need are set. The level stands both in the body
                    // and in the row's own column, and the two are kept equal.
                    row.body = R"({"role_info":{"level":2},"stat_info":{"multifight_kills":)" + std::to_string(kills) +
                               "}}";
                    row.level = 2;
                    row.heroRank = -1;
                    return CRecordStore(db).Save(uid, 1, row, updated);
                  },
                  error),
              CStore::COMMITTED)
        << error;
  }
};

TEST_F(LobbyHandlersTest, DayAndWeekListsHoldThePlayersWhoseRecordsChangedSinceTheLocalDayOrMondayBegan) {
  // Noon less 12 hours is local midnight, 1894723200. Two days before that Wednesday is Monday's
  // midnight, 1894550400.
  const int64_t dayStart = kLobbyNow - 12 * kLobbyHour;
  const int64_t weekStart = dayStart - 2 * kLobbyDay;
  AddPlayer(10000000001LL, "Today", 10, dayStart);
  AddPlayer(10000000002LL, "Monday", 20, weekStart);
  // One second before Monday began, which is enough to drop this player from the week list; the
  // two players above sit exactly on their limits and are counted.
  AddPlayer(10000000003LL, "LastWeek", 30, weekStart - 1);
  EXPECT_EQ(Places(Ranks("multi_kills", "day", 1, 10)), "10000000001:10 ");
  EXPECT_EQ(Places(Ranks("multi_kills", "week", 1, 10)), "10000000002:20 10000000001:10 ");
  // The "all" list takes no notice of when a record changed, so the seeds appear in it too.
  EXPECT_EQ(Places(Ranks("multi_kills", "all", 1, 3)), "8589934593:405 8589934594:260 8589934595:200 ");
  // Places 4 to 8 carry on where the first three ended, with seeds and added players mixed by
  // falling kills: 45, 30, 20, 12, 10.
  EXPECT_EQ(Places(Ranks("multi_kills", "all", 4, 8)),
            "3001:45 10000000003:30 10000000002:20 3002:12 10000000001:10 ");
  EXPECT_EQ(Ranks("multi_kills", "all", 1, 4).fields["my_rank"], "-1") << "no kills, no place";
  EXPECT_EQ(Places(Ranks("multi_scores", "all", 1, 2)), "8589934593:202 8589934594:146 ")
      << "3 a win, 2 a tie, 1 a loss";
}

TEST_F(LobbyHandlersTest, TheArenaListPlacesTheBotsFirstAndMeOnceTheArenaGaveMeARank) {
  // Ten places are asked for and five come back: a range past the end of the list is cut short,
  // not refused.
  CServerClient::SReply before = Ranks("arena", "week", 1, 10);
  EXPECT_EQ(Places(before), "1001:1 1002:2 1003:3 1004:4 1005:5 ");
  EXPECT_EQ(before.fields["my_rank"], "-1");
  // This call is what gives the guest a rank, the next one after the five bots.
  ASSERT_EQ(Call("arena/lobby", "").code, 0);
  // The guest now follows the last bot at place 6. The cycle is "day" here and was "week" above,
  // and the bots keep their places in both.
  CServerClient::SReply after = Ranks("arena", "day", 5, 6);
  EXPECT_EQ(Places(after), "1005:5 " + m_Uid + ":6 ");
  EXPECT_EQ(after.fields["my_rank"], "6");
  EXPECT_EQ(Places(Ranks("user_lvl", "all", 1, 2)), "8589934593:18 8589934594:14 ");
  // my_rank is counted over the whole list: the guest stands sixth although only places 1 and 2
  // were asked for.
  EXPECT_EQ(Ranks("user_lvl", "all", 1, 2).fields["my_rank"], "6") << "five seeds above level 1";
}

TEST_F(LobbyHandlersTest, QueriesOutOfTheirRangesAreRefusedAndStoreNothing) {
  // Taken once before the loop and compared after each case, so even the accepted queries are
  // shown to write nothing.
  const std::string rows = Rows();
  // The cases sit on both sides of the limits: rank_end 100 passes and 101 does not, page_size 50
  // passes while 0 and 51 do not. The long nickname has 21 letters. A missing rank_end is refused
  // like a bad one.
  struct SCase {
    const char* path;
    const char* fields;
    int code;
  } cases[] = {
      {"server/rank_list", R"("rank_type":"levels","rank_cycle":"all","rank_start":"1","rank_end":"4")", 5008},
      {"server/rank_list", R"("rank_type":"arena","rank_cycle":"month","rank_start":"1","rank_end":"4")", 5008},
      {"server/rank_list", R"("rank_type":"arena","rank_cycle":"all","rank_start":"0","rank_end":"4")", 5008},
      {"server/rank_list", R"("rank_type":"arena","rank_cycle":"all","rank_start":"5","rank_end":"4")", 5008},
      {"server/rank_list", R"("rank_type":"arena","rank_cycle":"all","rank_start":"1","rank_end":"101")", 5008},
      {"server/rank_list", R"("rank_type":"arena","rank_cycle":"all","rank_start":"1")", 5008},
      {"server/rank_list", R"("rank_type":"arena","rank_cycle":"all","rank_start":"1","rank_end":"100")", 0},
      {"server/room_list", R"("page_index":"0","page_size":"10")", 5008},
      {"server/room_list", R"("page_index":"1","page_size":"0")", 5008},
      {"server/room_list", R"("page_index":"1","page_size":"51")", 5008},
      {"server/room_list", R"("page_index":"1","page_size":"10","join_filter":"2")", 5008},
      {"server/room_list", R"("page_index":"1","page_size":"50","join_filter":"1")", 0},
      {"server/search_uid", R"("search_nickname":"")", 5008},
      {"server/search_uid", R"("search_nickname":"abcdefghijklmnopqrstu")", 5008},
  };
  for (const SCase& c : cases) {
    CServerClient::SReply reply = Call(c.path, c.fields);
    EXPECT_EQ(reply.code, c.code) << c.path << " " << c.fields;
    // A refusal must not carry a list, not even an empty one.
    if (c.code != 0) {
      EXPECT_EQ(reply.fields.count("rank_list") + reply.fields.count("room_list"), 0u) << c.fields;
    }
    EXPECT_EQ(Rows(), rows) << c.path << " " << c.fields;
  }
}

TEST_F(LobbyHandlersTest, TheSearchFindsOnlyAnExactNicknameOfThisZone) {
  // The match is on the whole nickname and on its case. A search that finds nobody answers with
  // uid 0.
  EXPECT_EQ(Call("server/search_uid", R"("search_nickname":"Vanguard")").fields["search_uid"], "8589934593");
  EXPECT_EQ(Call("server/search_uid", R"("search_nickname":"vanguard")").fields["search_uid"], "0");
  EXPECT_EQ(Call("server/search_uid", R"("search_nickname":"Vanguar")").fields["search_uid"], "0");
  std::string error;
  // Only the record goes. The account keeps its nickname, so the next search shows that a nickname
  // alone is not enough to be found.
  ASSERT_EQ(Server().Store().Write(
                [](CDatabase& db) {
                  db.Query("DELETE FROM record WHERE uid = ?1").Bind(1, kVanguard).Run();
                  return true;
                },
                error),
            CStore::COMMITTED);
  EXPECT_EQ(Call("server/search_uid", R"("search_nickname":"Vanguard")").fields["search_uid"], "0")
      << "no record in the zone";
}

TEST_F(LobbyHandlersTest, TheRoomListAndTheFreeServersComeFromThePluggedDirectory) {
  // With no directory plugged in, the list is empty and the call still answers.
  EXPECT_EQ(Call("server/room_list", R"("page_index":"1","page_size":"10")").fields["room_cnt"], "0");
  CServerClient::SReply none = Call("server/free_ps_list", "");
  // Looked for in the JSON text, since an empty list must be sent as [] and not left out.
  EXPECT_NE(none.json.find(R"("ps_list":[])"), std::string::npos) << none.json;
  // The server is handed a pointer to this local object, so it has to be unplugged before the test
  // ends.
  CFixedRoomDirectory rooms;
  IRoomDirectory::SRoom newer = CFixedRoomDirectory::Room(1);
  // Rooms 1 and 2 each differ from the directory's defaults in their own fields and room 3 in
  // none, so each filter below has a count of its own to give.
  newer.roomLevel = 3;
  rooms.Add(newer);
  IRoomDirectory::SRoom other = CFixedRoomDirectory::Room(2);
  other.competitionMode = 302;
  other.mapId = 2002;
  rooms.Add(other);
  rooms.Add(CFixedRoomDirectory::Room(3));
  rooms.AddServer("127.0.0.1", 7001);
  Server().SetRoomDirectory(&rooms);
  EXPECT_EQ(Call("server/room_list", R"("page_index":"1","page_size":"10")").fields["room_cnt"], "3");
  // Room 1 has level 3 and drops out, which leaves rooms 2 and 3.
  EXPECT_EQ(Call("server/room_list", R"("page_index":"1","page_size":"10","room_lvl":"2")").fields["room_cnt"], "2");
  EXPECT_EQ(Call("server/room_list", R"("page_index":"1","page_size":"10","competion_mode":"302")").fields["room_cnt"],
            "1");
  // Room 2 is on map 2002, so rooms 1 and 3 remain.
  EXPECT_EQ(Call("server/room_list", R"("page_index":"1","page_size":"10","map_id":"2001")").fields["room_cnt"], "2");
  CServerClient::SReply servers = Call("server/free_ps_list", "");
  EXPECT_NE(servers.json.find(R"("ps_list":[{"ip":"127.0.0.1","port":"7001"}])"), std::string::npos) << servers.json;
  // Unplugged while `rooms` still exists; the lists must then be empty again, as they were at the
  // start.
  Server().SetRoomDirectory(nullptr);
  EXPECT_EQ(Call("server/room_list", R"("page_index":"1","page_size":"10")").fields["room_cnt"], "0");
}

TEST_F(LobbyHandlersTest, SeedPlayersAreMadeOnceAndARestartChangesNothing) {
  CServerClient::SReply seed = Call("server/get_base_file", R"("get_uids":"8589934593")");
  ASSERT_EQ(seed.code, 0) << seed.json;
  EXPECT_NE(seed.json.find("Vanguard"), std::string::npos);
  // Taken after the seeds were made, so equal rows after the restart mean that none was added,
  // changed or removed.
  const std::string rows = Rows();
  StopServer();
  StartServer();
  EXPECT_EQ(Rows(), rows);
  size_t made = 0;
  // Counts the line over the log of both runs. Searching on from at + 1 steps past the match just
  // found; a seed made again at the restart would give 2.
  for (size_t at = Log().find("seed player 8589934593 (Vanguard) made"); at != std::string::npos;
       at = Log().find("seed player 8589934593 (Vanguard) made", at + 1)) {
    ++made;
  }
  EXPECT_EQ(made, 1u);
}

TEST_F(LobbyHandlersTest, ASeedWhoseNicknameAPlayerTookIsLeftOut) {
  std::string error;
  // The seed is removed and its nickname given to the guest in one transaction. The next start
  // then finds the seed absent, as on a first start, but its nickname in use.
  ASSERT_EQ(Server().Store().Write(
                [this](CDatabase& db) {
                  db.Query("DELETE FROM record WHERE uid = ?1").Bind(1, kSparrow).Run();
                  db.Query("DELETE FROM account WHERE uid = ?1").Bind(1, kSparrow).Run();
                  CAccountStore(db).SetProfile(std::stoll(m_Uid), "Sparrow", "");
                  return true;
                },
                error),
            CStore::COMMITTED);
  StopServer();
  StartServer();
  // The start goes on without the seed and says so in the log.
  EXPECT_NE(Log().find("seed player 3002 (Sparrow) left out"), std::string::npos) << Log();
  CAccountStore::SAccount account;
  // Being left out means that no account is made either, not one under another nickname.
  EXPECT_FALSE(CAccountStore(Server().Store().Connection()).FindByUid(kSparrow, account));
  // The nickname still leads to the player who took it.
  EXPECT_EQ(Call("server/search_uid", R"("search_nickname":"Sparrow")").fields["search_uid"], m_Uid);
}

TEST(SeedSettingsTest, SeedsOutsideTheirRulesAreRefusedWithAMessage) {
  // 2^32 + 1, the same limit for the bots' settings and the seeds' settings.
  constexpr int64_t kFirst = 4294967297LL;
  CArenaSettings arena;
  std::string error;
  // The bots are parsed first because the seeds are checked against them: uid 1001 is refused
  // below only since this bot has it.
  CWireReader::JsonPtr bots = CWireReader::Parse(R"({"arena":{"bots":[{"uid":1001,"nick_name":"B","hero_rank":1}]}})");
  ASSERT_TRUE(arena.Parse(bots.get(), kFirst, error)) << error;
  // Large uids are judged by more than their size: 8589934593 (2^33 + 1) passes, while 8589934592
  // (2^33) and kFirst itself do not. A nickname or uid used twice refuses the whole list, even
  // where each seed alone would pass.
  struct SCase {
    const char* json;
    bool good;
  } cases[] = {
      {R"([{"uid":8589934593,"nick_name":"A","level":3,"stat_info":{"maxcombo":4}}])", true},
      {R"([{"uid":2000,"nick_name":"A"}])", true},
      {R"([{"uid":4294967297,"nick_name":"A"}])", false},
      {R"([{"uid":8589934592,"nick_name":"A"}])", false},
      {R"([{"uid":1001,"nick_name":"A"}])", false},
      {R"([{"uid":0,"nick_name":"A"}])", false},
      {R"([{"uid":2000,"nick_name":""}])", false},
      {R"([{"uid":2000,"nick_name":"abcdefghijklmnopqrstu"}])", false},
      {R"([{"uid":2000,"nick_name":"A","level":0}])", false},
      {R"([{"uid":2000,"nick_name":"A","stat_info":{"hero_rank":1}}])", false},
      {R"([{"uid":2000,"nick_name":"A","stat_info":{"maxcombo":-1}}])", false},
      {R"([{"uid":2000,"nick_name":"A"},{"uid":2001,"nick_name":"A"}])", false},
      {R"([{"uid":2000,"nick_name":"A"},{"uid":2000,"nick_name":"B"}])", false},
      {R"({"uid":2000})", false},
  };
  for (const SCase& c : cases) {
    CWireReader::JsonPtr root = CWireReader::Parse(std::string(R"({"seed_players":)") + c.json + "}");
    ASSERT_TRUE(root) << c.json;
    CSeedSettings seeds;
    // `error` is shared by all the cases, so the text of the last refusal must go before an
    // accepted list can be checked for leaving none.
    error.clear();
    EXPECT_EQ(seeds.Parse(root.get(), kFirst, arena, error), c.good) << c.json;
    EXPECT_EQ(error.empty(), c.good) << c.json << ": " << error;
  }
}

}  // namespace
