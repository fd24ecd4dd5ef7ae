// Server entry through the running server: the new player's record, a
// stored record brought to the server clock, and the gifts sent once.
#include <gtest/gtest.h>
#include <json-c/json.h>

#include "net/wire/CWireReader.h"
#include "server/handlers/account/CCredentials.h"
#include "server/records/CRecordClock.h"
#include "server/store/CAccountStore.h"
#include "server/store/CRecordStore.h"
#include "server/support/ApiPaths.h"
#include "server/support/ServerFixture.h"
#include "support/CServerContentCopy.h"

namespace {

// A uid past 31 bits that a 32-bit signed read would turn negative.
constexpr int64_t kSeededUid = 2147483649LL;
constexpr int64_t kDay = CRecordClock::kDaySeconds;

// Runs a server with one seeded account. A test writes rows straight into the store with Seed and
// Gift, sets the clock, enters through the client and looks at the reply, then often enters again
// to see what the first entry stored. The account has no record until a test seeds one.
class EntryTest : public ServerFixture {
 protected:
  void SetUp() override {
    // The entry's own mail counters are under test: no welcome mails.
    std::string error;
    ASSERT_TRUE(m_Content.MakeWithoutWelcomeMails(ZORVO_SERVER_CONTENT, &error)) << error;
    m_strContent = m_Content.Folder();
    // The server starts in here, so the content folder has to be set before, and the account can
    // be written only after.
    ServerFixture::SetUp();
    // The plain token is kept for the requests; the account row gets its digest alone.
    m_Token = CCredentials::NewToken();
    Write([&](CDatabase& db) {
      CAccountStore::SAccount account;
      account.uid = kSeededUid;
      account.userName = "seeded";
      account.deviceId = "dev";
      account.tokenDigest = CCredentials::TokenDigest(m_Token);
      CAccountStore(db).Insert(account, 0);
    });
  }

  // Runs the work as one store write and fails the test unless it is committed. Reads go through
  // here as well, so the tests need no second way into the store.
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
  // Stored as it is, past the limit too.
  void Seed(const std::string& body, int zone = 1) {
    Write([&](CDatabase& db) {
      // OR REPLACE lets a test seed the same zone again and start over from a known record.
      db.Query("INSERT OR REPLACE INTO record (uid, zone_id, body, updated) VALUES (?1, ?2, ?3, 0)")
          .Bind(1, kSeededUid)
          .Bind(2, static_cast<int64_t>(zone))
          .Bind(3, body)
          .Run();
    });
  }
  // The body goes in unchecked, so broken gifts can be placed too. Zone 0 makes a gift for
  // whichever zone the player enters next.
  void Gift(const std::string& body, int zone) {
    Write([&](CDatabase& db) {
      db.Query("INSERT INTO gift (uid, zone_id, body, created) VALUES (?1, ?2, ?3, 0)")
          .Bind(1, kSeededUid)
          .Bind(2, static_cast<int64_t>(zone))
          .Bind(3, body)
          .Run();
    });
  }
  std::string StoredBody(int zone = 1) {
    std::string body;
    // The body stays empty when there is no record, which a test uses to show that a refused entry
    // stored nothing.
    Write([&](CDatabase& db) { CRecordStore(db).Find(kSeededUid, zone, body); });
    return body;
  }

  // Server seconds at a local time of a day (days since 1970, local).
  int64_t LocalTime(int64_t day, int hour, int minute) {
    // The offset is taken away because local time is server time plus the offset. With an offset
    // of 3600, local midnight of a day is 3600 s before midnight UTC. The tests thus hold for
    // whatever offset the settings name.
    return day * kDay + hour * 3600 + minute * 60 - Server().Config().entry.utcOffsetSeconds;
  }
  // The tests count in seconds, the server's clock in milliseconds.
  void SetClock(int64_t seconds) { Server().Clock().Set(seconds * 1000); }

  // Owns the parsed reply. The objects that Get, Role and At hand out belong to it and must not be
  // used after it is gone; Enter().Role() is good just within one expression.
  struct SEntry {
    int code = -1;
    CWireReader::JsonPtr json;
    // Null both for a key that is missing and for one sent as JSON null.
    json_object* Get(const char* key) const {
      json_object* value = nullptr;
      json_object_object_get_ex(json.get(), key, &value);
      return value;
    }
    json_object* Role() const { return Get("role_info"); }
    // Does not check that the list is there, so a test that doubts it asks Get first.
    size_t Count(const char* list) const { return json_object_array_length(Get(list)); }
    json_object* At(const char* list, size_t i) const { return json_object_array_get_idx(Get(list), i); }
  };
  // The uid travels as text, as the client sends it. The path can be replaced to try an address
  // without a zone or with an unknown one.
  SEntry Enter(int64_t uid, const std::string& token, const std::string& path = ZonePath("server/enter")) {
    CServerClient::SReply reply = Client().Call(
        path, R"({"uid":")" + std::to_string(uid) + R"(","login_token":")" + token + R"(","client_type":"1"})");
    SEntry entry;
    entry.code = reply.code;
    entry.json = CWireReader::Parse(reply.json);
    return entry;
  }
  SEntry Enter() { return Enter(kSeededUid, m_Token); }

