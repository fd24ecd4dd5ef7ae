// Other players' files and profiles through the running server: only
// public data leaves it, uids stay whole, and the uid lists are bounded.
#include <gtest/gtest.h>
#include <json-c/json.h>

#include "net/wire/CWireReader.h"
#include "server/store/CAccountStore.h"
#include "server/store/CRecordStore.h"
#include "server/support/ApiPaths.h"
#include "server/support/ServerFixture.h"

namespace {

// Past 31 bits: a 32-bit read turns it negative.
constexpr int64_t kArenaOtherUid = 2147483649LL;

// Sets up two players: a guest who does the asking through the client, and another account with a
// game record, written straight into the store. The tests request the second one's data by uid and
// compare the reply with what was stored. Call adds the guest's uid and token to a request, and
// GetUids builds on it for the requests that take a list of uids.
class ArenaFilesTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    CServerClient::SReply guest = RegisterGuest(Client(), "device-arena");
    ASSERT_EQ(guest.code, 0);
    m_Uid = guest.fields["uid"];
    m_Token = guest.fields["login_token"];
    // Enters the zone before the tests ask it for other players' data.
    ASSERT_EQ(Call("server/enter", R"("client_type":"1")").code, 0);
    std::string error;
    // Writing through the store lets the test choose the uid and the secret columns, which
    // registration over the wire would not. The lambda's error text is printed if the write
    // doesn't commit.
    ASSERT_EQ(Server().Store().Write(
                  [](CDatabase& db) {
                    CAccountStore::SAccount other;
                    other.uid = kArenaOtherUid;
                    other.userName = "other-name";
                    // These values are unlike anything else in the data, so finding one in a reply
                    // tells exactly which column got out.
                    other.pwSalt = "salt-secret-1";
                    other.pwHash = "hash-secret-2";
                    other.tokenDigest = "token-secret-3";
                    other.deviceId = "device-secret-4";
                    CAccountStore(db).Insert(other, 0);
                    // The profile's nickname differs on purpose from "Old name" in the record
                    // below, so a test can tell which of the two a reply used.
                    CAccountStore(db).SetProfile(kArenaOtherUid, "Other", "Clan");
                    CAccountStore(db).SetAvatarUrl(kArenaOtherUid, "https://example.org/other.png");
                    CRecordStore::SRow row;
                    // The body mixes what an opponent may see (level, guns, arena wins) with what
                    // must stay private: gold, points, purchases, relations, quests and mail.
                    row.body = R"({"role_info":{"uid":2147483649,"level":7,"gold":987654,"point":876543,)"
                               R"("nickname":"Old name","power_day_buy_cnt":3},"gun_list":[{"upid":9,"rid":100001}],)"
                               R"("bag_list":[],"stat_info":{"hero_rank":4,"arena_attackwin":11},)"
                               R"("relation_list":[{"uid":5,"relation_type":1}],"quest_list":[{"tid":1}],)"
                               R"("mail_unread":{"sys_cnt":2}})";
                    row.level = 7;
                    row.heroRank = 4;
                    return CRecordStore(db).Save(kArenaOtherUid, 1, row, 0);
                  },
                  error),
              CStore::COMMITTED)
        << error;
  }

  // The fields are ready-made JSON members without outer braces. They must not be empty, since a
  // comma already stands before them.
  CServerClient::SReply Call(const char* path, const std::string& fields) {
    return Client().Call(ZonePath(path), R"({"uid":")" + m_Uid + R"(","login_token":")" + m_Token + R"(",)" +
                                             fields + "}");
  }
  // The uids travel as one comma-separated text, not as a JSON array, so malformed lists can be
  // sent just as they are.
  CServerClient::SReply GetUids(const char* path, const std::string& uids) {
    return Call(path, R"("get_uids":")" + uids + R"(")");
  }

  std::string m_Uid;
  std::string m_Token;
};

