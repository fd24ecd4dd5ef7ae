// The fights through the running server, sent as raw signed requests: what
// a start, an end and a gift draw refuse leaves the stored records as they
// were, and what they clamp stops at the bound.
#include <gtest/gtest.h>
#include <json-c/json.h>

#include <functional>
#include <map>
#include <string>

#include "net/wire/CWireReader.h"
#include "server/handlers/account/CCredentials.h"
#include "server/store/CAccountStore.h"
#include "server/store/CRecordStore.h"
#include "server/support/ApiPaths.h"
#include "server/support/ServerFixture.h"

namespace {

// Drives fight requests through the fixture's server and compares the replies with what the store
// holds. SetUp gives two players an account and a token and enters both; the tests then start
// fights, move the server's clock and end them. Call and StartOn go through the client, while
// Write, StoredBody, StoredRole and EditRole reach the store directly, past the handlers. Order
// matters: the id from a start goes into its end, and a gift draw follows the end. Elapsed time is
// what Wait adds to the clock, so the time limits can be hit to the second.
constexpr int64_t kPlayer = 4294967301LL;
// Past 31 bits: a 32-bit read of the defender would miss it.
constexpr int64_t kDefender = 2147483649LL;
constexpr int64_t kStart = 1765800000;

using Fields = std::map<std::string, int64_t>;

class FightTest : public ServerFixture {
 public:
  // The base SetUp runs first because the lines after it use the server. A failed assertion in
  // here keeps the test body from running.
  void SetUp() override {
    ServerFixture::SetUp();
    // The clock is set in milliseconds, while kStart and the stored times are in seconds.
    Server().Clock().Set(kStart * 1000);
    Server().Random().Seed(7);
    // kPlayer is 2^32 + 5, so a uid cut to 32 bits would become 5 and miss the account.
    for (int64_t uid : {kPlayer, kDefender}) {
      m_Tokens[uid] = CCredentials::NewToken();
      Write([&](CDatabase& db) {
        CAccountStore::SAccount account;
        account.uid = uid;
        account.userName = "fighter" + std::to_string(uid);
        account.deviceId = "dev";
        // The account gets only the digest; the token itself stays in m_Tokens for the requests.
        account.tokenDigest = CCredentials::TokenDigest(m_Tokens[uid]);
        CAccountStore(db).Insert(account, 0);
      });
      // Insert writes only the account. The tests expect a record for both players from here on,
      // so a failed enter ends the setup.
      ASSERT_EQ(Call(uid, "server/enter", {}).code, 0);
    }
  }

  // Runs the work in one store transaction and expects it to commit. The assertion returns from
  // this helper only, so a calling test goes on after a failure. Reads use it too, as it is the
  // fixture's one way to a CDatabase.
  void Write(const std::function<void(CDatabase&)>& work) {
    std::string error;
    ASSERT_EQ(Server().Store().Write(
                  [&](CDatabase& db) {
                    work(db);
                    return true;
                  },
                  error),
              CStore::COMMITTED)
        << error;
  }
  // The record is looked up by uid and zone 1. Comparing the whole text catches a change to any
  // part of the record, not just to the fields a test thinks of.
  std::string StoredBody(int64_t uid = kPlayer) {
    std::string body;
    Write([&](CDatabase& db) { CRecordStore(db).Find(uid, 1, body); });
    return body;
  }
  int64_t StoredRole(const char* key, int64_t uid = kPlayer) {
    CWireReader::JsonPtr record = CWireReader::Parse(StoredBody(uid));
    // Starts at a value no test expects, so a read that leaves it untouched cannot pass for a
    // stored 0.
    int64_t value = -999999;
    CWireReader::ReadInt64(json_object_object_get(record.get(), "role_info"), key, value);
    return value;
  }
  // Rewrites one role_info key of kPlayer's record and saves the whole body again. Adding a key
  // that exists replaces its value, and the JSON object takes ownership of the new number.
  void EditRole(const char* key, int64_t value) {
    CWireReader::JsonPtr record = CWireReader::Parse(StoredBody());
    json_object_object_add(json_object_object_get(record.get(), "role_info"), key, json_object_new_int64(value));
    CRecordStore::SRow row;
    row.body = json_object_to_json_string_ext(record.get(), JSON_C_TO_STRING_PLAIN);
    Write([&](CDatabase& db) { CRecordStore(db).Save(kPlayer, 1, row, kStart); });
  }