  static int64_t Int(json_object* object, const char* key) {
    // A value no test expects, left in place when the key is missing or does not read, so an
    // absent key cannot pass for 0. Numbers sent as text are read like plain ones.
    int64_t value = -999999;
    CWireReader::ReadInt64(object, key, value);
    return value;
  }

  CServerContentCopy m_Content;
  std::string m_Token;
};

TEST_F(EntryTest, FirstEntryMakesTheNewPlayerRecordAndTheReplyCarriesTheSettings) {
  CServerClient::SReply guest = RegisterGuest(Client(), "device-new");
  ASSERT_EQ(guest.code, 0);
  const int64_t uid = std::stoll(guest.fields["uid"]);
  // 2^32 + 1, so a uid cut to 32 bits anywhere on the way would come back as 1.
  EXPECT_EQ(uid, 4294967297LL);
  // Set before the entry, because the power mark and the end of the rented rifle are counted from
  // this moment.
  SetClock(1700000000);
  SEntry entry = Enter(uid, guest.fields["login_token"]);
  ASSERT_EQ(entry.code, 0);
  json_object* role = entry.Role();
  EXPECT_EQ(Int(role, "uid"), uid);
  EXPECT_EQ(Int(role, "power"), 200);
  EXPECT_EQ(Int(role, "energy"), 50);
  EXPECT_EQ(Int(role, "power_mark_time"), 1700000000);
  EXPECT_EQ(Int(role, "login_days"), 1);
  // Permanent pistol and rifle, a rifle rented for 30 days from now; vest,
  // helmet and boots.
  struct SItem {
    const char* list;
    size_t index;
    int64_t rid;
    int64_t expiry;
  };
  const SItem items[] = {{"gun_list", 0, 100001, 0},    {"gun_list", 1, 100002, 0},
                         {"gun_list", 2, 100007, 1700000000 + 30 * 86400},
                         {"armor_list", 0, 100010, 0}, {"armor_list", 1, 100906, 0}, {"armor_list", 2, 100016, 0}};
  ASSERT_EQ(entry.Count("gun_list"), 3u);
  ASSERT_EQ(entry.Count("armor_list"), 3u);
  for (const SItem& item : items) {
    EXPECT_EQ(Int(entry.At(item.list, item.index), "rid"), item.rid) << item.list << item.index;
    EXPECT_EQ(Int(entry.At(item.list, item.index), "ep_t"), item.expiry) << item.list << item.index;
  }
  ASSERT_EQ(entry.Count("bag_list"), 1u);
  // The bag names its contents by the user item id, not by the merchandise id, so the ids must be
  // those given to the items of this very record.
  EXPECT_EQ(Int(entry.At("bag_list", 0), "slave_gun_id"), Int(entry.At("gun_list", 0), "upid"));
  EXPECT_EQ(Int(entry.At("bag_list", 0), "vest_id"), Int(entry.At("armor_list", 0), "upid"));
  for (const char* list : {"spf_txt_list", "spf_sound_list", "licence_list", "uav_list", "level_list", "quest_list",
                           "achieve_list", "relation_list", "employ_list"}) {
    // An empty list has to be sent as a list: a missing one would be a different answer.
    ASSERT_NE(entry.Get(list), nullptr) << list;
    EXPECT_EQ(entry.Count(list), 0u) << list;
  }
  // The welcome gifts come with the first entry, in the settings' order,
  // applied: coins, credits and pop on the starting values, the medkits a
  // new item.
  const struct {
    int64_t type;
    int64_t count;
    int64_t rid;
  } welcome[] = {{101, 500, 0}, {102, 10, 0}, {103, 20, 0}, {201, 1, 100072}};
  ASSERT_EQ(entry.Count("gift_list"), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(Int(entry.At("gift_list", i), "type"), welcome[i].type) << i;
    EXPECT_EQ(Int(entry.At("gift_list", i), "cnt"), welcome[i].count) << i;
    EXPECT_EQ(Int(entry.At("gift_list", i), "rid"), welcome[i].rid) << i;
  }
  // The gifts are already in these balances: 1000 + 500 gold, 20 + 10 credits and 0 + 20 pop.
  EXPECT_EQ(Int(role, "gold"), 1500);
  EXPECT_EQ(Int(role, "point"), 30);
  EXPECT_EQ(Int(role, "pop"), 20);
  ASSERT_EQ(entry.Count("item_list"), 1u);
  EXPECT_EQ(Int(entry.At("item_list", 0), "rid"), 100072);
  // A full statistics block from the start: counts at 0, no hero rank yet.
  json_object* stats = entry.Get("stat_info");
  ASSERT_NE(stats, nullptr);
  EXPECT_EQ(Int(stats, "hero_rank"), -1);
  for (const char* count : {"arena_attackwin", "stage_headshot", "maxcombo", "multifight_cnt", "multifight_kills",
                            "multifight_deaths"}) {
    EXPECT_EQ(Int(stats, count), 0) << count;
  }
  // A record without an online ladder of its own gets the settings' one.
  ASSERT_EQ(entry.Count("online_gift_list"), 4u);
  EXPECT_EQ(Int(entry.At("online_gift_list", 0), "gift_sec"), 60);
  EXPECT_EQ(Int(entry.json.get(), "level"), 1);
  EXPECT_EQ(Int(entry.json.get(), "server_time"), 1700000000);
  EXPECT_EQ(Int(entry.json.get(), "lost_point"), 0);
  EXPECT_EQ(Int(entry.json.get(), "relive_price"), 20);
  EXPECT_EQ(Int(entry.json.get(), "brokerage_price"), 100);
  // The fatigue values at the top and in the settings, with the rest of
  // the settings' defaults.
  json_object* config = entry.Get("config_info");
  EXPECT_EQ(Int(entry.json.get(), "fatigue_power_interval"), 1200);
  EXPECT_EQ(Int(entry.json.get(), "fatigue_power_recover_val"), 10);
  const std::pair<const char*, int64_t> settings[] = {
      {"fatigue_power_interval", 1200}, {"fatigue_power_recover_val", 10}, {"fatigue_power_max_val", 200},
      {"fatigue_energy_max_val", 50},   {"prop_upgrade_freeze_time", 900}, {"show_nav_ad_bar", 0}};
  for (const auto& setting : settings) EXPECT_EQ(Int(config, setting.first), setting.second) << setting.first;
  for (const char* formula : {"exp_ratio", "gold_pack_big_ratio", "gold_pack_middle_ratio", "gold_pack_small_ratio",
                              "mhp_a", "mhp_b", "re_a", "re_b", "bc_a", "bc_b", "ctbc_k", "ctbc_b"}) {
    EXPECT_NE(entry.Get(formula), nullptr) << formula;
  }
  // Compared as text, so the number has to arrive as the settings write it and not as a longer
  // rendering of the same double.
  EXPECT_STREQ(json_object_get_string(entry.Get("mhp_a")), "0.083");
  ASSERT_EQ(entry.Count("energy_time_list"), 2u);
  EXPECT_EQ(Int(entry.At("energy_time_list", 1), "hour"), 18);
  ASSERT_EQ(entry.Count("fatigue_deduct_list"), 6u);
  EXPECT_EQ(Int(entry.At("fatigue_deduct_list", 0), "fight_type"), 101);
  EXPECT_EQ(Int(entry.At("fatigue_deduct_list", 0), "val"), 10);
  ASSERT_EQ(entry.Count("instance_list"), 1u);
  EXPECT_EQ(Int(entry.At("instance_list", 0), "su"), 1);
  EXPECT_EQ(Int(entry.Get("mail_unread"), "req_cnt"), 0);
  // The bag in use must be one the player has, here the single one of the new record.
  EXPECT_EQ(Int(entry.json.get(), "curr_bag_id"), Int(entry.At("bag_list", 0), "bag_id"));

  // The second entry finds the record the first one stored.
  SEntry again = Enter(uid, guest.fields["login_token"]);
  ASSERT_EQ(again.code, 0);
  EXPECT_EQ(again.Count("gun_list"), 3u);
  EXPECT_EQ(Int(again.At("gun_list", 2), "ep_t"), 1700000000 + 30 * 86400) << "the lifetime counts once";
  EXPECT_EQ(Int(again.Role(), "uid"), uid);
  // The welcome gifts came once: none now, the balances as they were.
  EXPECT_EQ(again.Count("gift_list"), 0u);
  EXPECT_EQ(Int(again.Role(), "gold"), 1500);
  EXPECT_EQ(again.Count("item_list"), 1u);
}

TEST_F(EntryTest, EntryNeedsTheAccountAndAZoneBase) {
  // A well-formed token that is not the account's is refused with 3, before any record is made.
  EXPECT_EQ(Enter(kSeededUid, CCredentials::NewToken()).code, 3);
  // An address without a zone and one with a zone the settings do not have get the same code 4.
  EXPECT_EQ(Enter(kSeededUid, m_Token, ApiPath("server/enter")).code, 4);
  EXPECT_EQ(Enter(kSeededUid, m_Token, "/z/9/api/v1/server/enter").code, 4);
  // None of the three refusals may leave a record behind.
  EXPECT_TRUE(StoredBody().empty());
}

// A record with every container filled, as a client stored it.
const char* const kFullRecord = R"({
  "role_info": {"uid": 5, "nickname": "Seed", "avatar_url": "https://a.test/p.png", "level": 7, "gold": 1234, "point": 56, "pop": 78,
                "power": 150, "power_mark_time": 0, "energy": 20},
  "curr_bag_id": 3, "spf_txt_rid": 80002,
  "bag_list": [{"bag_id": 3, "res_id": 100050, "master_gun_id": 11, "slave_gun_id": 0, "helmet_id": 0,
                "vest_id": 12, "shoes_id": 0}],
  "gun_list": [{"upid": 11, "rid": 100002, "dur": 80, "mup_lvl": 2,
                "atth_list": [{"rid": 200001, "ep_t": 0, "equip": 1}]}],
  "armor_list": [{"upid": 12, "rid": 100010, "dur": 70}],
  "item_list": [{"upid": 13, "rid": 100020, "cnt": 4, "ed_t": 1800000000}],
  "spf_txt_list": [{"upid": 14, "rid": 80002}],
  "spf_sound_list": [{"upid": 15, "rid": 80022}],
  "licence_list": [{"upid": 16, "rid": 100030, "ef_t": 0}],
  "uav_list": [{"rid": 100040, "c_cnt": 2, "b_cnt": 0, "b_s_t": 0, "b_p_t": 0}],
  "level_list": [{"mid": 1007, "lvl": 3, "cnt": 2}],
  "stat_info": {"hero_rank": 9, "stage_kills": 100},
  "quest_list": [{"tid": 5, "trg_a": 1}],
  "achieve_list": [{"aid": 6, "a_val": 2, "alt": 0}],
  "relation_list": [{"relation_type": 1, "uid": "4294967298", "nickname": "Friend"}],
  "online_gift_list": [{"gift_sec": 300, "gift_type": 101, "cnt": 50, "res_id": 0}],
  "employ_list": [{"uid": "4294967299"}],
  "mail_unread": {"sys_cnt": 2, "user_cnt": 5, "req_cnt": 1}
})";