TEST_F(ArenaFilesTest, AFileCarriesTheFighterAndNothingPrivate) {
  CServerClient::SReply reply = GetUids("server/get_file", "2147483649");
  ASSERT_EQ(reply.code, 0) << reply.json;
  // Searches the reply's raw text, so a private value fails the test wherever in the reply it
  // turns up. The last four are key names, the two numbers before them the record's gold and
  // points.
  for (const char* secret : {"salt-secret-1", "hash-secret-2", "token-secret-3", "device-secret-4", "other-name",
                             "987654", "876543", "relation_list", "quest_list", "mail_unread", "power_day_buy_cnt"}) {
    EXPECT_EQ(reply.json.find(secret), std::string::npos) << secret;
  }
  CWireReader::JsonPtr json = CWireReader::Parse(reply.json);
  // The pointers taken from here on are borrowed from the parsed tree and hold only while json
  // lives.
  json_object* files = nullptr;
  ASSERT_TRUE(json_object_object_get_ex(json.get(), "file_list", &files));
  ASSERT_EQ(json_object_array_length(files), 1u);
  json_object* file = json_object_array_get_idx(files, 0);
  json_object* role = nullptr;
  ASSERT_TRUE(json_object_object_get_ex(file, "role_info", &role));
  int64_t uid = 0;
  // Read as 64 bits: 2147483649 doesn't fit a signed 32-bit number.
  ASSERT_TRUE(CWireReader::ReadInt64(role, "uid", uid));
  EXPECT_EQ(uid, kArenaOtherUid);
  std::string nickname;
  EXPECT_TRUE(CWireReader::ReadText(role, "nickname", nickname));
  // The account's current nickname replaces the record's "Old name".
  EXPECT_EQ(nickname, "Other");
  json_object* guns = nullptr;
  // The gun list must still arrive, so an answer stripped of everything would not pass.
  EXPECT_TRUE(json_object_object_get_ex(file, "gun_list", &guns));
  EXPECT_EQ(json_object_array_length(guns), 1u);
}

TEST_F(ArenaFilesTest, AProfileIsTheAccountsPublicNamesAndTheRecordsCounts) {
  // Asks for a stored player and a bot in one list; the answers are expected in the order asked.
  CServerClient::SReply reply = GetUids("server/get_base_file", "2147483649,1001");
  ASSERT_EQ(reply.code, 0) << reply.json;
  EXPECT_EQ(reply.json.find("device-secret-4"), std::string::npos);
  CWireReader::JsonPtr json = CWireReader::Parse(reply.json);
  json_object* list = nullptr;
  ASSERT_TRUE(json_object_object_get_ex(json.get(), "file_list", &list));
  ASSERT_EQ(json_object_array_length(list), 2u);
  json_object* other = json_object_array_get_idx(list, 0);
  std::string text;
  int64_t value = 0;
  ASSERT_TRUE(CWireReader::ReadInt64(other, "uid", value));
  EXPECT_EQ(value, kArenaOtherUid);
  ASSERT_TRUE(CWireReader::ReadText(other, "portrait_url", text));
  EXPECT_EQ(text, "https://example.org/other.png");
  ASSERT_TRUE(CWireReader::ReadText(other, "clan_name", text));
  EXPECT_EQ(text, "Clan");
  // The next three counts come from the record under other names: level 7 as rank_level, hero_rank
  // 4, and arena_attackwin 11 as challenge_win.
  ASSERT_TRUE(CWireReader::ReadInt64(other, "rank_level", value));
  EXPECT_EQ(value, 7);
  ASSERT_TRUE(CWireReader::ReadInt64(other, "hero_rank", value));
  EXPECT_EQ(value, 4);
  ASSERT_TRUE(CWireReader::ReadInt64(other, "challenge_win", value));
  EXPECT_EQ(value, 11);
  // The second is a bot of the settings.
  ASSERT_TRUE(CWireReader::ReadText(json_object_array_get_idx(list, 1), "nick_name", text));
  EXPECT_EQ(text, "Warden");
}

TEST_F(ArenaFilesTest, UidListsOutOfBoundsAreRefusedWhole) {
  // The same uid 21 times, joined by commas: repeats count towards the bound.
  std::string twentyOne;
  for (int i = 0; i < 21; ++i) twentyOne += (i > 0 ? "," : "") + std::string("1001");
  // Malformed or oversized lists give 5008, well-formed uids that belong to nobody 5006.
  // 9999999999999999999 is past the 64-bit range and so malformed, while 99999999999 fits and is
  // merely unknown. The first row points into twentyOne, which must stay unchanged while the rows
  // are in use.
  const struct {
    const char* uids;
    int code;
  } cases[] = {
      {twentyOne.c_str(), 5008}, {"", 5008}, {"1001,,1002", 5008}, {"-5", 5008},
      {"1001,abc", 5008},        {"9999999999999999999", 5008}, {"99999999999", 5006},
      {"1001,4294967296", 5006},
  };
  for (const char* path : {"server/get_file", "server/get_base_file"}) {
    for (const auto& row : cases) {
      // Taken before the request so that a refusal can be shown to leave the rows as they were.
      const std::string before = Rows();
      CServerClient::SReply reply = GetUids(path, row.uids);
      EXPECT_EQ(reply.code, row.code) << path << " " << row.uids;
      // One bad uid spoils the list: "1001,4294967296" must not return the bot's entry alone.
      EXPECT_EQ(reply.json.find("file_list"), std::string::npos) << path << " " << row.uids;
      EXPECT_EQ(Rows(), before) << path << " " << row.uids;
    }
  }
  // Twenty is the bound, not past it.
  EXPECT_EQ(GetUids("server/get_file", twentyOne.substr(5)).code, 0);
}

}  // namespace