  // Builds the body by hand, with numbers sent as quoted strings: a map_id of 1008 becomes
  // "map_id":"1008". The uid needs an entry in m_Tokens; for an unknown one the lookup would add
  // an empty token and send that.
  CServerClient::SReply Call(int64_t uid, const char* path, const Fields& fields) {
    std::string body = R"({"uid":")" + std::to_string(uid) + R"(","login_token":")" + m_Tokens[uid] + R"(")";
    for (const auto& field : fields) body += ",\"" + field.first + "\":\"" + std::to_string(field.second) + "\"";
    return Client().Call(ZonePath(path), body + "}");
  }
  CServerClient::SReply Call(const char* path, const Fields& fields) { return Call(kPlayer, path, fields); }

  // Starts a fight on the level; its id.
  int64_t StartOn(const char* path, int64_t mapId, int64_t defender = 0) {
    // A defender of 0 means there is none, and the key is then left out of the request.
    Fields fields{{"map_id", mapId}};
    if (defender != 0) fields["defender"] = defender;
    CServerClient::SReply reply = Call(path, fields);
    // A non-fatal check, as a function that returns a value cannot use ASSERT. After a refusal the
    // caller gets 0 as the id.
    EXPECT_EQ(reply.code, 0) << path << " " << mapId;
    return reply.code == 0 ? std::stoll(reply.fields["user_fight_id"]) : 0;
  }
  // Moves the server's clock without sleeping, so a wait of a whole day costs no real time.
  void Wait(int64_t seconds) { Server().Clock().Advance(seconds * 1000); }
  int64_t Now() { return Server().Clock().NowSeconds(); }

  // A campaign end on level 1008 that rates 5 within its par time.
  static Fields CampaignEnd(int64_t id) {
    // The tests copy this and override single keys. The function is static so that the row
    // lambdas, which capture nothing, can call it.
    return {{"user_fight_id", id}, {"map_id", 1008}, {"result", 1},   {"rating", 5},       {"kills", 20},
            {"deaths", 1},         {"headshots", 10}, {"max_combo", 10}, {"revives", 0},   {"fight_sec", 100},
            {"got_gold", 100},     {"got_pop", 10},  {"got_exp", 100}};
  }