TEST_F(EntryTest, AStoredRecordComesBackWithEveryContainerAndEntriesReplaceNotAdd) {
  Seed(kFullRecord);
  // The panels renamed the player since; the picture was never set.
  Write([](CDatabase& db) {
    // Changed in the account row, not in the record, so the two disagree on the name. The
    // account's name and title must win in the reply, while the picture, unset in the account,
    // keeps the record's value.
    db.Query("UPDATE account SET nickname = 'Renamed', user_title = 'Captain' WHERE uid = ?1").Bind(1, kSeededUid).Run();
  });
  SetClock(1700000000);
  SEntry first = Enter();
  ASSERT_EQ(first.code, 0);
  CWireReader::JsonPtr seeded = CWireReader::Parse(kFullRecord);
  // Walks every key of the seeded record, so a container added to it is checked without another
  // line here.
  json_object_object_foreach(seeded.get(), key, value) {
    json_object* sent = first.Get(key);
    ASSERT_NE(sent, nullptr) << key;
    // Left out because the entry changes this part: the account's name and uid and the clock's
    // values go into it. Its members are checked one by one below.
    if (strcmp(key, "role_info") == 0) continue;
    if (json_object_is_type(value, json_type_int)) {
      EXPECT_EQ(Int(first.json.get(), key), json_object_get_int64(value)) << key;  // plain values go as text
      continue;
    }
    // Plain form takes the blanks of the raw string out of the comparison. The order of the
    // members still counts, so the reply has to keep it.
    EXPECT_STREQ(json_object_to_json_string_ext(sent, JSON_C_TO_STRING_PLAIN),
                 json_object_to_json_string_ext(value, JSON_C_TO_STRING_PLAIN))
        << key;
  }
  // The record itself says uid 5; the account that entered decides.
  EXPECT_EQ(Int(first.Role(), "uid"), kSeededUid);
  EXPECT_EQ(Int(first.json.get(), "curr_bag_id"), 3);
  EXPECT_EQ(Int(first.Role(), "gold"), 1234);
  EXPECT_STREQ(json_object_get_string(json_object_object_get(first.Role(), "nickname")), "Renamed");
  EXPECT_STREQ(json_object_get_string(json_object_object_get(first.Role(), "user_title")), "Captain");
  EXPECT_STREQ(json_object_get_string(json_object_object_get(first.Role(), "avatar_url")), "https://a.test/p.png");
  EXPECT_EQ(Int(first.json.get(), "level"), 7);
  SEntry second = Enter();
  ASSERT_EQ(second.code, 0);
  // Lists stored again by the first entry must have their old lengths, otherwise each entry would
  // make the record grow.
  json_object_object_foreach(seeded.get(), name, list) {
    if (json_object_is_type(list, json_type_array)) {
      EXPECT_EQ(second.Count(name), json_object_array_length(list)) << name;
    }
  }
  // The row keeps the level and hero ranking beside the body.
  int64_t level = 0;
  int64_t heroRank = 0;
  Write([&](CDatabase& db) {
    CStatement& row = db.Query("SELECT level, hero_rank FROM record WHERE uid = ?1").Bind(1, kSeededUid);
    // A failure here leaves the lambda and not the test, which then goes on with both numbers at
    // 0.
    ASSERT_TRUE(row.Step());
    level = row.Int(0);
    heroRank = row.Int(1);
    // The row is still being read after one Step; Reset ends that before the write is committed.
    row.Reset();
  });
  EXPECT_EQ(level, 7);
  EXPECT_EQ(heroRank, 9);
}

