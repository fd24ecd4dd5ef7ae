// The reward and heart-beat paths against the running server with bodies
// the client classes never send, and the settings that describe the gifts.
#include <gtest/gtest.h>
#include <json-c/json.h>

#include <string>

#include "net/wire/CWireReader.h"
#include "server/handlers/player/CGiftHandlers.h"
#include "server/handlers/player/COnlineHandlers.h"
#include "server/rules/CGiftSettings.h"
#include "server/store/CRecordStore.h"
#include "server/support/ApiPaths.h"
#include "server/support/EnteredGuestFixture.h"

namespace {

// Puts each test on a running server with one guest already entered, reporting client_type 1 and
// game_lvl 2. A later server/enter by the same guest replaces these values, which the download
// gift test relies on.
class GiftHandlersTest : public EnteredGuestFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    EnterGuest("device-gift", 1765800000000LL, R"("client_type":"1","game_lvl":"2")");
  }
};

TEST_F(GiftHandlersTest, BodiesThePathsDoNotTakeAreRefusedAndChangeNothing) {
  // Ten minutes of server time pass first, in milliseconds, so there is time to credit and a
  // refused heart-beat comes from its body alone.
  Server().Clock().Advance(600 * 1000);
  const std::string stored = StoredBody();
  // The two large numbers are 2^32 + 30 and 2^32 + 2. Cut to 32 bits they would read as a good
  // beat of 30 s and as week day 2, so they show that the full value is judged. 45 is refused for
  // not being a multiple of 30.
  struct SCase {
    const char* path;
    const char* extra;
    int code;
  } cases[] = {
      {"server/heart", "", 5008},
      {"server/heart", R"("online_sec":"45")", 5008},
      {"server/heart", R"("online_sec":"0")", 5008},
      {"server/heart", R"("online_sec":"-30")", 5008},
      {"server/heart", R"("online_sec":"3e1")", 5008},
      {"server/heart", R"("online_sec":"4294967326")", 5008},
      {"player/get_sign_gift", "", 5008},
      {"player/get_sign_gift", R"("week_day":"two")", 5008},
      {"player/get_sign_gift", R"("week_day":"4294967298")", 5008},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(Call(c.path, c.extra).code, c.code) << c.path << " " << c.extra;
    EXPECT_EQ(StoredBody(), stored) << c.path << " " << c.extra;
  }
}

TEST_F(GiftHandlersTest, TheEntryTellsTheLadderAndTheDownloadGift) {
  CServerClient::SReply entry = Call("server/enter", R"("client_type":"1","game_lvl":"1")");
  ASSERT_EQ(entry.code, 0);
  // The ladder is an array, so it is read from the reply's JSON. The pointers taken from it are
  // borrowed and hold only while `json` lives.
  CWireReader::JsonPtr json = CWireReader::Parse(entry.json);
  json_object* ladder = json_object_object_get(json.get(), "online_gift_list");
  ASSERT_EQ(json_object_array_length(ladder), 4u);
  EXPECT_EQ(json_object_get_int64(json_object_object_get(json_object_array_get_idx(ladder, 1), "gift_sec")), 300);
  EXPECT_EQ(entry.fields["lvl_down_gift_type"], "102");
  EXPECT_EQ(entry.fields["lvl_down_gift_cnt"], "30");
  // The version of the last entry decides: 1 now.
  EXPECT_EQ(Call("player/lvl_down_gift", "").code, 5007);
}

// The expected values fit one beat of 30 s on top of the time passed: 30 s passed allow 60, while
// 10 s allow 40, which is cut to the whole beat of 30.
TEST(GiftRulesTest, CreditedSecondsAreWholeBeatsOfTheTimeSinceTheLastCredit) {
  struct SCase {
    int64_t reported, last, now, counted;
  } cases[] = {
      {300, 1000, 1030, 60},   // 30 s after the last credit
      {30, 1000, 1030, 30},    // what was reported, no more
      {600, 1000, 5000, 300},  // one report counts 300 s at most
      {300, 1000, 1010, 30},   // part of a beat counts none of it
      {300, 2000, 1000, 30},   // a credit ahead of the clock counts from now
      {300, 0, 1000, 30},      // nothing credited yet: one beat
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(COnlineHandlers::Credited(c.reported, c.last, c.now), c.counted) << c.reported << " " << c.last;
  }
}

TEST(GiftRulesTest, WeeksStartOnSunday) {
  // Local day 0 (1970-01-01) was a Thursday.
  EXPECT_EQ(CGiftHandlers::WeekDayOf(0), 5);
  EXPECT_EQ(CGiftHandlers::WeekDayOf(3), 1);
  EXPECT_EQ(CGiftHandlers::WeekStartOf(3), 3);
  EXPECT_EQ(CGiftHandlers::WeekStartOf(9), 3);
  // Days before 1970 must round down, not toward zero: day -1 is a Wednesday, and its week began
  // on Sunday, day -4.
  EXPECT_EQ(CGiftHandlers::WeekDayOf(-1), 4);
  EXPECT_EQ(CGiftHandlers::WeekStartOf(-1), -4);
}

TEST(GiftRulesTest, SettingsThatDescribeNoGiftAreRefused) {
  const char* bad[] = {
      R"({"gifts": 3})",
      R"({"gifts": {"sign_days": [{"week_day": 1, "gift_type": 101, "gift_cnt": 5}]}})",
      R"({"gifts": {"download_gift": {"gift_type": 0, "gift_cnt": 5}}})",
      R"({"gifts": {"download_gift": {"gift_type": 201, "gift_cnt": 1}}})",
      R"({"gifts": {"login_ladder": [{"gift_type": 9, "gift_cnt": 5}]}})",
      R"({"gifts": {"login_ladder": [{"gift_type": 0, "gift_cnt": 0}]}})",
      R"({"gifts": {"online_ladder": [{"gift_sec": 60, "gift_type": 0, "cnt": 1},
                                       {"gift_sec": 60, "gift_type": 0, "cnt": 1}]}})",
      R"({"gifts": {"online_ladder": [{"gift_sec": 0, "gift_type": 0, "cnt": 1}]}})",
      R"({"gifts": {"sign_pay_point": -1}})",
  };
  for (const char* text : bad) {
    CWireReader::JsonPtr root = CWireReader::Parse(text);
    // Each text must be valid JSON, so that the refusal below comes from the gift rules and not
    // from the reader.
    ASSERT_TRUE(root) << text;
    CGiftSettings settings;
    std::string error;
    EXPECT_FALSE(settings.Parse(root.get(), error)) << text;
    EXPECT_NE(error.find("\"gifts\""), std::string::npos) << error;
  }
  // Settings without gifts are accepted; the download gift's type then stays -1.
  CGiftSettings none;
  std::string error;
  ASSERT_TRUE(none.Parse(CWireReader::Parse("{}").get(), error));
  EXPECT_TRUE(none.signDays.empty());
  EXPECT_EQ(none.downloadGift.type, -1);
}

}  // namespace