  std::map<int64_t, std::string> m_Tokens;
};

// Each row first brings about its situation, then names the one request that must be refused.
// Several rows share a code, so the row's text is what tells a failure apart.
TEST_F(FightTest, RefusedStartsEndsAndDrawsLeaveTheRecordAsItWas) {
  struct SRow {
    const char* what;
    // Prepares what the row needs; the request's path and fields.
    std::function<void(FightTest&, const char*&, Fields&)> prepare;
    int code;
  };
  const SRow rows[] = {
      {"an end without a start",
       [](FightTest&, const char*& path, Fields& f) {
         path = "stage/fight_end";
         f = CampaignEnd(999);
       },
       5007},
      {"an end of another kind",
       [](FightTest& t, const char*& path, Fields& f) {
         const int64_t id = t.StartOn("stage/fight_start", 1008);
         t.Wait(60);
         // The id and level are those of the campaign start, so the only mismatch is the kind of
         // fight in the path.
         path = "multi/fight_end";
         f = CampaignEnd(id);
         f["map_id"] = 1008;
       },
       5007},
      {"a fight too short",
       [](FightTest& t, const char*& path, Fields& f) {
         const int64_t id = t.StartOn("stage/fight_start", 1008);
         // The claimed fight_sec of 100 does not help here: the server's clock counts. Rows below
         // wait 60 s with the same claim and their end is accepted.
         t.Wait(4);
         path = "stage/fight_end";
         f = CampaignEnd(id);
       },
       5007},
      {"a fight past the level's time and the margin",
       [](FightTest& t, const char*& path, Fields& f) {
         const int64_t id = t.StartOn("stage/fight_start", 1008);
         // The level's 600 s, the margin of 60 s and one second more: 661 s is just too late.
         t.Wait(600 + 60 + 1);
         path = "stage/fight_end";
         f = CampaignEnd(id);
       },
       5007},
      {"an end on another level",
       [](FightTest& t, const char*& path, Fields& f) {
         const int64_t id = t.StartOn("stage/fight_start", 1008);
         t.Wait(60);
         path = "stage/fight_end";
         f = CampaignEnd(id);
         // Level 1001 can be started by this player, as rows below do, so the refusal comes from
         // the id belonging to level 1008.
         f["map_id"] = 1001;
       },
       5004},
      {"a level not open yet",
       [](FightTest&, const char*& path, Fields& f) {
         path = "stage/fight_start";
         f = {{"map_id", 1002}};
       },
       5007},
      {"a level of another fight",
       [](FightTest&, const char*& path, Fields& f) {
         path = "stage/fight_start";
         f = {{"map_id", 1004}};
       },
       5008},
      {"a level that does not exist",
       [](FightTest&, const char*& path, Fields& f) {
         path = "stage/fight_start";
         f = {{"map_id", 4242}};
       },
       5006},
      {"no stamina",
       [](FightTest& t, const char*& path, Fields& f) {
         t.EditRole("power", 0);
         // Puts the mark at the present, so no time has passed since it when the start is sent.
         t.EditRole("power_mark_time", t.Now());
         t.EditRole("energy", 9);
         path = "stage/fight_start";
         f = {{"map_id", 1008}};
       },
       5005},
      {"a challenge of oneself",
       [](FightTest&, const char*& path, Fields& f) {
         path = "arena/fight_start";
         f = {{"map_id", 1009}, {"defender", kPlayer}};
       },
       5008},
      {"a challenge of a player without a record",
       [](FightTest&, const char*& path, Fields& f) {
         path = "arena/fight_start";
         // SetUp creates only the two players, so the next uid has no record.
         f = {{"map_id", 1009}, {"defender", kDefender + 1}};
       },
       5006},
      {"no arena challenge left today",
       [](FightTest& t, const char*& path, Fields& f) {
         t.EditRole("arena_fight_day_cnt", 5);
         t.EditRole("day_mark_time", t.Now());  // today's count
         path = "arena/fight_start";
         f = {{"map_id", 1009}, {"defender", kDefender}};
       },
       5005},
      {"a gift of a lost campaign fight",
       [](FightTest& t, const char*& path, Fields& f) {
         const int64_t id = t.StartOn("stage/fight_start", 1001);
         t.Wait(60);
         Fields end = CampaignEnd(id);
         end["map_id"] = 1001;
         // Result and rating both go to 0 to turn the winning base request into a loss.
         end["result"] = 0;
         end["rating"] = 0;
         // The lost end itself has to be accepted; only then does the refusal below come from the
         // draw and not from a fight still open.
         EXPECT_EQ(t.Call("stage/fight_end", end).code, 0);
         path = "event/fight_gift";
         f = {{"fight_type", 101}, {"user_fight_id", id}, {"draw_type", 1}};
       },
       5007},
      {"a blue card without the credits",
       [](FightTest& t, const char*& path, Fields& f) {
         const int64_t id = t.StartOn("stage/fight_start", 1001);
         t.Wait(60);
         Fields end = CampaignEnd(id);
         // The fight keeps its winning result, unlike in the row above, so the draw gets as far as
         // its price and fails with 5002.
         end["map_id"] = 1001;
         EXPECT_EQ(t.Call("stage/fight_end", end).code, 0);
         path = "event/fight_gift";
         f = {{"fight_type", 101}, {"user_fight_id", id}, {"draw_type", 3}};
       },
       5002},
  };
  for (const SRow& row : rows) {
    const char* path = nullptr;
    Fields fields;
    row.prepare(*this, path, fields);
    // Taken after prepare, since starts, ends and edits made there change the record too. What is
    // compared is the effect of the refused request alone.
    const std::string before = StoredBody();
    const std::string defender = StoredBody(kDefender);
    EXPECT_EQ(Call(path, fields).code, row.code) << row.what;
    EXPECT_EQ(StoredBody(), before) << row.what;
    EXPECT_EQ(StoredBody(kDefender), defender) << row.what;
    // Undoes what rows drained, so that a later start is not refused for stamina or for the arena
    // count instead of its own reason.
    EditRole("power", 200);
    EditRole("arena_fight_day_cnt", 0);
    Wait(86400);  // the next day's plays
  }
}

TEST_F(FightTest, DailyPlaysAndTheSecondGiftDrawAreRefused) {
  // Level 1008 allows two plays a day (ratio 1).
  for (int play = 0; play < 2; ++play) StartOn("stage/fight_start", 1008);
  std::string before = StoredBody();
  EXPECT_EQ(Call("stage/fight_start", {{"map_id", 1008}}).code, 5005);
  EXPECT_EQ(StoredBody(), before);
  // The next local day the plays start again.
  Wait(86400);
  const int64_t id = StartOn("stage/fight_start", 1008);
  Wait(100);
  ASSERT_EQ(Call("stage/fight_end", CampaignEnd(id)).code, 0);
  const Fields draw{{"fight_type", 101}, {"user_fight_id", id}, {"draw_type", 2}};
  // Read after the end, so whatever the end paid does not disturb the price check below.
  const int64_t credits = StoredRole("point");
  ASSERT_EQ(Call("event/fight_gift", draw).code, 0);
  EXPECT_EQ(StoredRole("point"), credits - 10);
  // The first draw changed the record, so the snapshot is taken anew before the repeat.
  before = StoredBody();
  EXPECT_EQ(Call("event/fight_gift", draw).code, 5007);
  EXPECT_EQ(StoredBody(), before);
}

// Each row raises one claim of an otherwise ordinary end and checks the value in the reply. The
// 120 s are two minutes, so the time part is 2 x 600 = 1200 coins, 2 x 30 = 60 pop and 2 x 600 =
// 1200 experience.
TEST_F(FightTest, ClaimsPastWhatTheFightGivesStopAtTheBound) {
  struct SRow {
    const char* key;
    int64_t claimed;
    const char* replyKey;
    int64_t bound;
  };
  // 120 s on level 1008 (300 coins and 20 pop at any rating above 0) with
  // the settings' 600 coins, 30 pop and 600 experience a minute.
  const SRow rows[] = {
      {"got_gold", 1000000000, "got_gold", 300 + 1200},
      {"got_pop", 1000000000, "got_pop", 20 + 60},
      {"got_exp", 1000000000, "got_exp", 1200},
      // Two revives past the allowance: 100 - 2 x 10 rates 4.
      {"revives", 4, "rating", 4},
  };
  for (const SRow& row : rows) {
    const int64_t id = StartOn("stage/fight_start", 1008);
    Wait(120);
    Fields end = CampaignEnd(id);
    end[row.key] = row.claimed;
    // Read between start and end, so the difference is what the end paid. It has to match the gold
    // in the reply, which shows that the bounded amount is stored and not the claim.
    const int64_t gold = StoredRole("gold");
    CServerClient::SReply reply = Call("stage/fight_end", end);
    ASSERT_EQ(reply.code, 0) << row.key;
    EXPECT_EQ(std::stoll(reply.fields[row.replyKey]), row.bound) << row.key;
    EXPECT_EQ(StoredRole("gold"), gold + std::stoll(reply.fields["got_gold"])) << row.key;
    Wait(86400);  // the next day's plays
  }
}

TEST_F(FightTest, AWonChallengeSwapsTheBetterRankOfADefenderPast31Bits) {
  Write([&](CDatabase& db) {
    // The braces around int64_t make both pairs the same type, which the list in the loop needs.
    // The player begins at -1, without a rank, and the defender at 3.
    for (const auto& rank : {std::make_pair(kPlayer, int64_t{-1}), std::make_pair(kDefender, int64_t{3})}) {
      std::string body;
      CRecordStore(db).Find(rank.first, 1, body);
      CWireReader::JsonPtr record = CWireReader::Parse(body);
      json_object_object_add(json_object_object_get(record.get(), "stat_info"), "hero_rank",
                             json_object_new_int64(rank.second));
      CRecordStore::SRow row;
      row.body = json_object_to_json_string_ext(record.get(), JSON_C_TO_STRING_PLAIN);
      // The rank is kept both in the body and in a column, so the setup writes the same value to
      // the two places.
      row.heroRank = rank.second;
      CRecordStore(db).Save(rank.first, 1, row, kStart);
    }
  });
  const int64_t id = StartOn("arena/fight_start", 1009, kDefender);
  Wait(90);
  Fields end{{"user_fight_id", id}, {"map_id", 1009}, {"defender", kDefender}, {"result", 1}, {"rating", 5},
             {"kills", 3}, {"got_gold", 0}, {"got_pop", 0}, {"got_exp", 0}};
  CServerClient::SReply reply = Call("arena/fight_end", end);
  ASSERT_EQ(reply.code, 0);
  EXPECT_EQ(reply.fields["hero_rank"], "3");
  // Reads the column with plain SQL instead of through the record's body. A missing row gives 0,
  // which matches neither 3 nor -1 and so fails the checks.
  auto rankColumn = [&](int64_t uid) {
    int64_t rank = 0;
    Write([&](CDatabase& db) {
      CStatement& find = db.Query("SELECT hero_rank FROM record WHERE uid = ?1 AND zone_id = 1").Bind(1, uid);
      if (find.Step()) rank = find.Int(0);
      // The statement is held by reference and outlives this lambda, so it is reset here rather
      // than left in the middle of a row.
      find.Reset();
    });
    return rank;
  };
  EXPECT_EQ(rankColumn(kPlayer), 3);
  // The defender takes over the player's former -1, so the two ranks are exchanged and 3 is not
  // held twice.
  EXPECT_EQ(rankColumn(kDefender), -1);
  CWireReader::JsonPtr defender = CWireReader::Parse(StoredBody(kDefender));
  // Borrowed from the parsed record, so it is valid only as long as defender lives.
  json_object* stats = json_object_object_get(defender.get(), "stat_info");
  int64_t count = 0;
  int64_t lost = 0;
  CWireReader::ReadInt64(stats, "arena_defencecnt", count);
  CWireReader::ReadInt64(stats, "arena_defencelose", lost);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(lost, 1);
  // A lost fight next time swaps nothing back.
  const int64_t next = StartOn("arena/fight_start", 1009, kDefender);
  Wait(90);
  // The request is reused with the new fight's id, as the first fight has already ended.
  end["user_fight_id"] = next;
  end["result"] = 0;
  end["rating"] = 1;
  ASSERT_EQ(Call("arena/fight_end", end).code, 0);
  EXPECT_EQ(rankColumn(kPlayer), 3);
}

// SetUp makes no account for the bot, so the start must accept a defender known from the settings.
// The player has no rank yet, and the -1 in the reply shows that beating the bot gives none.
TEST_F(FightTest, ABotDefenderIsChallengedAndKeepsItsRank) {
  const int64_t bot = 1001;  // ranked first in the settings
  const int64_t id = StartOn("arena/fight_start", 1009, bot);
  // The challenge is counted at the start, before any end is sent.
  EXPECT_EQ(StoredRole("arena_fight_day_cnt"), 1);
  Wait(90);
  Fields end{{"user_fight_id", id}, {"map_id", 1009}, {"defender", bot}, {"result", 1}, {"rating", 5},
             {"kills", 3}, {"got_gold", 0}, {"got_pop", 1000000}, {"got_exp", 0}};
  CServerClient::SReply reply = Call("arena/fight_end", end);
  ASSERT_EQ(reply.code, 0);
  EXPECT_EQ(reply.fields["hero_rank"], "-1");
  // The win's pop: 90 s of fighting, and the challenge bonus of the bot's
  // level 12 (1000 + 11 x 11 x 30).
  EXPECT_EQ(std::stoll(reply.fields["got_pop"]), 45 + 1000 + 121 * 30);
}

}  // namespace