// The steps are whole: 7199 s hold five of 1200 s, so power rises by 50 and the mark by 6000, and
// the 1199 s left count towards the next step. At or above the maximum nothing is saved up, and
// the mark moves to the present. 195 with six steps would be 255 and stops at 200; 250 is neither
// raised nor cut.
TEST_F(EntryTest, PowerComesBackByWholeStepsUpToTheMaximum) {
  // 1200 s a step, 10 power a step, 200 at most.
  struct {
    int64_t power;
    int64_t elapsed;
    int64_t power_after;
    // Seconds from the seeded mark to the stored one, not a time of its own.
    int64_t mark_moved;
  } const cases[] = {
      {0, 7200, 60, 7200},   // two hours: six steps
      {0, 7199, 50, 6000},   // the step under way keeps counting
      {0, 1199, 0, 0},       // not one step yet
      {195, 7200, 200, 7200},  // capped
      {250, 3600, 250, 3600},  // above the maximum (bought): kept
      {0, 400 * kDay, 200, 400 * kDay},
      {0, -600, 0, 0},  // a mark ahead of the clock waits for it
  };
  const int64_t start = 1700000000;
  for (const auto& test : cases) {
    // Seeded anew for each case, since the entry stores the power and the mark it worked out.
    Seed(R"({"role_info": {"power": )" + std::to_string(test.power) + R"(, "power_mark_time": )" +
         std::to_string(start) + R"(, "enter_time": )" + std::to_string(start) + "}}");
    SetClock(start + test.elapsed);
    SEntry entry = Enter();
    ASSERT_EQ(entry.code, 0);
    EXPECT_EQ(Int(entry.Role(), "power"), test.power_after) << test.power << " after " << test.elapsed;
    EXPECT_EQ(Int(entry.Role(), "power_mark_time"), start + test.mark_moved) << test.power << " after " << test.elapsed;
  }
}

