// The entry's part of "server.json": defaults when a key is absent, every
// bad value refused with a message naming it.
#include <gtest/gtest.h>
#include <json-c/json.h>

#include "net/wire/CWireReader.h"
#include "server/CServerConfig.h"

namespace {

// The extra text has to begin with a comma, since it follows the zones; the closing brace is added
// here.
std::string Settings(const std::string& extra) {
  return R"({"secret":"zorvo-secret","zones":[{"zone_id":1,"zone_name":"one"}])" + extra + "}";
}

TEST(EntrySettingsTest, AbsentValuesKeepTheirDefaultsAndAreSentInTheSettings) {
  CServerConfig config;
  std::string error;
  // One key of "config_info" is given and the rest of the settings are absent, so the parse has to
  // mix a given value with the defaults.
  ASSERT_TRUE(config.Parse(Settings(R"(,"config_info":{"user_share_power":15})"), error)) << error;
  const CEntrySettings& entry = config.entry;
  EXPECT_TRUE(entry.newPlayer.empty());
  EXPECT_EQ(entry.powerInterval, 1200);
  EXPECT_EQ(entry.powerRecover, 10);
  EXPECT_EQ(entry.powerMax, 200);
  EXPECT_EQ(entry.energyMax, 50);
  EXPECT_EQ(entry.relivePrice, 20);
  EXPECT_EQ(entry.utcOffsetSeconds, 0);
  // The settings for the client are kept as ready JSON text, so they are parsed again to look
  // inside.
  CWireReader::JsonPtr info = CWireReader::Parse(entry.configInfo);
  // The fatigue values repeat those checked above on the entry itself: the server's own numbers
  // and the ones sent to the client must agree. The last pair is the key given in the settings,
  // passed on beside the defaults.
  const std::pair<const char*, int64_t> sent[] = {
      {"prop_upgrade_freeze_time", 900}, {"fatigue_power_interval", 1200}, {"fatigue_power_recover_val", 10},
      {"fatigue_power_max_val", 200},    {"fatigue_energy_max_val", 50},   {"show_nav_ad_bar", 0},
      {"user_share_power", 15}};
  for (const auto& value : sent) {
    // Starts at -1 so that a key which is missing cannot pass for "show_nav_ad_bar" with its value
    // 0.
    int64_t read = -1;
    EXPECT_TRUE(CWireReader::ReadInt64(info.get(), value.first, read)) << value.first;
    EXPECT_EQ(read, value.second) << value.first;
  }
}

TEST(EntrySettingsTest, BadValuesAreRefusedByName) {
  // The expected text is a part of the message, enough to name the key and the rule. Entries of a
  // list are counted from 1: the welcome gift with count 0 stands second and is reported as entry
  // 2. An hour of 24 is refused because the range ends at 23.
  struct {
    const char* extra;
    const char* says;
  } const cases[] = {
      {R"(,"new_player":5)", "\"new_player\" must be an object"},
      {R"(,"new_player":{"gun_list":[]})", "\"new_player\" must be an object with a \"role_info\""},
      {R"(,"new_player":{"role_info":{},"level":true})", "\"new_player\": \"level\" must be a list, an object"},
      {R"(,"config_info":[])", "\"config_info\" must be an object"},
      {R"(,"config_info":{"show_nav_ad_bar":"yes"})", "\"show_nav_ad_bar\" must be a number"},
      {R"(,"config_info":{"fatigue_power_interval":0})", "\"fatigue_power_interval\" must be an integer from 1"},
      {R"(,"formula":{"mhp_a":"0.1"})", "\"formula\": \"mhp_a\" must be a number"},
      {R"(,"prices":{"relive_price":-1})", "\"relive_price\" must be an integer from 0"},
      {R"(,"energy_times":[{"hour":24,"minute":0}])",
       "\"energy_times\" entry 1: \"hour\" must be an integer from 0 to 23"},
      {R"(,"energy_times":[{"hour":12}])", "\"energy_times\" entry 1: needs \"hour\" and \"minute\""},
      {R"(,"fatigue_deduct":{})", "\"fatigue_deduct\" must be a list"},
      {R"(,"instance_list":[7])", "\"instance_list\" entry 1: must be an object"},
      {R"(,"utc_offset_seconds":90000)", "\"utc_offset_seconds\" must be an integer"},
      {R"(,"unit_build_seconds":0)", "\"unit_build_seconds\" must be an integer from 1"},
      {R"(,"welcome_gifts":{})", "\"welcome_gifts\" must be a list of at most 10"},
      {R"(,"welcome_gifts":[{"cnt":1,"type":101},{"cnt":0,"type":101}])", "\"welcome_gifts\" entry 2: count"},
      {R"(,"welcome_gifts":[{"cnt":1,"type":999}])", "\"welcome_gifts\" entry 1: unknown type 999"},
      {R"(,"welcome_gifts":[{"cnt":1,"type":201}])", "\"welcome_gifts\" entry 1: item without a merchandise id"},
  };
  for (const auto& test : cases) {
    // A fresh config and message for each case, so neither values nor text from the case before
    // can decide this one.
    CServerConfig config;
    std::string error;
    EXPECT_FALSE(config.Parse(Settings(test.extra), error)) << test.extra;
    EXPECT_NE(error.find(test.says), std::string::npos) << test.extra << " says " << error;
  }
}

TEST(EntrySettingsTest, TheGameSettingsRead) {
  CServerConfig config;
  std::string error;
  // The shipped server.json is read here, so the counts below have to follow when its lists are
  // changed. EntryTest relies on the same numbers: two energy times, twelve formula values and
  // four welcome gifts.
  ASSERT_TRUE(config.Load(std::string(ZORVO_SERVER_CONTENT) + "/server.json", error)) << error;
  EXPECT_FALSE(config.entry.newPlayer.empty());
  EXPECT_EQ(config.entry.energyTimes.size(), 2u);
  EXPECT_EQ(config.entry.formula.size(), 12u);
  EXPECT_EQ(config.entry.welcomeGifts.size(), 4u);
}

}  // namespace