TEST_F(EntryTest, TwoHoursAfterAnEntryWithNoPowerTheNextEntryGivesSixty) {
  const int64_t start = 1700000000;
  SetClock(start);
  // Unlike the table above, nothing is seeded between the two entries: the second works from what
  // the first one stored.
  Seed(R"({"role_info": {"power": 0, "power_mark_time": 1700000000}})");
  ASSERT_EQ(Int(Enter().Role(), "power"), 0);
  // Two hours in milliseconds, which make six steps of 1200 s at 10 power each.
  Server().Clock().Advance(2 * 3600 * 1000);
  EXPECT_EQ(Int(Enter().Role(), "power"), 60);
}

TEST_F(EntryTest, DailyCountersLevelPlaysAndEnergyFollowTheLocalDay) {
  const int64_t day = 19700;
  // There is no "enter_time" here. The first entry then counts as the same day: the counters, the
  // plays and the login days stay as seeded.
  Seed(R"({"role_info": {"energy": 0, "power_day_buy_cnt": 3, "arena_fight_day_cnt": 4, "gold_buy_day_cnt": 5,
                          "day_online_sec": 600, "guide_step": 7, "login_days": 4},
           "level_list": [{"mid": 1007, "lvl": 3, "cnt": 2}, {"mid": 1006, "lvl": 1, "cnt": 5}]})");
  SetClock(LocalTime(day, 23, 0));
  SEntry evening = Enter();
  ASSERT_EQ(evening.code, 0);
  // At 23:00 nothing may be reset yet, and 23:59 below is still the same day.
  EXPECT_EQ(Int(evening.Role(), "power_day_buy_cnt"), 3);
  EXPECT_EQ(Int(evening.At("level_list", 1), "cnt"), 5);
  EXPECT_EQ(Int(evening.Role(), "login_days"), 4);
  SetClock(LocalTime(day, 23, 59));
  EXPECT_EQ(Int(Enter().Role(), "arena_fight_day_cnt"), 4);
  // Past midnight: the day's counters and plays start again; the rest stays.
  SetClock(LocalTime(day + 1, 0, 10));
  SEntry morning = Enter();
  for (const char* counter : {"power_day_buy_cnt", "arena_fight_day_cnt", "gold_buy_day_cnt", "day_online_sec"}) {
    EXPECT_EQ(Int(morning.Role(), counter), 0) << counter;
  }
  EXPECT_EQ(Int(morning.Role(), "guide_step"), 7);
  EXPECT_EQ(Int(morning.At("level_list", 0), "cnt"), 0);
  // The level reached is kept; just the plays of the day go back to 0.
  EXPECT_EQ(Int(morning.At("level_list", 0), "lvl"), 3);
  EXPECT_EQ(Int(morning.At("level_list", 1), "cnt"), 0);
  // The day after the last entry adds one to the row of days: 4 becomes 5.
  EXPECT_EQ(Int(morning.Role(), "login_days"), 5);
  // No supply time passed since 23:00; the one at 12:00 fills the energy.
  EXPECT_EQ(Int(morning.Role(), "energy"), 0);
  // One minute short of the supply time gives nothing, and the exact minute does. The energy is
  // filled to its maximum of 50, not raised by an amount.
  SetClock(LocalTime(day + 1, 11, 59));
  EXPECT_EQ(Int(Enter().Role(), "energy"), 0);
  SetClock(LocalTime(day + 1, 12, 0));
  EXPECT_EQ(Int(Enter().Role(), "energy"), 50);
  // A day missed starts the row of days again.
  SetClock(LocalTime(day + 3, 9, 0));
  EXPECT_EQ(Int(Enter().Role(), "login_days"), 1);
}

TEST_F(EntryTest, ADayOfTheMonthLaterIsAnotherDay) {
  // 2024-01-05 and 2024-02-05: the same day of the month, 31 days apart.
  const int64_t january5 = 19727;
  Seed(R"({"role_info": {"power_day_buy_cnt": 3, "login_days": 2}, "level_list": [{"mid": 1007, "lvl": 3, "cnt": 2}]})");
  SetClock(LocalTime(january5, 10, 0));
  // This entry stores the day that the next one is measured against.
  ASSERT_EQ(Int(Enter().Role(), "power_day_buy_cnt"), 3);
  SetClock(LocalTime(january5 + 31, 10, 0));
  SEntry entry = Enter();
  EXPECT_EQ(Int(entry.Role(), "power_day_buy_cnt"), 0);
  EXPECT_EQ(Int(entry.At("level_list", 0), "cnt"), 0);
  // The gap of 31 days breaks the row of days as well, so 2 becomes 1 and not 3.
  EXPECT_EQ(Int(entry.Role(), "login_days"), 1);
}

TEST_F(EntryTest, AnEndedFreezeIsClearedAndUnitsWhoseBuildingEndedAreBuilt) {
  const int64_t now = 1700000000;
  // 600 s a unit: of three started 1,300 s ago two are done, the third has
  // run 100 s; one with 550 s of work 100 s ago is done; one with 50 s of
  // work 100 s ago is still under way.
  const std::string started = std::to_string(now - 100);
  // In a unit's entry "c_cnt" counts the built ones, "b_cnt" those still to build, "b_s_t" is the
  // start of the work and "b_p_t" the seconds worked before that start.
  Seed(R"({"role_info": {"upgrade_user_prop_id": 11, "upgrade_effected_time": )" + std::to_string(now + 100) +
       R"(, "upgrade_type": 1, "upgrade_notice": 0},
           "uav_list": [{"rid": 100040, "c_cnt": 1, "b_cnt": 3, "b_s_t": )" + std::to_string(now - 1300) +
       R"(, "b_p_t": 0}, {"rid": 100041, "c_cnt": 0, "b_cnt": 1, "b_s_t": )" + started +
       R"(, "b_p_t": 550.0}, {"rid": 100042, "c_cnt": 0, "b_cnt": 2, "b_s_t": )" + started + R"(, "b_p_t": 50.5}]})");
  SetClock(now);
  SEntry entry = Enter();
  ASSERT_EQ(entry.code, 0);
  // The freeze ends 100 s from now, so this entry must leave it alone.
  EXPECT_EQ(Int(entry.Role(), "upgrade_user_prop_id"), 11);
  EXPECT_EQ(Int(entry.Role(), "upgrade_effected_time"), now + 100);
  json_object* building = entry.At("uav_list", 0);
  // 1300 s are two units of 600 s and 100 s over: built goes from 1 to 3, left from 3 to 1. The
  // 100 s are kept as progress and the start moves to now, otherwise the next entry would count
  // them twice.
  EXPECT_EQ(Int(building, "c_cnt"), 3);
  EXPECT_EQ(Int(building, "b_cnt"), 1);
  EXPECT_EQ(Int(building, "b_s_t"), now);
  json_object* progress = nullptr;
  ASSERT_TRUE(json_object_object_get_ex(building, "b_p_t", &progress));
  // Progress is read as a double, since it may have a fraction, as the third unit's 50.5 has.
  EXPECT_DOUBLE_EQ(json_object_get_double(progress), 100.0);
  json_object* done = entry.At("uav_list", 1);
  // 550 s done before and 100 s since the start make 650, past the 600 of one unit. Nothing is
  // left to build, so the start goes back to 0.
  EXPECT_EQ(Int(done, "c_cnt"), 1);
  EXPECT_EQ(Int(done, "b_cnt"), 0);
  EXPECT_EQ(Int(done, "b_s_t"), 0);
  json_object* underWay = entry.At("uav_list", 2);
  EXPECT_EQ(Int(underWay, "c_cnt"), 0);
  EXPECT_EQ(Int(underWay, "b_cnt"), 2);
  // 50.5 and 100 s do not make a unit, so the start and the progress both stay as they were.
  // Moving one without the other would lose or double the time.
  EXPECT_EQ(Int(underWay, "b_s_t"), now - 100);
  ASSERT_TRUE(json_object_object_get_ex(underWay, "b_p_t", &progress));
  EXPECT_DOUBLE_EQ(json_object_get_double(progress), 50.5);
  // The exact second of the end counts as ended.
  SetClock(now + 100);
  SEntry later = Enter();
  for (const char* key : {"upgrade_user_prop_id", "upgrade_effected_time", "upgrade_type"}) {
    EXPECT_EQ(Int(later.Role(), key), 0) << key;
  }
}

TEST_F(EntryTest, GiftsArriveOnceAppliedToTheRecord) {
  Seed(kFullRecord);
  // Seven gifts go in. The four good ones for zone 0 or zone 1 are given, and those for zone 0 and
  // zone 1 arrive together in the order they were stored. Counts and types written as text, as in
  // the second, are taken like numbers.
  Gift(R"({"title": "Invite", "cnt": 500, "type": 101, "rid": 0})", 0);
  Gift(R"({"title": "Credits", "cnt": "30", "type": "102", "rid": "0"})", 1);
  Gift(R"({"title": "Pop", "cnt": 7, "type": 103, "rid": 0})", 1);
  Gift(R"({"title": "Medkits", "cnt": 3, "type": 201, "rid": 100021})", 0);
  Gift(R"({"title": "Elsewhere", "cnt": 9, "type": 101, "rid": 0})", 2);
  Gift(R"({"title": "Broken", "cnt": 9, "type": 999, "rid": 0})", 1);
  Gift("not json", 1);
  SetClock(1700000000);
  SEntry entry = Enter();
  ASSERT_EQ(entry.code, 0);
  ASSERT_EQ(entry.Count("gift_list"), 4u);
  // The item gift keeps its title, count, type and merchandise id in the list, while the record
  // gets the item itself.
  json_object* item = entry.At("gift_list", 3);
  EXPECT_STREQ(json_object_get_string(json_object_object_get(item, "title")), "Medkits");
  EXPECT_EQ(Int(item, "cnt"), 3);
  EXPECT_EQ(Int(item, "type"), 201);
  EXPECT_EQ(Int(item, "rid"), 100021);
  // The seeded balances with the gifts added: 1234 + 500, 56 + 30 and 78 + 7. The 9 coins for zone
  // 2 are not among them.
  EXPECT_EQ(Int(entry.Role(), "gold"), 1734);
  EXPECT_EQ(Int(entry.Role(), "point"), 86);
  EXPECT_EQ(Int(entry.Role(), "pop"), 85);
  ASSERT_EQ(entry.Count("item_list"), 2u);
  json_object* added = entry.At("item_list", 1);
  EXPECT_EQ(Int(added, "rid"), 100021);
  EXPECT_EQ(Int(added, "cnt"), 3);
  // The highest id in the seeded record is 16, held by a licence and not by an item: the next id
  // has to look at every list, or two things would share one.
  EXPECT_EQ(Int(added, "upid"), 17);  // past every user item id of the record
  // Sent once: the second entry has none and keeps what they gave.
  SEntry second = Enter();
  ASSERT_EQ(second.code, 0);
  EXPECT_EQ(second.Count("gift_list"), 0u);
  EXPECT_EQ(Int(second.Role(), "gold"), 1734);
  EXPECT_EQ(second.Count("item_list"), 2u);
  // Another zone's gift and the ones this server cannot give stay, said once
  // in the log each time.
  int64_t left = 0;
  Write([&](CDatabase& db) {
    CStatement& count = db.Query("SELECT COUNT(*) FROM gift");
    count.Step();
    left = count.Int(0);
    count.Reset();
  });
  // One for zone 2, one of an unknown type and one that is not JSON. A gift that cannot be given
  // is kept, not deleted.
  EXPECT_EQ(left, 3);
  EXPECT_NE(Log().find("kept: unknown type 999"), std::string::npos);
  EXPECT_NE(Log().find("kept: not a JSON object"), std::string::npos);
}

TEST_F(EntryTest, BothRewardsOfAnInviteArriveWithTheNextEntries) {
  CServerClient::SReply owner = RegisterGuest(Client(), "device-owner");
  CServerClient::SReply user = RegisterGuest(Client(), "device-user");
  ASSERT_EQ(owner.code, 0);
  ASSERT_EQ(user.code, 0);
  // Gives the two account members without braces, so that a request can put more members behind
  // them.
  auto account = [](CServerClient::SReply& login) {
    return R"("uid":")" + login.fields["uid"] + R"(","login_token":")" + login.fields["login_token"] + R"(")";
  };
  CServerClient::SReply code = Client().Call(ApiPath("account/get_invite_code"), "{" + account(owner) + "}");
  ASSERT_EQ(code.code, 0);
  // Without this round the welcome gifts would come together with the reward, and the count of one
  // below would not hold.
  for (auto* login : {&user, &owner}) {
    // The first entry's welcome gifts first.
    ASSERT_EQ(Enter(std::stoll(login->fields["uid"]), login->fields["login_token"]).code, 0);
  }
  ASSERT_EQ(Client()
                .Call(ApiPath("account/use_invite_code"),
                      "{" + account(user) + R"(,"invite_code":")" + code.fields["invite_code"] + R"("})")
                .code,
            0);
  // Both sides are rewarded: the one who used the code and the one who owns it, with different
  // items.
  for (auto* login : {&user, &owner}) {
    SEntry entry = Enter(std::stoll(login->fields["uid"]), login->fields["login_token"]);
    ASSERT_EQ(entry.code, 0);
    ASSERT_EQ(entry.Count("gift_list"), 1u);
    const int64_t reward = login == &user ? 100070 : 100020;
    EXPECT_EQ(Int(entry.At("gift_list", 0), "rid"), reward);
    EXPECT_EQ(Int(entry.At("gift_list", 0), "type"), 201);
    // After the welcome medkits.
    ASSERT_EQ(entry.Count("item_list"), 2u);
    EXPECT_EQ(Int(entry.At("item_list", 1), "rid"), reward);
    EXPECT_EQ(Int(entry.At("item_list", 1), "cnt"), 1);
    // A further entry brings nothing, so the reward was taken out of the waiting gifts when it was
    // given.
    EXPECT_EQ(Enter(std::stoll(login->fields["uid"]), login->fields["login_token"]).Count("gift_list"), 0u);
  }
}

TEST_F(EntryTest, AnEntryGivesFiftyGiftsAtMostAndUnreadableOnesHoldNoneBack) {
  Seed(R"({"role_info": {"gold": 0}})");
  // The broken gifts are stored first and are more than the fifty of one entry. If they counted
  // towards that limit, the good ones behind them would never be reached.
  for (int i = 0; i < 60; ++i) Gift(R"({"title": "Broken", "cnt": 1, "type": 7})", 1);
  for (int i = 0; i < 55; ++i) Gift(R"({"title": "Coin", "cnt": 1, "type": 101})", 1);
  SEntry first = Enter();
  ASSERT_EQ(first.code, 0);
  // 55 good gifts come as 50 and then 5. The gold shows that the ones held back were not applied
  // early: 50 after the first entry, 55 after the second.
  EXPECT_EQ(first.Count("gift_list"), 50u);
  EXPECT_EQ(Int(first.Role(), "gold"), 50);
  SEntry second = Enter();
  EXPECT_EQ(second.Count("gift_list"), 5u);
  EXPECT_EQ(Int(second.Role(), "gold"), 55);
}

TEST_F(EntryTest, TheStoredRecordStaysWithinItsSize) {
  // Just under the limit: the item gift waits, the coins arrive.
  const std::string filler(CRecordStore::kMaxBodyBytes - 176, 'x');
  Seed(R"({"role_info": {"gold": 1, "note": ")" + filler + R"("}})");
  // Stored before the coins, so a full record must pass over this gift and still go on to the next
  // one.
  Gift(R"({"title": "Item", "cnt": 1, "type": 201, "rid": 100021})", 1);
  Gift(R"({"title": "Coins", "cnt": 5, "type": 101, "rid": 0})", 1);
  SEntry entry = Enter();
  ASSERT_EQ(entry.code, 0);
  ASSERT_EQ(entry.Count("gift_list"), 1u);
  // 1 + 5: the coins change a number and add no new entry to a list.
  EXPECT_EQ(Int(entry.Role(), "gold"), 6);
  EXPECT_LE(StoredBody().size(), CRecordStore::kMaxBodyBytes);
  EXPECT_NE(Log().find("kept: the record is full"), std::string::npos);
  // A stored record past the limit is refused and left as it is.
  Seed(R"({"role_info": {"note": ")" + std::string(CRecordStore::kMaxBodyBytes, 'y') + R"("}})");
  // The rows are compared as a whole, so the refusal may not store a shortened or half-updated
  // record either.
  const std::string before = Rows();
  EXPECT_EQ(Enter().code, 5007);
  EXPECT_EQ(Rows(), before);
  // Values the reply has no place for are left out of it.
  Seed(R"({"role_info": {}, "note": null, "mail_unread": 7, "code": "9"})");
  // A null is not sent, a "mail_unread" that is no object is replaced by one with counts of 0, and
  // a "code" inside the record does not take the place of the reply's own.
  SEntry odd = Enter();
  EXPECT_EQ(odd.code, 0);
  EXPECT_EQ(odd.Get("note"), nullptr);
  EXPECT_EQ(Int(odd.Get("mail_unread"), "sys_cnt"), 0);
  // One that does not read is refused.
  Seed(R"({"role_info": 5})");
  // A "role_info" that is no object refuses the entry, instead of being replaced by a new
  // player's, which would wipe what is stored.
  EXPECT_EQ(Enter().code, 5007);
  // The log names the uid in full, past 31 bits, so the record can be found.
  EXPECT_NE(Log().find("the record of uid 2147483649 in zone 1 is unreadable"), std::string::npos);
}

}  // namespace
